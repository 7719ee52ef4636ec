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
// from another feature, built by the factories the shell registers.
//
// A window is registered with a descriptor: its key, its factory, the entries
// of the floating window (or of its popup) that open it and carry its mark,
// and the hot keys it answers. The floating window, its popup and the hot-key
// routing read the descriptors; nothing here knows a window's class, so
// features stay apart and a new window is one registration.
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

    // A button of the floating window that sends a navigation code.
    struct NavigationEntry
    {
        enum Place { Panel, Popup };

        // The navigation code the button sends; when it is not the window's
        // key, it opens the window too (the account centre's Chatbot entry).
        int code;
        Place place;
        // The object name of the button: the form's button of that name, or
        // one the floating window adds below the form's buttons.
        const char *button;
        // Source texts, translated in the context of the class that shows
        // them (QT_TRANSLATE_NOOP("WRobotNavigation", ...) for the panel,
        // "WRobotSettingMenu" for the popup); markedText null: no mark.
        const char *text;
        const char *markedText = nullptr;
    };

    // A hot key (HotKeyType) the window acts on; opens: it brings the window
    // up first, as its navigation code does.
    struct HotKey
    {
        int key;
        bool opens;
    };

    struct Descriptor
    {
        int key;
        WindowFactory factory;
        std::vector<NavigationEntry> entries {};
        std::vector<HotKey> hotKeys {};
    };

    // Where a hot key goes: the window's key, and whether it opens it first.
    struct HotKeyRoute
    {
        int window;
        bool opens;
    };

    static WindowRegistry &instance();

    // Windows are built when first asked for after open() (window(),
    // ensure(), shellWindow()), or ahead of that with createWindow();
    // createWindows() builds every one not built yet, in the order they were
    // added. A descriptor whose key or entry codes belong to a window
    // registered already is refused with a warning.
    void addWindow(Descriptor descriptor);
    void addWindow(int key, WindowFactory factory) { addWindow(Descriptor { key, std::move(factory) }); }
    // From here on a window asked for by key is built if it is not yet.
    void open() { m_open = true; }
    void createWindow(int key);
    void createWindows();
    // Deletes every window in the order they were registered and builds none
    // again; idempotent.
    void deleteWindows();

    // The window of a key (or of a navigation code that opens it), built
    // first if it is not yet. Null before open(), after deleteWindows() and
    // for an unknown key.
    QWidget *window(int key);
    template <typename T>
    T *ensure(int key)
    {
        return qobject_cast<T *>(window(key));
    }
    // Builds too: what a navigation code or a hot key reaches.
    ShellWindow *shellWindow(int key);
    // Whether the window of that key exists; builds nothing.
    bool isBuilt(int key);
    // The first window of that type among those built so far; never builds one.
    template <typename T>
    T *find() const
    {
        for (QWidget *window : windows()) {
            if (T *typed = qobject_cast<T *>(window))
                return typed;
        }
        return nullptr;
    }
    // The windows built so far, in the order they were registered.
    QList<QWidget *> windows() const;

    // The floating window's entries of one place, in the order registered.
    std::vector<NavigationEntry> entries(NavigationEntry::Place place) const;
    // Where a hot key goes; false for a key no window answers.
    bool hotKeyRoute(int key, HotKeyRoute &route) const;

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
        Descriptor descriptor;
        QPointer<QWidget> window;
        State state = State::Unbuilt;
    };
    Entry *entry(int key);
    void build(Entry &entry);

    std::vector<Entry> m_windows;
    std::vector<std::pair<int, PageFactory>> m_pages;
    bool m_open = false;
};
