/*
 * Reads and writes settings in an INI file through QSettings and holds further values in memory
 * only. init has to open the file first: until then the readers return their beforeOpen value, and
 * write and setPassword drop what they are given. Accessors of plain stored values go through
 * readInt, readBool, readText and write, which lock the mutex themselves, while the others lock it
 * directly. The mutex is not recursive, so a method must not call another locking one while it
 * holds the lock.
 */
#include "systemconfig.h"

#include "aidebug.h"
#include "secretprotector.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>

#ifndef VORNELLE_DEFAULT_HOST
// A build may define another address. It serves when "Setting/host" is missing or the file is not
// open yet.
#define VORNELLE_DEFAULT_HOST "http://127.0.0.1:18080"
#endif

namespace {

// The part before the slash is the section in the INI file. Changing a key abandons the value
// already stored under the old one.
const char kFontSize[] = "Font/size";
const char kFontCustom[] = "Font/custom";
const char kLanguage[] = "Setting/language";
const char kHost[] = "Setting/host";
const char kRobotBot[] = "Setting/robotBot";
const char kSoundBot[] = "Setting/soundBot";
const char kUserName[] = "Login/userName";
const char kPassword[] = "Login/pwd";
const char kRememberPassword[] = "Login/rememberPWD";
const char kRobotModel[] = "Robot/model";
const char kSpeechBk[] = "Color/SpeechBk";
const char kSpeechOg[] = "Color/SpeechOg";
const char kTransBk[] = "Color/TransBk";
const char kTransOg[] = "Color/TransOg";
const char kTransSD[] = "Color/TransSD";
const char kTransTT[] = "Color/TransTT";
const char kTransTl[] = "Color/TransTl";

// The output device until setOutputDeviceName replaces it. That choice is not saved, so this name
// is back at the next start.
const QString kVirtualOutputDevice = QStringLiteral("VoiceMeeter Input (VB-Audio VoiceMeeter VAIO)");

} // namespace

SystemConfig::SystemConfig()
    : m_outputDeviceName(kVirtualOutputDevice)
{
}

// Defined here because the header only forward-declares QSettings, and the unique_ptr needs the
// complete type to delete it.
SystemConfig::~SystemConfig() = default;

SystemConfig *SystemConfig::instance()
{
    static SystemConfig config;
    return &config;
}

QString SystemConfig::defaultHost()
{
    return QStringLiteral(VORNELLE_DEFAULT_HOST);
}

bool SystemConfig::init(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    // A second call keeps the file that is already open, whatever path it names.
    if (m_settings)
        return false;
    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // Without a codec the INI format writes characters outside ASCII as escape sequences. It is
    // set before any value is read or written, so that both directions use UTF-8.
    m_settings->setIniCodec("UTF-8");
    return true;
}

bool SystemConfig::isOpen() const
{
    QMutexLocker lock(&m_mutex);
    return m_settings != nullptr;
}

void SystemConfig::sync()
{
    QMutexLocker lock(&m_mutex);
    // QSettings writes changes out later by itself; this forces them to disk now and takes in
    // changes made to the file from outside.
    if (m_settings)
        m_settings->sync();
}

QString SystemConfig::getAppDataLocation() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString SystemConfig::getAppConfigLocation() const
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::AppConfigLocation);
    return folders.isEmpty() ? QString() : folders.first();
}

QString SystemConfig::getLocalVersion() const
{
    return QStringLiteral("1.0.9");
}

// fallback answers for a missing key, beforeOpen for a file not yet open, and the two can differ:
// getTransOg gives 5 for the first and 1 for the second. A value that is present but not a decimal
// number gives 0 rather than the fallback, so "12" reads as 12 and "abc" as 0.
int SystemConfig::readInt(const char *key, int fallback, int beforeOpen) const
{
    QMutexLocker lock(&m_mutex);
    if (!m_settings)
        return beforeOpen;
    const QVariant value = m_settings->value(QLatin1String(key));
    if (!value.isValid())
        return fallback;
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok, 10);
    return ok ? number : 0;
}

bool SystemConfig::readBool(const char *key, bool fallback, bool beforeOpen) const
{
    QMutexLocker lock(&m_mutex);
    if (!m_settings)
        return beforeOpen;
    const QVariant value = m_settings->value(QLatin1String(key));
    if (!value.isValid())
        return fallback;
    // Decided on the text, as values loaded from an INI file come back as strings: empty, "0" and
    // "false" in any letter case are off, and anything else, even "no", is on.
    const QString text = value.toString();
    return !(text.isEmpty() || text == QLatin1String("0")
             || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

QString SystemConfig::readText(const char *key, const QString &fallback, const QString &beforeOpen) const
{
    QMutexLocker lock(&m_mutex);
    if (!m_settings)
        return beforeOpen;
    // The fallback covers only a missing key; one stored with an empty value returns the empty
    // text.
    return m_settings->value(QLatin1String(key), fallback).toString();
}

void SystemConfig::write(const char *key, const QVariant &value)
{
    QMutexLocker lock(&m_mutex);
    // Before init the value is dropped without notice. Afterwards a read sees the new value at
    // once, even if it has not reached the disk.
    if (m_settings)
        m_settings->setValue(QLatin1String(key), value);
}

int SystemConfig::getFontSize() const
{
    return readInt(kFontSize, 12, 12);
}
void SystemConfig::setFontSize(int size)
{
    write(kFontSize, size);
}
int SystemConfig::getFontCustom() const
{
    return readInt(kFontCustom, 0, 0);
}
void SystemConfig::setFontCustom(int custom)
{
    write(kFontCustom, custom);
}
int SystemConfig::getLanguage() const
{
    // Starts as 1, Chinese, whereas the flag in SessionState starts as 0.
    return readInt(kLanguage, 1, 1);
}
void SystemConfig::setLanguage(int language)
{
    write(kLanguage, language);
}
QString SystemConfig::getSettingHost() const
{
    // The configured host alone, without the choice made through setCustomHost, which itself calls
    // this to learn the configured scheme.
    return readText(kHost, defaultHost(), defaultHost());
}
bool SystemConfig::getRobotBot() const
{
    return readBool(kRobotBot, true, true);
}
void SystemConfig::setRobotBot(bool on)
{
    write(kRobotBot, on);
}
bool SystemConfig::getSoundBot() const
{
    return readBool(kSoundBot, true, true);
}
void SystemConfig::setSoundBot(bool on)
{
    write(kSoundBot, on);
}
QString SystemConfig::getUserName() const
{
    return readText(kUserName, QString(), QString());
}
void SystemConfig::setUserName(const QString &name)
{
    write(kUserName, name);
}
bool SystemConfig::getRememberPassword() const
{
    return readBool(kRememberPassword, false, false);
}
void SystemConfig::setRememberPassword(bool remember)
{
    write(kRememberPassword, remember);
}
int SystemConfig::getRobotModel() const
{
    // A missing key gives model 1, a file not yet open gives 0.
    return readInt(kRobotModel, 1, 0);
}
void SystemConfig::setRobotModel(int model)
{
    write(kRobotModel, model);
}
int SystemConfig::getSpeechBk() const
{
    return readInt(kSpeechBk, 1, 1);
}
void SystemConfig::setSpeechBk(int value)
{
    write(kSpeechBk, value);
}
int SystemConfig::getSpeechOg() const
{
    return readInt(kSpeechOg, 1, 1);
}
void SystemConfig::setSpeechOg(int value)
{
    write(kSpeechOg, value);
}
int SystemConfig::getTransBk() const
{
    return readInt(kTransBk, 1, 1);
}
void SystemConfig::setTransBk(int value)
{
    write(kTransBk, value);
}
int SystemConfig::getTransOg() const
{
    return readInt(kTransOg, 5, 1);
}
void SystemConfig::setTransOg(int value)
{
    write(kTransOg, value);
}
int SystemConfig::getTransSD() const
{
    return readInt(kTransSD, 2, 1);
}
void SystemConfig::setTransSD(int value)
{
    write(kTransSD, value);
}
int SystemConfig::getTransTT() const
{
    return readInt(kTransTT, 1, 1);
}
void SystemConfig::setTransTT(int value)
{
    write(kTransTT, value);
}
int SystemConfig::getTransTl() const
{
    // With no stored code this is 6, which getTransTlColor turns into QColor(241, 220, 164);
    // before the file is open it is 3.
    return readInt(kTransTl, 6, 3);
}
void SystemConfig::setTransTl(int value)
{
    write(kTransTl, value);
}

// The key file sits beside "system.ini", so the protected value and its key
// travel (and are removed) together.
QString SystemConfig::getPassword() const
{
    // Held for the whole read, because both the stored text and the folder of the key file come
    // from m_settings.
    QMutexLocker lock(&m_mutex);
    if (!m_settings)
        return {};
    const QString stored = m_settings->value(QLatin1String(kPassword)).toString();
    if (stored.isEmpty())
        return {};
    return SecretProtector(QFileInfo(m_settings->fileName()).absolutePath()).unprotect(stored);
}

void SystemConfig::setPassword(const QString &password)
{
    QMutexLocker lock(&m_mutex);
    if (!m_settings)
        return;
    // Only the protected text goes into the file. The folder is worked out exactly as in
    // getPassword, so that both use the same key file; change the two together.
    const QString stored = SecretProtector(QFileInfo(m_settings->fileName()).absolutePath()).protect(password);
    m_settings->setValue(QLatin1String(kPassword), stored);
}

QString SystemConfig::getBaseUrl() const
{
    QMutexLocker lock(&m_mutex);
    // Until the file is open the default host wins even over one chosen with setCustomHost.
    if (!m_settings)
        return defaultHost();
    if (!m_customHost.isEmpty())
        return m_customHost;
    // Read directly, because getSettingHost would try to lock the mutex already held here and
    // deadlock.
    return m_settings->value(QLatin1String(kHost), defaultHost()).toString();
}

// Code 1 has no case of its own and shares the default with unknown codes, so the 0 that readInt
// gives for an unreadable number also ends up as QColor(19, 19, 19).
QColor SystemConfig::subtitleColor(int code)
{
    switch (code) {
    case 2:
        return QColor(155, 155, 155);
    case 3:
        return QColor(0, 215, 244);
    case 4:
        return QColor(0, 169, 255);
    case 5:
        return QColor(107, 251, 206);
    case 6:
        return QColor(241, 220, 164);
    case 7:
        return QColor(241, 133, 223);
    default:
        return QColor(19, 19, 19);
    }
}

QColor SystemConfig::getSpeechBkColor() const
{
    // An alpha of 204 out of 255 makes the background 80 percent opaque. Any code other than 2
    // gives the dark one.
    return getSpeechBk() == 2 ? QColor(155, 155, 155, 204) : QColor(19, 19, 19, 204);
}

QColor SystemConfig::getTransTlColor() const
{
    return subtitleColor(getTransTl());
}
QColor SystemConfig::getTransOgColor() const
{
    return subtitleColor(getTransOg());
}

void SystemConfig::setCustomHost(const QString &address)
{
    // An entry of the server list may carry its own scheme. A bare one takes
    // the scheme of the configured host, and a service configured for https
    // is never left for plain http: the password would cross the network in
    // clear.
    const bool secureHost = getSettingHost().startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    const int schemeEnd = address.indexOf(QLatin1String("://"));
    const QString scheme = schemeEnd < 0 ? QString() : address.left(schemeEnd).toLower();
    QString host;
    if (scheme.isEmpty())
        host = (secureHost ? QStringLiteral("https://") : QStringLiteral("http://")) + address;
    else if (scheme == QLatin1String("https") || (scheme == QLatin1String("http") && !secureHost))
        host = scheme + address.mid(schemeEnd);
    // Still empty for http against an https host and for any third scheme; the earlier choice then
    // stays in force.
    if (host.isEmpty()) {
        AiDebug::log(QStringLiteral("server refused: ") + address
                     + (secureHost ? QStringLiteral(" (the configured host is https)") : QString()));
        return;
    }
    // Locked only now, since getSettingHost above takes the same mutex.
    QMutexLocker lock(&m_mutex);
    m_customHost = host;
}

QString SystemConfig::getInputDeviceName() const
{
    QMutexLocker lock(&m_mutex);
    return m_inputDeviceName;
}

void SystemConfig::setInputDeviceName(const QString &name)
{
    QMutexLocker lock(&m_mutex);
    m_inputDeviceName = name;
}

QString SystemConfig::getLoopbackDeviceName() const
{
    QMutexLocker lock(&m_mutex);
    return m_loopbackDeviceName;
}

void SystemConfig::setLoopbackDeviceName(const QString &name)
{
    QMutexLocker lock(&m_mutex);
    m_loopbackDeviceName = name;
}

QString SystemConfig::getOutputDeviceName() const
{
    QMutexLocker lock(&m_mutex);
    return m_outputDeviceName;
}

void SystemConfig::setOutputDeviceName(const QString &name)
{
    QMutexLocker lock(&m_mutex);
    m_outputDeviceName = name;
}

QString SystemConfig::getRechargeUrl() const
{
    QMutexLocker lock(&m_mutex);
    return m_rechargeUrl;
}

void SystemConfig::setRechargeUrl(const QString &url)
{
    QMutexLocker lock(&m_mutex);
    m_rechargeUrl = url;
}

// Replaces the three addresses together under one lock; an empty argument clears its entry.
void SystemConfig::setWebPageUrls(const QString &assistWechatUrl, const QString &inviteActivityUrl,
                                  const QString &helpDocUrl)
{
    QMutexLocker lock(&m_mutex);
    m_assistWechatUrl = assistWechatUrl;
    m_inviteActivityUrl = inviteActivityUrl;
    m_helpDocUrl = helpDocUrl;
}

QString SystemConfig::getAssistWechatUrl() const
{
    QMutexLocker lock(&m_mutex);
    return m_assistWechatUrl;
}

QString SystemConfig::getInviteActivityUrl() const
{
    QMutexLocker lock(&m_mutex);
    return m_inviteActivityUrl;
}

QString SystemConfig::getHelpDocUrl() const
{
    QMutexLocker lock(&m_mutex);
    return m_helpDocUrl;
}

QString SystemConfig::getCurrentPackageName() const
{
    QMutexLocker lock(&m_mutex);
    return m_currentPackageName;
}

qint64 SystemConfig::getCurrentPackageExpireTime() const
{
    QMutexLocker lock(&m_mutex);
    return m_currentPackageExpireTime;
}

// Writes the same two fields as setUserNotify, so whichever call comes later decides the current
// package.
void SystemConfig::setCurrentPackage(const QString &name, qint64 expireTime)
{
    QMutexLocker lock(&m_mutex);
    m_currentPackageName = name;
    m_currentPackageExpireTime = expireTime;
}

void SystemConfig::setUserNotify(const strc_userNotify &record)
{
    QMutexLocker lock(&m_mutex);
    m_userNotify = record;
    // The index comes with the record and may not fit its list. With three packages 0 to 2 are
    // valid; for 3, a negative index or an empty list the record is still stored, but the current
    // package stays as it was.
    const int index = record.inUseIndex;
    if (index >= 0 && index < record.userPackageVOList.size()) {
        m_currentPackageName = record.userPackageVOList.at(index).packageName;
        m_currentPackageExpireTime = record.userPackageVOList.at(index).expireTime;
    }
}

strc_userNotify SystemConfig::getUserNotify() const
{
    QMutexLocker lock(&m_mutex);
    // The copy is made under the lock. The Qt strings and containers in it share their data until
    // one side changes, so it costs little.
    return m_userNotify;
}
