#include "vornelle.h"

#include "chatbot.h"
#include "conformpointsdlg.h"
#include "cwebfunction.h"
#include "kitstyle.h"
#include "systemconfig.h"
#include "translation.h"
#include "voicecompositor.h"
#include "wtip.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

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
    connect(qApp, &QCoreApplication::aboutToQuit, this, &Vornelle::shutdown);
    m_conformPointsDlg = new ConformPointsDlg;
    initClients();

    const int stored = SystemConfig::instance()->getLanguage();
    applyLanguage(stored == 1 ? 1 : 0);
    requestDialingCodesForLanguage();
}

void Vornelle::showLoginWindow()
{
}

void Vornelle::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    releaseClients();
    m_http.stop();
    dropPendingPackets();
    delete m_conformPointsDlg;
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
}

void Vornelle::logout(bool kicked)
{
    Q_UNUSED(kicked)
    m_signedIn = false;
    SessionState::setAccessToken(QString());
}

void Vornelle::onWsStatus(int status, const QString &msg)
{
    Q_UNUSED(msg)
    if (status == 20011)
        logout(true);
    else if (status == 10000)
        logout(false);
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
