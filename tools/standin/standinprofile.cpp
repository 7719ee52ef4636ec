/*
 * Keeps the demo user's points and membership and renders them as JSON for replies, pushes and
 * storage. Public methods take m_mutex; the private package(), content() and changed() expect it
 * to be held already, because QMutex is not recursive. Each change ends in changed(), which hands
 * the full content() to the registered callback, and restore() reads that same form back.
 */
#include "standinprofile.h"

#include "standinaccounts.h"

#include <QDateTime>
#include <QJsonArray>
#include <QMutexLocker>

#include <algorithm>

namespace {

// 64 bits wide so that products with an int number of days are too: 180 days are 15,552,000,000
// ms, beyond the int range.
constexpr qint64 kDayMs = 24 * 3600 * 1000LL;

} // namespace

// m_expireTime is computed from m_startTime, which works because the class declares m_startTime
// first.
StandinProfile::StandinProfile()
    : m_packageName(QStringLiteral("VIP"))
    , m_packageNameZh(QStringLiteral("VIP会员"))
    , m_startTime(QDateTime::currentMSecsSinceEpoch())
    , m_expireTime(m_startTime + kSeedVipDays * kDayMs)
{
}

double StandinProfile::balance() const
{
    QMutexLocker lock(&m_mutex);
    return m_balance;
}

void StandinProfile::addPoints(double points)
{
    QMutexLocker lock(&m_mutex);
    m_balance += points;
    // The callback runs with the lock held, so it must use the object it is given; calling
    // balance() or toJson() from it would deadlock.
    changed();
}

void StandinProfile::extendPackage(int packageType, const QString &name, const QString &nameZh, int days)
{
    QMutexLocker lock(&m_mutex);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // With 10 days left of type 2, buying 30 more of type 2 ends 40 days from now and keeps start
    // and id. Buying type 3 instead starts now under a new id and ends in 30 days; the 10 days are
    // dropped.
    const bool continues = packageType == m_packageType && m_expireTime > now;
    if (!continues) {
        m_startTime = now;
        ++m_userPackageId;
    }
    m_expireTime = (continues ? m_expireTime : now) + days * kDayMs;
    m_packageType = packageType;
    m_packageName = name;
    m_packageNameZh = nameZh;
    changed();
}

qint64 StandinProfile::expireTime() const
{
    QMutexLocker lock(&m_mutex);
    return m_expireTime;
}

QJsonObject StandinProfile::package(bool chinese) const
{
    return { { QStringLiteral("packageName"), chinese ? m_packageNameZh : m_packageName },
             { QStringLiteral("packageType"), m_packageType },
             { QStringLiteral("userPackageId"), m_userPackageId },
             { QStringLiteral("startTime"), double(m_startTime) },
             { QStringLiteral("expireTime"), double(m_expireTime) } };
}

QJsonObject StandinProfile::userInfo(bool chinese) const
{
    QMutexLocker lock(&m_mutex);
    return { { QStringLiteral("userId"), kUserId },
             { QStringLiteral("username"), QString::fromLatin1(StandinAccounts::kDemoUser) },
             { QStringLiteral("mobileNumber"), QString::fromLatin1(StandinAccounts::kDemoMobile) },
             { QStringLiteral("balance"), m_balance },
             { QStringLiteral("userPackageVO"), package(chinese) } };
}

QJsonObject StandinProfile::pushRecord(bool chinese, const QJsonObject &extra) const
{
    QJsonObject record;
    {
        QMutexLocker lock(&m_mutex);
        record = { { QStringLiteral("userId"), kUserId },
                   { QStringLiteral("username"), QString::fromLatin1(StandinAccounts::kDemoUser) },
                   { QStringLiteral("balance"), m_balance },
                   { QStringLiteral("userPackageVO"), package(chinese) },
                   { QStringLiteral("userPackageVOList"), QJsonArray { package(chinese) } } };
    }
    // Merged last, so a field in extra replaces one of the same name. The lock is already
    // released, as only local data is touched.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

QJsonObject StandinProfile::toJson() const
{
    QMutexLocker lock(&m_mutex);
    return content();
}

void StandinProfile::setOnChange(std::function<void(const QJsonObject &)> onChange)
{
    QMutexLocker lock(&m_mutex);
    m_onChange = std::move(onChange);
}

void StandinProfile::changed() const
{
    if (m_onChange)
        m_onChange(content());
}

// Holds both names, unlike package(), so that either language can still be served after a restore.
QJsonObject StandinProfile::content() const
{
    return { { QStringLiteral("balance"), m_balance },
             { QStringLiteral("packageType"), m_packageType },
             { QStringLiteral("userPackageId"), m_userPackageId },
             { QStringLiteral("packageName"), m_packageName },
             { QStringLiteral("packageNameZh"), m_packageNameZh },
             { QStringLiteral("startTime"), double(m_startTime) },
             { QStringLiteral("expireTime"), double(m_expireTime) } };
}

// A key that is missing or of the wrong type leaves its field as it is. The callback is not
// called, so loading does not trigger a save.
void StandinProfile::restore(const QJsonObject &json)
{
    QMutexLocker lock(&m_mutex);
    m_balance = json.value(QStringLiteral("balance")).toDouble(m_balance);
    m_packageType = json.value(QStringLiteral("packageType")).toInt(m_packageType);
    m_userPackageId = json.value(QStringLiteral("userPackageId")).toInt(m_userPackageId);
    m_packageName = json.value(QStringLiteral("packageName")).toString(m_packageName);
    m_packageNameZh = json.value(QStringLiteral("packageNameZh")).toString(m_packageNameZh);
    m_startTime = qint64(json.value(QStringLiteral("startTime")).toDouble(double(m_startTime)));
    m_expireTime = qint64(json.value(QStringLiteral("expireTime")).toDouble(double(m_expireTime)));
}
