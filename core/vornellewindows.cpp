// The controller's top-level windows: created once at start-up, deleted once
// when the program ends.

#include "vornelle.h"

#include "capturescreen.h"
#include "conformpointsdlg.h"
#include "robotchatmainui.h"
#include "updateprocedureui.h"
#include "wconversationsuggestion.h"
#include "wloginui.h"
#include "wrobotnavigation.h"
#include "wsettingmainui.h"
#include "wspeechgenerationui.h"
#include "wtranslationmain.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {

// Works on a window that is already gone: the QPointer is then null, and deleting null does
// nothing. Afterwards the pointer is null in any case, so a second call is harmless.
template<typename T>
void deleteWindow(QPointer<T> &window)
{
    delete window.data();
    window.clear();
}

} // namespace

void Vornelle::createWindows()
{
    // The interpretation window reaches the assistant while it is built.
    m_conversationSuggestion = new WConversationSuggestion;

    m_loginUi = new WLoginUI;

    m_conformPointsDlg = new ConformPointsDlg;
    m_translationMain = new WTranslationMain;
    m_robotNavigation = new WRobotNavigation;
    // Connected as soon as the floating window exists. Its clicks still pass the checks in
    // slot_robot_nv_clicked, so a click before sign-in opens nothing.
    connect(m_robotNavigation, &WRobotNavigation::sig_robot_clicked, this, &Vornelle::slot_robot_nv_clicked);
    m_robotChatMainUi = new RobotChatMainUI;
    m_speechGenerationUi = new WSpeechGenerationUi;
    m_settingMainUi = new WSettingMainUi;
    m_captureScreen = new CaptureScreen;
    m_updateProcedureUi = new UpdateProcedureUi;
}

// The translation window goes before the suggestion window, the reverse of the order in which they
// were created.
void Vornelle::deleteWindows()
{
    deleteWindow(m_loginUi);
    deleteWindow(m_translationMain);
    deleteWindow(m_conversationSuggestion);
    deleteWindow(m_robotChatMainUi);
    deleteWindow(m_speechGenerationUi);
    deleteWindow(m_captureScreen);
    deleteWindow(m_settingMainUi);
    deleteWindow(m_updateProcedureUi);
}

void Vornelle::quit()
{
    // Only asks the event loop to end with code 0. The call returns at once, and the windows still
    // exist when it does.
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
    // For an available area of 1860 x 1080 starting at (60, 0) and a window of 100 x 120, this
    // gives (1820, 960). QRect::right() would be one pixel short, as it names the last column
    // inside.
    m_robotNavigation->move(area.x() + area.width() - m_robotNavigation->width(),
                            area.y() + area.height() - m_robotNavigation->height());
}

WTranslationMain *Vornelle::translationMain() const
{
    // Null before createWindows and again after deleteWindows, so callers have to check. The
    // accessors below behave alike.
    return m_translationMain;
}

WConversationSuggestion *Vornelle::conversationSuggestion() const
{
    return m_conversationSuggestion;
}

RobotChatMainUI *Vornelle::robotChatMainUi() const
{
    return m_robotChatMainUi;
}

WSpeechGenerationUi *Vornelle::speechGenerationUi() const
{
    return m_speechGenerationUi;
}

WRobotNavigation *Vornelle::robotNavigation() const
{
    return m_robotNavigation;
}

WSettingMainUi *Vornelle::settingMainUi() const
{
    return m_settingMainUi;
}

CaptureScreen *Vornelle::captureScreen() const
{
    return m_captureScreen;
}

UpdateProcedureUi *Vornelle::updateProcedureUi() const
{
    return m_updateProcedureUi;
}

void Vornelle::refreshTranslationSpeakers()
{
    // A hidden window is skipped because bringUp refreshes it before showing it again. A minimized
    // one does not count as hidden and is refreshed here.
    if (m_translationMain && !m_translationMain->isHidden())
        m_translationMain->refreshVoiceList();
}

void Vornelle::refreshSettingWindow()
{
    // Rebuilt even while the window is hidden, unlike the speaker list above.
    if (m_settingMainUi)
        m_settingMainUi->rebuildRechargeUi();
}

bool Vornelle::isConversationSuggestionVisible() const
{
    return m_conversationSuggestion && !m_conversationSuggestion->isHidden();
}
