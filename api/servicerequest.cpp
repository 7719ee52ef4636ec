/*
 * Builds one POST from the session's token and language and the configured base URL, then hands it
 * to HttpRequestHelper with the caller's two handlers attached. The wait time is shared by the
 * whole process and read afresh for each request, so a change applies from the next request on.
 */
#include "servicerequest.h"

#include "apilog.h"
#include "httprequesthelper.h"
#include "sessionstate.h"
#include "systemconfig.h"

#include <QJsonDocument>

#include <atomic>

namespace {

// Atomic because requests read it on whichever thread calls post(), while a setter may run on
// another.
std::atomic<int> g_timeoutSeconds { 10 };

} // namespace

bool ServiceRequest::post(const char *name, const QString &path, const QJsonObject *body, const BodyHandler &onBody,
                          const FailureHandler &onFailure)
{
    const QString token = SessionState::accessToken();
    const QString baseUrl = SystemConfig::instance()->getBaseUrl();
    // Checked before a handler is attached: a caller that gets false has to report the outcome
    // itself.
    if (token.isEmpty() || baseUrl.isEmpty())
        return false;

    HttpRequestHelper request(baseUrl + QStringLiteral("/api/") + path);
    request.onSuccess(onBody)
        .onTimeout([name, onFailure] {
            qCDebug(lcApi).noquote() << name << "timeout";
            onFailure(true);
        })
        .onFailed([name, onFailure](const QString &, int error) {
            qCDebug(lcApi).noquote().nospace() << name << " error code=" << error;
            onFailure(false);
        });
    // The helper decides the Content-Type that goes out from the body.
    request.header(QStringLiteral("Content-Type"), QStringLiteral("application/json"))
        .header(QStringLiteral("language"), SessionState::languageCode())
        .header(QStringLiteral("client_type"), QStringLiteral("PC"))
        .header(QStringLiteral("access_token"), token);
    // Qt keeps object keys sorted, so the compact text goes out in key order.
    if (body)
        request.json(QString::fromUtf8(QJsonDocument(*body).toJson(QJsonDocument::Compact)));
    request.setTimeout(timeout());
    request.post();
    return true;
}

void ServiceRequest::setTimeout(int seconds)
{
    g_timeoutSeconds = seconds;
}

int ServiceRequest::timeout()
{
    return g_timeoutSeconds;
}
