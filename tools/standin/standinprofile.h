#pragma once

#include <QJsonObject>
#include <QMutex>
#include <QString>

#include <functional>

// The seeded user's account as every route sees it: one balance of points
// and the membership in use. The user information, the task claims and the
// paid orders read and change this one record. Any thread.
class StandinProfile
{
public:
    static constexpr int kUserId = 10001;
    static constexpr double kSeedBalance = 1280.5;
    static constexpr int kSeedVipDays = 180;

    StandinProfile(); // VIP from today for kSeedVipDays

    double balance() const;
    void addPoints(double points);
    // Membership of packageType (1 Basic, 2 VIP, 3 SVIP), days longer: from
    // the end of the same membership while it lasts, else from now.
    void extendPackage(int packageType, const QString &name, const QString &nameZh, int days);
    qint64 expireTime() const; // ms since 1970

    // "/api/setting/getUserInfo"'s data.
    QJsonObject userInfo(bool chinese) const;
    // The account channel's USERINFO record, with extra's fields (a task's state).
    QJsonObject pushRecord(bool chinese, const QJsonObject &extra = {}) const;

    QJsonObject toJson() const;
    void restore(const QJsonObject &json);
    // Called with toJson() after every change, under the record's lock.
    void setOnChange(std::function<void(const QJsonObject &)> onChange);

private:
    QJsonObject package(bool chinese) const;
    QJsonObject content() const;
    void changed() const;

    std::function<void(const QJsonObject &)> m_onChange;

    mutable QMutex m_mutex;
    double m_balance = kSeedBalance;
    int m_packageType = 2;
    int m_userPackageId = 1;
    QString m_packageName;
    QString m_packageNameZh;
    qint64 m_startTime = 0;
    qint64 m_expireTime = 0;
};
