// The controller's navigation: the floating window's codes, the main
// window's cards and links, and the global hot keys.

#include "vornelle.h"

#include "robotchatmainui.h"
#include "shellwindow.h"
#include "windowregistry.h"
#include "wrobotnavigation.h"
#include "wsettingmainui.h"

void Vornelle::openWindow(int code)
{
    if (ShellWindow *window = windows().shellWindow(code))
        window->openFromNavigation(code);
}

void Vornelle::slot_robot_nv_clicked(Navig_Type type)
{
    // Everything but quitting needs a signed-in user: the windows would
    // start their streaming clients without a token.
    if (type != Navig_Quit && !m_signedIn)
        return;
    if (!hasWindows())
        return;
    if (type == Navig_Quit)
        quit();
    else
        openWindow(type);
}

void Vornelle::openFeature(int type)
{
    if (!m_signedIn || !hasWindows())
        return;
    if (auto *settings = windows().find<WSettingMainUi>())
        settings->hide();
    setNavigationChecked(false, Navig_SystemSetting);
    slot_robot_nv_clicked(Navig_Type(type));
    setNavigationChecked(true, type);
}

void Vornelle::openTaskTarget(int taskId)
{
    if (!m_signedIn || !hasWindows())
        return;
    WSettingMainUi *settings = settingMainUi();
    if (taskId == 3) {
        if (settings)
            settings->hide();
        setNavigationChecked(false, Navig_SystemSetting);
        openWindow(Navig_TranslationTalk);
        setNavigationChecked(true, Navig_TranslationTalk);
    } else if (taskId == 2 && settings) {
        settings->showOfficQRcode();
    }
}

void Vornelle::showSettingPage(int pageType)
{
    if (!m_signedIn || !hasWindows())
        return;
    WSettingMainUi *settings = settingMainUi();
    if (!settings)
        return;
    if (settings->isMinimized())
        settings->showNormal();
    settings->openPage(pageType);
    settings->raise();
}

void Vornelle::openChatConversation(const QString &conversationId)
{
    if (!m_signedIn || !hasWindows())
        return;
    if (RobotChatMainUI *chat = robotChatMainUi())
        chat->showConversation(conversationId);
}

void Vornelle::setNavigationChecked(bool on, int type)
{
    if (m_robotNavigation)
        m_robotNavigation->setFeatureChecked(type, on);
}

void Vornelle::slot_keyType(int type)
{
    if (!m_signedIn || !hasWindows())
        return;
    // Each hot key belongs to the window registered with it; one that opens
    // it does so as its navigation code does before the window acts on it.
    WindowRegistry::HotKeyRoute route {};
    if (!windows().hotKeyRoute(type, route))
        return;
    // A key for a window that is not built (Esc or Space without an
    // overlay) has nothing to act on.
    if (!route.opens && !windows().isBuilt(route.window))
        return;
    ShellWindow *window = windows().shellWindow(route.window);
    if (!window)
        return;
    if (route.opens)
        window->openFromNavigation(route.window);
    window->hotKeyPressed(type);
}
