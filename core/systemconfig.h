#pragma once

#include "strc_usernotify.h"

#include <QColor>
#include <QMutex>
#include <QString>

#include <memory>

class QSettings;

// The program's settings: "system.ini" key by key, plus values shared in
// memory for the life of the process and never saved. Every operation takes
// the one mutex, so any thread may call it; getters return copies.
class SystemConfig
{
public:
    SystemConfig();
    ~SystemConfig();

    SystemConfig(const SystemConfig &) = delete;
    SystemConfig &operator=(const SystemConfig &) = delete;

    // The process-wide store.
    static SystemConfig *instance();

    // Opens the settings file; false when this store is already open.
    bool init(const QString &path);
    bool isOpen() const;
    void sync();

    QString getAppDataLocation() const;
    QString getAppConfigLocation() const;
    QString getLocalVersion() const;

    int getFontSize() const;
    void setFontSize(int size);
    int getFontCustom() const;
    void setFontCustom(int custom);
    int getLanguage() const;
    void setLanguage(int language);
    QString getSettingHost() const;
    bool getRobotBot() const;
    void setRobotBot(bool on);
    bool getSoundBot() const;
    void setSoundBot(bool on);
    QString getUserName() const;
    void setUserName(const QString &name);
    QString getPassword() const;
    void setPassword(const QString &password);
    bool getRememberPassword() const;
    void setRememberPassword(bool remember);
    int getRobotModel() const;
    void setRobotModel(int model);
    int getSpeechBk() const;
    void setSpeechBk(int value);
    int getSpeechOg() const;
    void setSpeechOg(int value);
    int getTransBk() const;
    void setTransBk(int value);
    int getTransOg() const;
    void setTransOg(int value);
    int getTransSD() const;
    void setTransSD(int value);
    int getTransTT() const;
    void setTransTT(int value);
    int getTransTl() const;
    void setTransTl(int value);

    QString getBaseUrl() const;
    QColor getSpeechBkColor() const;
    QColor getTransTlColor() const;
    QColor getTransOgColor() const;
    static QColor subtitleColor(int code);

    // The server chosen from the list: "host:port" takes the scheme of
    // "Setting/host"; an entry's own "http://" or "https://" is kept, except
    // that an https host never gives way to http (refused, with a line to the
    // debug hub, as is any other scheme).
    void setCustomHost(const QString &address);
    QString getInputDeviceName() const;
    void setInputDeviceName(const QString &name);
    QString getLoopbackDeviceName() const;
    void setLoopbackDeviceName(const QString &name);
    QString getOutputDeviceName() const;
    void setOutputDeviceName(const QString &name);
    QString getRechargeUrl() const;
    void setRechargeUrl(const QString &url);
    void setWebPageUrls(const QString &assistWechatUrl, const QString &inviteActivityUrl, const QString &helpDocUrl);
    QString getAssistWechatUrl() const;
    QString getInviteActivityUrl() const;
    QString getHelpDocUrl() const;
    QString getCurrentPackageName() const;
    qint64 getCurrentPackageExpireTime() const;
    void setCurrentPackage(const QString &name, qint64 expireTime);
    void setUserNotify(const strc_userNotify &record);
    strc_userNotify getUserNotify() const;

    static QString defaultHost();

private:
    int readInt(const char *key, int fallback, int beforeOpen) const;
    bool readBool(const char *key, bool fallback, bool beforeOpen) const;
    QString readText(const char *key, const QString &fallback, const QString &beforeOpen) const;
    void write(const char *key, const QVariant &value);

    std::unique_ptr<QSettings> m_settings;
    mutable QMutex m_mutex;
    QString m_customHost;
    QString m_inputDeviceName;
    QString m_loopbackDeviceName;
    QString m_outputDeviceName;
    QString m_rechargeUrl;
    QString m_assistWechatUrl;
    QString m_inviteActivityUrl;
    QString m_helpDocUrl;
    QString m_currentPackageName;
    qint64 m_currentPackageExpireTime = 0;
    strc_userNotify m_userNotify;
};
