// The controller's navigation: the floating window's codes, the main
// window's cards and links, and the global hot keys.

#include "vornelle.h"

#include "capturescreen.h"
#include "hotkeytype.h"
#include "robotchatmainui.h"
#include "wrobotnavigation.h"
#include "wsettingmainui.h"
#include "wspeechgenerationui.h"
#include "wtranslationmain.h"

// Each state of the window gets its own treatment. A minimized one is only restored, with its
// content as it was left. A hidden one is refreshed first and then shown, so old data is not seen.
// One already on screen is just raised. The refresh runs within this call, so callers' lambdas may
// capture a plain window pointer.
void Vornelle::bringUp(QWidget *window, const std::function<void()> &refresh)
{
    if (window->isMinimized()) {
        window->showNormal();
        return;
    }
    if (window->isHidden()) {
        refresh();
        window->show();
    }
    window->raise();
}

void Vornelle::slot_robot_nv_clicked(Navig_Type type)
{
    // Everything but quitting needs a signed-in user: the windows would
    // start their streaming clients without a token.
    if (type != Navig_Quit && !m_signedIn)
        return;
    // The cases below use the window pointers without checking them, so the switch must not be
    // reached before the windows exist.
    if (!hasWindows())
        return;

    switch (type) {
    case Navig_AIChat: {
        RobotChatMainUI *chat = m_robotChatMainUi;
        bringUp(chat, [chat] {
            chat->connectChatBot();
            chat->showNewChat(true);
        });
        break;
    }
    case Navig_TranslationTalk: {
        WTranslationMain *translation = m_translationMain;
        bringUp(translation, [translation] { translation->refreshData(); });
        break;
    }
    case Navig_SpeechGeneration: {
        WSpeechGenerationUi *speech = m_speechGenerationUi;
        bringUp(speech, [speech] { speech->refreshData(); });
        break;
    }
    // Both codes open the same window; only the flag passed to showWindow differs, true for
    // Navig_ChatbotSetting.
    case Navig_SystemSetting:
    case Navig_ChatbotSetting:
        if (m_settingMainUi->isMinimized())
            m_settingMainUi->showNormal();
        m_settingMainUi->showWindow(type == Navig_ChatbotSetting);
        m_settingMainUi->raise();
        break;
    case Navig_Quit:
        quit();
        break;
    // A repeated click while the overlay is up only raises it. The plain show() leaves taking the
    // desktop picture to CaptureScreen::showEvent.
    case Navig_ScreenShot:
        if (!m_captureScreen->isVisible()) {
            m_captureScreen->refreshLanguage();
            m_captureScreen->show();
        }
        m_captureScreen->raise();
        break;
    default:
        break;
    }
}

void Vornelle::openFeature(int type)
{
    // The guard repeats the one in slot_robot_nv_clicked, because that slot returns silently and
    // the entry would be marked as checked with no window behind it.
    if (!m_signedIn || !hasWindows())
        return;
    m_settingMainUi->hide();
    setNavigationChecked(false, Navig_SystemSetting);
    slot_robot_nv_clicked(Navig_Type(type));
    setNavigationChecked(true, type);
}

void Vornelle::openTaskTarget(int taskId)
{
    if (!m_signedIn || !hasWindows())
        return;
    // Task 3 leads to the translation window and task 2 to the QR code in the settings. Other ids
    // do nothing.
    if (taskId == 3) {
        m_settingMainUi->hide();
        setNavigationChecked(false, Navig_SystemSetting);
        WTranslationMain *translation = m_translationMain;
        bringUp(translation, [translation] { translation->refreshData(); });
        setNavigationChecked(true, Navig_TranslationTalk);
    } else if (taskId == 2) {
        m_settingMainUi->showOfficQRcode();
    }
}

void Vornelle::showSettingPage(int pageType)
{
    if (!m_signedIn || !hasWindows())
        return;
    // Restored before the page is opened, so that a minimized settings window does not change its
    // page unseen.
    if (m_settingMainUi->isMinimized())
        m_settingMainUi->showNormal();
    m_settingMainUi->openPage(pageType);
    m_settingMainUi->raise();
}

void Vornelle::openChatConversation(const QString &conversationId)
{
    if (!m_signedIn || !hasWindows())
        return;
    m_robotChatMainUi->showConversation(conversationId);
}

void Vornelle::setNavigationChecked(bool on, int type)
{
    // Tolerates a floating window that is not there, since callers such as the overlay's
    // closeEvent do not check. The arguments swap places on the way: state first here, feature
    // first in setFeatureChecked.
    if (m_robotNavigation)
        m_robotNavigation->setFeatureChecked(type, on);
}

void Vornelle::slot_keyType(int type)
{
    if (!m_signedIn || !hasWindows())
        return;
    switch (type) {
    case HotKey_CtrlG: {
        WTranslationMain *translation = m_translationMain;
        // The window comes up, refreshed if it was hidden, before the key's own action starts in
        // it. The speech key below follows the same order.
        bringUp(translation, [translation] { translation->refreshData(); });
        translation->keyStartTranslate();
        break;
    }
    case HotKey_CtrlAltT: {
        WSpeechGenerationUi *speech = m_speechGenerationUi;
        bringUp(speech, [speech] { speech->refreshData(); });
        speech->keyStartTalk();
        break;
    }
    case HotKey_CtrlAltS:
        if (m_captureScreen->isHidden()) {
            m_captureScreen->refreshLanguage();
            m_captureScreen->show();
        }
        m_captureScreen->raise();
        break;
    case HotKey_Esc:
        if (m_captureScreen && m_captureScreen->isVisible())
            m_captureScreen->close();
        break;
    case HotKey_Space:
        m_captureScreen->close();
        break;
    default:
        break;
    }
}
