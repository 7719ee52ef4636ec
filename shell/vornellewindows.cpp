// The top-level windows: registered here once, built once at start-up, found
// through the registry and deleted once when the program ends.

#include "vornelle.h"

#include "capturescreen.h"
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

void Vornelle::registerWindows()
{
    WindowRegistry &registry = windows();
    // Built in this order, and deleted in it when the program ends.
    registry.addWindow(WindowRegistry::LoginWindow, [] { return new WLoginUI; });
    registry.addWindow(Navig_TranslationTalk, [] { return new WTranslationMain; });
    registry.addWindow(WindowRegistry::ConversationAssistant, [] { return new WConversationSuggestion; });
    registry.addWindow(Navig_AIChat, [] { return new RobotChatMainUI; });
    registry.addWindow(Navig_SpeechGeneration, [] { return new WSpeechGenerationUi; });
    registry.addWindow(Navig_ScreenShot, [] { return new CaptureScreen; });
    registry.addPage(WindowRegistry::ChatSettingsPage, [](QWidget *parent) { return new WChatBotMainUI(parent); });
    registry.addWindow(Navig_SystemSetting, [] { return new WSettingMainUi; });
    registry.addAlias(Navig_ChatbotSetting, Navig_SystemSetting);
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
    return windows().find<WLoginUI>();
}

WTranslationMain *Vornelle::translationMain() const
{
    return windows().find<WTranslationMain>();
}

WConversationSuggestion *Vornelle::conversationSuggestion() const
{
    return windows().find<WConversationSuggestion>();
}

RobotChatMainUI *Vornelle::robotChatMainUi() const
{
    return windows().find<RobotChatMainUI>();
}

WSpeechGenerationUi *Vornelle::speechGenerationUi() const
{
    return windows().find<WSpeechGenerationUi>();
}

WRobotNavigation *Vornelle::robotNavigation()
{
    buildHiddenWindows();
    return m_robotNavigation;
}

void Vornelle::refreshTranslationSpeakers()
{
    WTranslationMain *translation = translationMain();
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
    const WConversationSuggestion *suggestion = conversationSuggestion();
    return suggestion && !suggestion->isHidden();
}
