/*
 * Keeps the token and the language flag in one static object whose mutex the accessors lock, so
 * threads exchange whole copies.
 */
#include "sessionstate.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

struct Values
{
    QMutex mutex;
    QString accessToken;
    int language = 0;
};

Values &values()
{
    static Values v;
    return v;
}

} // namespace

QString SessionState::accessToken()
{
    QMutexLocker lock(&values().mutex);
    return values().accessToken;
}

void SessionState::setAccessToken(const QString &token)
{
    QMutexLocker lock(&values().mutex);
    values().accessToken = token;
}

int SessionState::language()
{
    QMutexLocker lock(&values().mutex);
    return values().language;
}

void SessionState::setLanguage(int language)
{
    QMutexLocker lock(&values().mutex);
    values().language = language;
}

QString SessionState::languageCode()
{
    // Calls language() without holding the lock, which is not recursive. Any number but 1,
    // including the initial 0, gives "en_us".
    return language() == 1 ? QStringLiteral("zh_cn") : QStringLiteral("en_us");
}
