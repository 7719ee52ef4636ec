// The top-level windows: registered here once, each built once when it is
// first needed (the login window at start-up, the account centre at sign-in),
// found through the registry and deleted once when the program ends.

#include "vornelle.h"

#include "capturescreen.h"
#include "hotkeytype.h"
#include "navig_type.h"
#include "robotchatmainui.h"
#include "updateprocedureui.h"
#include "waccountpage.h"
#include "wchatbotmainui.h"
#include "wconversationsuggestion.h"
#include "whistorydiapage.h"
#include "windowregistry.h"
#include "wloginui.h"
#include "wrechargemainui.h"
#include "wrobotnavigation.h"
#include "wsettingmainui.h"
#include "wspeechgenerationui.h"
#include "wsoundbotmainui.h"
#include "wtranslationmain.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

void Vornelle::registerWindows(WindowRegistry &registry)
{
    using Entry = WindowRegistry::NavigationEntry;
    // Deleted in this order when the program ends; the floating window shows
    // the entries in this order below its own buttons.
    registry.addWindow(WindowRegistry::LoginWindow, [] { return new WLoginUI; });
    registry.addWindow({ Navig_TranslationTalk,
                         [] { return new WTranslationMain; },
                         { { Navig_TranslationTalk, Entry::Panel, "pb_voice",
                             QT_TRANSLATE_NOOP("WRobotNavigation", "AI Translation && Talk"),
                             QT_TRANSLATE_NOOP("WRobotNavigation", "√AI Translation && Talk") } },
                         { { HotKey_CtrlG, true } } });
    registry.addWindow(WindowRegistry::ConversationAssistant, [] { return new WConversationSuggestion; });
    registry.addWindow({ Navig_AIChat,
                         [] { return new RobotChatMainUI; },
                         { { Navig_AIChat, Entry::Panel, "pb_chat", QT_TRANSLATE_NOOP("WRobotNavigation", "AI Chat"),
                             QT_TRANSLATE_NOOP("WRobotNavigation", "√AI Chat") } } });
    registry.addWindow({ Navig_SpeechGeneration,
                         [] { return new WSpeechGenerationUi; },
                         { { Navig_SpeechGeneration, Entry::Panel, "pb_speech",
                             QT_TRANSLATE_NOOP("WRobotNavigation", "Sound Generation"),
                             QT_TRANSLATE_NOOP("WRobotNavigation", "√Sound Generation") } },
                         { { HotKey_CtrlAltT, true } } });
    registry.addWindow({ Navig_ScreenShot,
                         [] { return new CaptureScreen; },
                         { { Navig_ScreenShot, Entry::Panel, "btn_screenShot",
                             QT_TRANSLATE_NOOP("WRobotNavigation", "ScreenShot translation(ctrl+alt+s)"),
                             QT_TRANSLATE_NOOP("WRobotNavigation", "√ScreenShot translation(ctrl+alt+s)") } },
                         { { HotKey_CtrlAltS, true }, { HotKey_Esc, false }, { HotKey_Space, false } } });
    registry.addPage(WindowRegistry::ChatSettingsPage, [](QWidget *parent) { return new WChatBotMainUI(parent); });
    // Code 4 opens the account centre too, on the Chat AI page.
    registry.addWindow(
        { Navig_SystemSetting,
          [] { return new WSettingMainUi; },
          { { Navig_SystemSetting, Entry::Popup, "pb_system", QT_TRANSLATE_NOOP("WRobotSettingMenu", "System Setting"),
              QT_TRANSLATE_NOOP("WRobotSettingMenu", "√System Setting") },
            { Navig_ChatbotSetting, Entry::Popup, "pb_chatbot",
              QT_TRANSLATE_NOOP("WRobotSettingMenu", "Chatbot") } } });
    registry.addWindow(WindowRegistry::UpdateDialog, [] { return new UpdateProcedureUi; });
    registry.addPage(WindowRegistry::VoiceSettingsPage, [](QWidget *parent) { return new WSoundBotMainUi(parent); });
    // The account page's "Recharge" runs a dialog of its own, opened at packages.
    WAccountPage::setRechargeDialogFactory([] {
        auto *dialog = new WRechargeMainUI;
        dialog->showPage(false);
        return dialog;
    });
    registry.addPage(WindowRegistry::TranslationHistoryPage,
                     [](QWidget *parent) { return new WHistoryDiaPage(parent); });
}

WindowRegistry &Vornelle::windows() const
{
    return WindowRegistry::instance();
}

void Vornelle::quit()
{
    QCoreApplication::exit(0);
}

void Vornelle::placeFloatingWindow()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || !m_robotNavigation)
        return;
    // The bottom-right corner of the available area, measured from its own
    // origin: a task bar at the top or left, or a primary screen that does
    // not start at (0, 0), moves that corner.
    const QRect area = screen->availableGeometry();
    m_robotNavigation->move(area.x() + area.width() - m_robotNavigation->width(),
                            area.y() + area.height() - m_robotNavigation->height());
}

WLoginUI *Vornelle::loginUi() const
{
    return windows().ensure<WLoginUI>(WindowRegistry::LoginWindow);
}

WTranslationMain *Vornelle::translationMain() const
{
    return windows().ensure<WTranslationMain>(Navig_TranslationTalk);
}

WConversationSuggestion *Vornelle::conversationSuggestion() const
{
    return windows().ensure<WConversationSuggestion>(WindowRegistry::ConversationAssistant);
}

RobotChatMainUI *Vornelle::robotChatMainUi() const
{
    return windows().ensure<RobotChatMainUI>(Navig_AIChat);
}

WSpeechGenerationUi *Vornelle::speechGenerationUi() const
{
    return windows().ensure<WSpeechGenerationUi>(Navig_SpeechGeneration);
}

WSettingMainUi *Vornelle::settingMainUi() const
{
    return windows().ensure<WSettingMainUi>(Navig_SystemSetting);
}

WRobotNavigation *Vornelle::robotNavigation()
{
    buildFloatingWindow();
    return m_robotNavigation;
}

void Vornelle::buildFloatingWindow()
{
    if (m_robotNavigation || !hasWindows())
        return;
    m_robotNavigation = new WRobotNavigation;
    connect(m_robotNavigation, &WRobotNavigation::sig_robot_clicked, this, &Vornelle::slot_robot_nv_clicked);
}

void Vornelle::refreshTranslationSpeakers()
{
    // A window not built yet loads the lists when it is.
    auto *translation = windows().find<WTranslationMain>();
    if (translation && !translation->isHidden())
        translation->refreshVoiceList();
}

void Vornelle::refreshSettingWindow()
{
    if (auto *settings = windows().find<WSettingMainUi>())
        settings->rebuildRechargeUi();
}

bool Vornelle::isConversationSuggestionVisible() const
{
    const auto *suggestion = windows().find<WConversationSuggestion>();
    return suggestion && !suggestion->isHidden();
}
