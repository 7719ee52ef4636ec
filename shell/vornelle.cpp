#include "vornelle.h"

#include "accountrequests.h"
#include "conformpointsdlg.h"
#include "cwebfunction.h"
#include "hiddenwindowrelease.h"
#include "kitstyle.h"
#include "programstart.h"
#include "settinginterfacebussiness.h"
#include "shellwindow.h"
#include "streamingclients.h"
#include "systemconfig.h"
#include "updateprocedureui.h"
#include "windowregistry.h"
#include "wloginui.h"
#include "wrobotnavigation.h"
#include "wsettingmainui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoopLocker>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QTimer>

Vornelle::Vornelle()
{
    Navigator::setInstance(this);
    // Direct: the user is signed in before the login page sees the reply.
    connect(AccountRequests::instance(), &AccountRequests::loginReplied, this, &Vornelle::onLoginSucceeded,
            Qt::DirectConnection);
}

Vornelle::~Vornelle()
{
    AccountRequests::instance()->stop();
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
    AccountRequests::instance()->init();
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &Vornelle::shutdown);
    registerWindows(windows());
    // Built once and then mostly hidden, windows keep no buffers while hidden.
    m_hiddenWindowRelease = std::make_unique<HiddenWindowRelease>();
    // Only the login window is built at start-up; every other window when it
    // is first needed, the account centre at sign-in.
    windows().open();
    windows().createWindow(WindowRegistry::LoginWindow);

    // Speech translation, speech synthesis, chat bot, account push.
    StreamingClients::instance()->init();
    // Queued: the push client lives on its own thread.
    connect(webFunction(), &CWebFunction::sig_wsStaus, this, &Vornelle::onWsStatus);

    if (!Hook::install(&m_hook))
        qInfo("Global hot keys are unavailable: %s", qPrintable(Hook::unavailableReason()));
    connect(&m_hook, &Hook::sig_sendKeyType, this, &Vornelle::slot_keyType);

    const int stored = SystemConfig::instance()->getLanguage();
    applyLanguage(stored == 1 ? 1 : 0);
    requestDialingCodesForLanguage();

    qRegisterMetaType<strc_globalInfo>("strc_globalInfo");
    connect(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_global_replay, this,
            &Vornelle::slot_global_replay);
    loginUi()->requestDomainList();
}

void Vornelle::showLoginWindow()
{
    WLoginUI *login = loginUi();
    if (!login)
        return;
    // The window does not place itself; the first showing centres it.
    static bool placed = false;
    if (!placed) {
        placed = true;
        login->installEventFilter(this);
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = login->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            login->move(frame.topLeft());
        }
    }
    login->show();
    login->raise();
    login->activateWindow();
}

bool Vornelle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == windows().find<WLoginUI>()) {
        watched->removeEventFilter(this);
        // The window icon's pictures are no part of the first frame.
        QTimer::singleShot(0, this, [] { ProgramStart::setWindowIcon(); });
    }
    return Navigator::eventFilter(watched, event);
}

void Vornelle::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_keepRunning.reset();
    m_hiddenWindowRelease.reset();
    windows().deleteWindows();
    releaseClients();
    ConformPointsDlg::releaseShared();
    // Tray Exit has closed the floating window already; any other end of the
    // program finds it still there.
    delete m_robotNavigation.data();
    Hook::uninstall();
    AccountRequests::instance()->stop();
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
    requestLanguageData();
}

void Vornelle::requestLanguageData()
{
    // Names of dialing codes, servers, languages and voices come in the
    // language of the request; the caches are refilled here, and the windows
    // relabel what they show from them on languageDataChanged.
    const bool signedIn = m_signedIn && !SessionState::accessToken().isEmpty();
    auto outstanding = std::make_shared<int>(signedIn ? 7 : 2);
    const QPointer<Vornelle> self(this);
    const auto answered = [self, outstanding] {
        if (--*outstanding == 0 && self)
            emit self->languageDataChanged();
    };
    AccountRequests *requests = AccountRequests::instance();
    requests->getMobileDialingList([answered](int, const QString &, std::vector<PhoneRegionInfo>) { answered(); });
    requests->getDomainList([answered](int, const QString &, std::vector<DomainName>) { answered(); });
    if (!signedIn)
        return;
    const auto languagesAnswered = [answered](int, const QString &, std::vector<TranslationLanguage>) { answered(); };
    requests->getSourceLanguageList(languagesAnswered);
    requests->getTargetLanguageList(languagesAnswered);
    requests->getOcrSourceLanguages(languagesAnswered);
    requests->getOcrTargetLanguages(languagesAnswered);
    requests->getSpeakers([answered](int, const QString &, std::vector<VoiceData>) { answered(); });
    // The point costs reach the account centre by their own signal.
    SettingInterfaceBussiness::instance()->getFeeInfo();
}

void Vornelle::requestDialingCodesForLanguage()
{
    getMobileDialingList([this](int, const QString &, std::vector<PhoneRegionInfo>) { emit languageDataChanged(); });
}

void Vornelle::onLoginSucceeded(int code, const QString &msg, const QString &token)
{
    Q_UNUSED(msg)
    if (code != 200)
        return;
    m_signedIn = true;
    m_accountCentreShown = false;
    SessionState::setAccessToken(token);
    webFunction()->start(token);
    emit sig_startPushClient(token);
    // From here on the floating window and the tray are the way in; taken
    // before the close, as the login window may be the last visible one.
    if (!m_keepRunning && QCoreApplication::instance())
        m_keepRunning = std::make_unique<QEventLoopLocker>();
    if (WLoginUI *login = loginUi())
        login->close();
    if (!hasWindows())
        return;
    buildFloatingWindow();

    // Back to the bottom right, however far the user moved it.
    placeFloatingWindow();
    m_robotNavigation->show();
    SettingInterfaceBussiness::instance()->getGlobalInfo();
    // Built here, before the push channel's first message can arrive: it
    // keeps the points and notices the pushes carry.
    if (WSettingMainUi *settings = settingMainUi())
        settings->refreshAfterLogin();
}

void Vornelle::slot_global_replay(strc_globalInfo global_info)
{
    if (!hasWindows())
        return;
    if (isNewerVersion(global_info.appWinVersion)) {
        if (auto *update = windows().ensure<UpdateProcedureUi>(WindowRegistry::UpdateDialog))
            update->showUpdateInfo(global_info);
    } else {
        QTimer::singleShot(600, this, [this] {
            // A reply, or this wait, that outlasted the session must not put
            // the account centre over the login window.
            if (!m_signedIn || m_accountCentreShown || !hasWindows() || !isPushChannelConnected())
                return;
            WSettingMainUi *settings = settingMainUi();
            if (!settings)
                return;
            m_accountCentreShown = true;
            if (settings->isMinimized())
                settings->showNormal();
            settings->showWindow(false);
            settings->raise();
        });
    }
    SystemConfig::instance()->setWebPageUrls(global_info.assistWechatUrl, global_info.inviteActivityUrl,
                                             global_info.helpDocUrl);
}

bool Vornelle::isPushChannelConnected() const
{
    return webFunction()->isConnected();
}

void Vornelle::logout(bool kicked)
{
    m_signedIn = false;
    SessionState::setAccessToken(QString());
    if (!hasWindows())
        return;

    showLoginWindow();
    if (m_robotNavigation)
        m_robotNavigation->hide();
    // A window not built yet has nothing to clear.
    for (QWidget *window : windows().windows()) {
        if (auto *shellWindow = dynamic_cast<ShellWindow *>(window))
            shellWindow->signOut();
    }
    // Signed out, the login window is the program again: closing it ends it.
    m_keepRunning.reset();
    if (kicked)
        showMessage(loginUi(), tr("Your account has already been logged in elsewhere."));
}

void Vornelle::onWsStatus(int status, const QString &msg)
{
    if (status == 20011) {
        logout(true);
    } else if (status == 10000) {
        logout(false);
        showMessage(loginUi(), msg);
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
