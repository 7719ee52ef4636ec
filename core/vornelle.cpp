#include "vornelle.h"

#include "systemconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

Vornelle::Vornelle() = default;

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

    loadCatalogues();
    initRequests();
    connect(qApp, &QCoreApplication::aboutToQuit, this, &Vornelle::shutdown);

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
