#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>

// One POST of the API layer's request model: "<base URL>/api/<path>" with the
// "language", "client_type" and "access_token" headers and an optional
// compact JSON body (keys in sorted order), waiting in a local event loop on
// the calling thread until exactly one handler ran. Nothing is sent while the
// access token or the base URL is empty.
class ServiceRequest
{
public:
    using BodyHandler = std::function<void(const QByteArray &body)>;
    using FailureHandler = std::function<void(bool timedOut)>;

    // `name` names the request in the diagnostic line of a failure.
    // False when nothing was sent.
    static bool post(const char *name, const QString &path, const QJsonObject *body, const BodyHandler &onBody,
                     const FailureHandler &onFailure);

    // Seconds a request waits for its reply (10 unless a test shortens it).
    static void setTimeout(int seconds);
    static int timeout();
};
