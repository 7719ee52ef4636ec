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
        ChatSettingsPage = 1, // the chat-bot settings: template library and saved chats
        VoiceSettingsPage, // the Voice AI settings with their tabs
        TranslationHistoryPage, // the saved interpretations
    };

    static WindowRegistry &instance();

    // Windows are built when first asked for after open() (window(),
    // shellWindow()), or ahead of that with createWindow(); createWindows()
    // builds every one not built yet, in the order they were added.
    void addWindow(int key, WindowFactory factory);
    // Another key that opens the same window (the account centre: 3 and 4).
    void addAlias(int alias, int key);
    // From here on a window asked for is built if it is not yet.
    void open() { m_open = true; }
    void createWindow(int key);
    void createWindows();
    // Deletes every window in the order they were added and builds none
    // again; idempotent.
    void deleteWindows();

    // Null before open(), after deleteWindows() and for an unknown key.
    QWidget *window(int key);
    ShellWindow *shellWindow(int key);
    // Whether the window of that key exists; builds nothing.
    bool isBuilt(int key);
    // The built window of that type, or null; builds nothing.
    template <typename T>
    T *find() const
    {
        return findBuilt<T>();
    }
    // The windows built so far, in the order they were added.
    QList<QWidget *> windows() const;

    void addPage(int key, PageFactory factory);
    // A new page of that key, or null when no factory is registered (a window
    // shown alone in a test); the caller owns it through parent.
    QWidget *createPage(int key, QWidget *parent) const;

    // Forgets every window and factory; tests.
    void clear();

private:
    enum class State { Unbuilt, Built, Deleted };
    struct Entry
    {
        int key;
        WindowFactory factory;
        QPointer<QWidget> window;
        State state = State::Unbuilt;
    };
    Entry *entry(int key);
    void build(Entry &entry);
    template <typename T>
    T *findBuilt() const
    {
        for (const QWidget *window : windows()) {
            if (T *typed = qobject_cast<T *>(const_cast<QWidget *>(window)))
                return typed;
        }
        return nullptr;
    }

    std::vector<Entry> m_windows;
    std::vector<std::pair<int, int>> m_aliases;
    std::vector<std::pair<int, PageFactory>> m_pages;
    bool m_open = false;
};
