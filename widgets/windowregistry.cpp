/*
 * Keeps a list of window descriptors and builds each window from its factory at most once. Lookups
 * by key go through entry(), and building goes through build(), which moves an entry from Unbuilt
 * to Built; deleteWindows() sets Deleted, from which only clear() leads back to a fresh start. The
 * list order is the registration order and decides the order of building, deletion and listing.
 * Pages are separate: their factories run anew on each request.
 */
#include "windowregistry.h"

#include "shellwindow.h"

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::addWindow(Descriptor descriptor)
{
    // A second window under a key or code that is taken would never be
    // reached: refuse it where it is registered.
    bool taken = entry(descriptor.key);
    // A code equal to the descriptor's own key is skipped, as the key was checked above. The codes
    // are compared with registered windows, not with one another.
    for (const NavigationEntry &navigation : descriptor.entries)
        taken = taken || (navigation.code != descriptor.key && entry(navigation.code));
    if (taken) {
        qWarning("WindowRegistry: a window is registered for key %d or one of its codes already", descriptor.key);
        return;
    }
    m_windows.push_back({ std::move(descriptor), {}, State::Unbuilt });
}

void WindowRegistry::build(Entry &entry)
{
    // Deleted returns here as well, so a late lookup during shutdown cannot bring a window back.
    if (entry.state != State::Unbuilt)
        return;
    // Marked first: a factory that looks up its own key gets null, not a loop.
    entry.state = State::Built;
    // The reference points into m_windows, so a factory must not register windows: growing the
    // vector would move the entries.
    entry.window = entry.descriptor.factory();
}

void WindowRegistry::createWindow(int key)
{
    // Does not look at m_open: a window built this way is returned by window() even before open().
    if (Entry *found = entry(key))
        build(*found);
}

void WindowRegistry::createWindows()
{
    m_open = true;
    // Indexed: a factory may itself look up the windows built before it.
    for (size_t i = 0; i < m_windows.size(); ++i)
        build(m_windows[i]);
}

bool WindowRegistry::isBuilt(int key)
{
    const Entry *found = entry(key);
    // The QPointer is null as well once the window was destroyed elsewhere, although the state
    // stays Built.
    return found && found->window;
}

void WindowRegistry::deleteWindows()
{
    for (Entry &entry : m_windows) {
        // Marked before the delete, so a destructor that asks for its own key does not get the
        // window built again. Deleting null, for a window never built, does nothing.
        entry.state = State::Deleted;
        delete entry.window.data();
        entry.window.clear();
    }
}

WindowRegistry::Entry *WindowRegistry::entry(int key)
{
    // Keys are searched in full first, so a key wins over an equal navigation code of an earlier
    // window.
    for (Entry &candidate : m_windows) {
        if (candidate.descriptor.key == key)
            return &candidate;
    }
    // A navigation code of one of its entries opens a window too.
    for (Entry &candidate : m_windows) {
        for (const NavigationEntry &navigation : candidate.descriptor.entries) {
            if (navigation.code == key)
                return &candidate;
        }
    }
    return nullptr;
}

QWidget *WindowRegistry::window(int key)
{
    Entry *found = entry(key);
    if (!found)
        return nullptr;
    if (m_open)
        build(*found);
    return found->window.data();
}

ShellWindow *WindowRegistry::shellWindow(int key)
{
    // A window of another class gives null, but has been built by then all the same.
    return dynamic_cast<ShellWindow *>(window(key));
}

QList<QWidget *> WindowRegistry::windows() const
{
    QList<QWidget *> list;
    for (const Entry &candidate : m_windows) {
        if (candidate.window)
            list << candidate.window.data();
    }
    return list;
}

std::vector<WindowRegistry::NavigationEntry> WindowRegistry::entries(NavigationEntry::Place place) const
{
    std::vector<NavigationEntry> list;
    for (const Entry &candidate : m_windows) {
        for (const NavigationEntry &navigation : candidate.descriptor.entries) {
            if (navigation.place == place)
                list.push_back(navigation);
        }
    }
    return list;
}

bool WindowRegistry::hotKeyRoute(int key, HotKeyRoute &route) const
{
    for (const Entry &candidate : m_windows) {
        for (const HotKey &hotKey : candidate.descriptor.hotKeys) {
            if (hotKey.key == key) {
                // The first registered window with the key wins. Without a match route is left as
                // it was.
                route = { candidate.descriptor.key, hotKey.opens };
                return true;
            }
        }
    }
    return false;
}

void WindowRegistry::addPage(int key, PageFactory factory)
{
    m_pages.emplace_back(key, std::move(factory));
}

QWidget *WindowRegistry::createPage(int key, QWidget *parent) const
{
    for (const auto &[pageKey, factory] : m_pages) {
        if (pageKey == key)
            return factory(parent);
    }
    return nullptr;
}

void WindowRegistry::clear()
{
    // Before the lists are emptied: a QPointer does not own its window, so dropping the entries
    // alone would leave the windows alive.
    deleteWindows();
    m_windows.clear();
    m_pages.clear();
    m_open = false;
}
