#include "windowregistry.h"

#include "shellwindow.h"

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::addWindow(int key, WindowFactory factory)
{
    Q_ASSERT(!entry(key));
    m_windows.push_back({ key, std::move(factory), {}, State::Unbuilt });
}

void WindowRegistry::addAlias(int alias, int key)
{
    m_aliases.emplace_back(alias, key);
}

void WindowRegistry::build(Entry &entry)
{
    if (entry.state != State::Unbuilt)
        return;
    // Marked first: a factory that looks up its own key gets null, not a loop.
    entry.state = State::Built;
    entry.window = entry.factory();
}

void WindowRegistry::createWindow(int key)
{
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
    return found && found->window;
}

void WindowRegistry::deleteWindows()
{
    for (Entry &entry : m_windows) {
        entry.state = State::Deleted;
        delete entry.window.data();
        entry.window.clear();
    }
}

WindowRegistry::Entry *WindowRegistry::entry(int key)
{
    for (const auto &[alias, target] : m_aliases) {
        if (alias == key) {
            key = target;
            break;
        }
    }
    for (Entry &candidate : m_windows) {
        if (candidate.key == key)
            return &candidate;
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
    deleteWindows();
    m_windows.clear();
    m_aliases.clear();
    m_pages.clear();
    m_open = false;
}
