#include "vornelle.h"

#include "chatbot.h"
#include "conformpointsdlg.h"
#include "cwebfunction.h"
#include "kitstyle.h"
#include "robotchatmainui.h"
#include "settinginterfacebussiness.h"
#include "systemconfig.h"
#include "updateprocedureui.h"
#include "wconversationsuggestion.h"
#include "wrobotnavigation.h"
#include "wsettingmainui.h"
#include "wspeechgenerationui.h"
#include "wloginui.h"
#include "translation.h"
#include "voicecompositor.h"
#include "wtip.h"
#include "wtranslationmain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoopLocker>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QTimer>

Vornelle::Vornelle()
    : m_translation(std::make_unique<Translation>())
    , m_voiceCompositor(std::make_unique<VoiceCompositor>())
    , m_chatBot(std::make_unique<ChatBot>())
    , m_webFunction(std::make_unique<CWebFunction>())
{
}

Vornelle::~Vornelle()
{
    m_http.stop();
    dropPendingPackets();
    // Without the application object there is no event loop to release.
    if (!QCoreApplication::instance())
        (void)m_keepRunning.release();
}

Vornelle *Vornelle::instance()
{
    static Vornelle controller;
    return &controller;
}

namespace {

// Bare names resolve against the working folder; a program started from
// another folder finds them beside its executable instead.
bool loadCatalogue(QTranslator &translator, const QString &name)
{
    if (translator.load(name))
        return true;
    return translator.load(name, QCoreApplication::applicationDirPath());
}

} // namespace

void Vornelle::loadCatalogues()
{
    loadCatalogue(m_englishTranslator, QStringLiteral("en.qm"));
    loadCatalogue(m_chineseTranslator, QStringLiteral("zh_Hans.qm"));
    loadCatalogue(m_qtChineseTranslator, QStringLiteral("qt_zh_CN.qm"));
}

void Vornelle::init()
{
    if (m_initialised)
        return;
    m_initialised = true;

    KitStyle::installFontFallback();
    loadCatalogues();
    initRequests();
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &Vornelle::shutdown);
    createWindows();

    // Speech translation, speech synthesis, chat bot, account push.
    initClients();

    if (!Hook::install(&m_hook))
        qInfo("Global hot keys are unavailable: %s", qPrintable(Hook::unavailableReason()));
    connect(&m_hook, &Hook::sig_sendKeyType, this, &Vornelle::slot_keyType);

    const int stored = SystemConfig::instance()->getLanguage();
    applyLanguage(stored == 1 ? 1 : 0);
    requestDialingCodesForLanguage();

    qRegisterMetaType<strc_globalInfo>("strc_globalInfo");
    connect(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_global_replay, this,
            &Vornelle::slot_global_replay);
    m_loginUi->requestDomainList();
}

WLoginUI *Vornelle::loginUi() const
{
    return m_loginUi;
}

void Vornelle::showLoginWindow()
{
    if (!m_loginUi)
        return;
    // The window does not place itself; the first showing centres it.
    static bool placed = false;
    if (!placed) {
        placed = true;
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = m_loginUi->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            m_loginUi->move(frame.topLeft());
        }
    }
    m_loginUi->show();
    m_loginUi->raise();
    m_loginUi->activateWindow();
}

void Vornelle::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_keepRunning.reset();
    deleteWindows();
    releaseClients();
    delete m_conformPointsDlg;
    // Tray Exit has closed the floating window already; any other end of the
    // program finds it still there.
    delete m_robotNavigation.data();
    Hook::uninstall();
    m_http.stop();
    dropPendingPackets();
    SystemConfig::instance()->sync();
}

// Qt keeps every installed translator in a list and consults the newest first.
// Installing one that is already there would add it twice (and a later remove
// would take out only one copy), so move it to the front instead.
void Vornelle::installFirst(QTranslator *translator)
{
    QCoreApplication::removeTranslator(translator);
    QCoreApplication::installTranslator(translator);
}

void Vornelle::applyLanguage(int language)
{
    if (language == 1) {
        SessionState::setLanguage(1);
        installFirst(&m_chineseTranslator);
        SystemConfig::instance()->setLanguage(1);
        installFirst(&m_qtChineseTranslator);
    } else if (language == 0) {
        SessionState::setLanguage(0);
        installFirst(&m_englishTranslator);
        SystemConfig::instance()->setLanguage(0);
        QCoreApplication::removeTranslator(&m_qtChineseTranslator);
    } else {
        SessionState::setLanguage(language);
    }
}

void Vornelle::switchLanguage(int language)
{
    applyLanguage(language);
    // The dialing-code names come in the language of the request.
    requestDialingCodesForLanguage();
}

void Vornelle::notifyFontChange(int size)
{
    emit sig_fontChange(size);
}

void Vornelle::onLoginSucceeded(int code, const QString &msg, const QString &token)
{
    Q_UNUSED(msg)
    if (code != 200)
        return;
    m_signedIn = true;
    SessionState::setAccessToken(token);
    m_webFunction->start(token);
    emit sig_startPushClient(token);
    // From here on the floating window and the tray are the way in; taken
    // before the close, as the login window may be the last visible one.
    if (!m_keepRunning && QCoreApplication::instance())
        m_keepRunning = std::make_unique<QEventLoopLocker>();
    if (m_loginUi)
        m_loginUi->close();
    if (!hasWindows())
        return;

    // Back to the bottom right, however far the user moved it.
    placeFloatingWindow();
    m_robotNavigation->show();
    SettingInterfaceBussiness::instance()->getGlobalInfo();
    m_settingMainUi->refreshAfterLogin();
}

void Vornelle::slot_global_replay(strc_globalInfo global_info)
{
    if (!hasWindows())
        return;
    if (isNewerVersion(global_info.appWinVersion)) {
        if (!m_updateProcedureUi)
            m_updateProcedureUi = new UpdateProcedureUi;
        m_updateProcedureUi->showUpdateInfo(global_info);
    } else {
        QTimer::singleShot(600, this, [this] {
            if (!hasWindows() || !isPushChannelConnected())
                return;
            if (m_settingMainUi->isMinimized())
                m_settingMainUi->showNormal();
            m_settingMainUi->showWindow(false);
            m_settingMainUi->raise();
        });
    }
    SystemConfig::instance()->setWebPageUrls(global_info.assistWechatUrl, global_info.inviteActivityUrl,
                                            global_info.helpDocUrl);
}

bool Vornelle::isPushChannelConnected() const
{
    return m_webFunction->isConnected();
}

void Vornelle::logout(bool kicked)
{
    m_signedIn = false;
    SessionState::setAccessToken(QString());
    if (!hasWindows())
        return;

    showLoginWindow();
    m_robotNavigation->hide();
    m_translationMain->close();
    m_translationMain->clearSubtitle();
    m_robotChatMainUi->close();
    m_robotChatMainUi->clearChat();
    m_speechGenerationUi->close();
    m_speechGenerationUi->clearData();
    m_conversationSuggestion->hide();
    m_conversationSuggestion->clearText();
    m_settingMainUi->hide();
    // Signed out, the login window is the program again: closing it ends it.
    m_keepRunning.reset();
    if (kicked)
        showMessage(m_loginUi, tr("Your account has already been logged in elsewhere."));
}

void Vornelle::onWsStatus(int status, const QString &msg)
{
    if (status == 20011) {
        logout(true);
    } else if (status == 10000) {
        logout(false);
        showMessage(m_loginUi, msg);
    }
}

bool Vornelle::isNewerVersion(const QString &offeredVersion)
{
    if (offeredVersion.isEmpty())
        return false;
    const QStringList offered = offeredVersion.split(QLatin1Char('.'));
    const QStringList own = SystemConfig::instance()->getLocalVersion().split(QLatin1Char('.'));
    if (offered.size() < 3 || own.size() < 3)
        return false;
    for (int i = 0; i < own.size(); ++i) {
        const int offeredPart = offered.value(i).toInt(); // not a number counts 0
        const int ownPart = own.at(i).toInt();
        if (offeredPart > ownPart)
            return true;
        if (offeredPart < ownPart)
            return false;
    }
    return false;
}

void Vornelle::showMessage(QWidget *parent, const QString &text)
{
    auto *tip = new WTip(parent);
    tip->setText(text.isEmpty() ? tr("The server is abnormal,please contact the administrator") : text);
    QRect area;
    if (parent && parent->window()->isVisible())
        area = parent->window()->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        tip->move(area.center() - tip->rect().center());
    tip->show();
}

int Vornelle::showConformPointsDlg(QWidget *parent, const QString &message)
{
    Vornelle *self = instance();
    if (!self->m_conformPointsDlg)
        self->m_conformPointsDlg = new ConformPointsDlg;
    QPointer<ConformPointsDlg> dialog = self->m_conformPointsDlg;
    // One question at a time: a second request while it is open gets no
    // second, nested run.
    if (dialog->isVisible())
        return 0;
    dialog->setParent(parent, dialog->windowFlags());
    const int result = dialog->setMessage(message);
    // Without a parent again, so that deleting the asking window cannot take
    // the controller's dialog with it.
    if (dialog)
        dialog->setParent(nullptr, dialog->windowFlags());
    return result;
}
