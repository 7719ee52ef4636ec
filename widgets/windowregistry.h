#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class ShellWindow;

// The top-level windows of the program, each built once by its factory and
// found by its key (a Navig_Type for the windows the navigation opens, a
// WindowKey for the others), and the pages that one feature's window stacks
// from another feature, built by the factories the shell registers. Nothing
// here knows a window's class: features stay apart, and a new window is one
// registration line.
class WindowRegistry
{
public:
    using WindowFactory = std::function<QWidget *()>;
    using PageFactory = std::function<QWidget *(QWidget *parent)>;

    // Keys of the windows no navigation code opens.
    enum WindowKey {
        LoginWindow = 100,
        ConversationAssistant,
        UpdateDialog,
    };

    // Pages one feature's window takes from another.
    enum PageKey {
        ChatSettingsPage = 1,   // the chat-bot settings: template library and saved chats
        VoiceSettingsPage,      // the Voice AI settings with their tabs
        TranslationHistoryPage, // the saved interpretations
    };

    static WindowRegistry &instance();

    // Windows are built by createWindows() in the order they were added.
    void addWindow(int key, WindowFactory factory);
    // Another key that opens the same window (the account centre: 3 and 4).
    void addAlias(int alias, int key);
    void createWindows();
    // Deletes every window in the order they were built; idempotent.
    void deleteWindows();

    // Null before createWindows(), after deleteWindows() and for an unknown key.
    QWidget *window(int key) const;
    ShellWindow *shellWindow(int key) const;
    template<typename T>
    T *find() const
    {
        for (const Entry &entry : m_windows) {
            if (T *typed = qobject_cast<T *>(entry.window.data()))
                return typed;
        }
        return nullptr;
    }
    QList<QWidget *> windows() const;

    void addPage(int key, PageFactory factory);
    // A new page of that key, or null when no factory is registered (a window
    // shown alone in a test); the caller owns it through parent.
    QWidget *createPage(int key, QWidget *parent) const;

    // Forgets every window and factory; tests.
    void clear();

private:
    struct Entry
    {
        int key;
        WindowFactory factory;
        QPointer<QWidget> window;
    };
    const Entry *entry(int key) const;

    std::vector<Entry> m_windows;
    std::vector<std::pair<int, int>> m_aliases;
    std::vector<std::pair<int, PageFactory>> m_pages;
    bool m_created = false;
};
