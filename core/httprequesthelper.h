#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>

class QNetworkAccessManager;

// One-shot HTTP request builder. A caller sets the URL, headers, an optional
// JSON body, a network manager, a time-out and the handlers, then runs it:
// post() waits for the reply in a local event loop on the calling thread and
// calls exactly one handler (success, failure or time-out). download() streams
// a GET reply into a file and returns at once.
//
// A handler may delete the helper that started it: a run works from its own
// copy of the handlers and the manager.
class HttpRequestHelper
{
public:
    using SuccessHandler = std::function<void(const QByteArray &body)>;
    using FailedHandler = std::function<void(const QString &errorText, int networkError)>;
    using TimeoutHandler = std::function<void()>;

    explicit HttpRequestHelper(const QString &url);
    ~HttpRequestHelper();

    HttpRequestHelper(const HttpRequestHelper &) = delete;
    HttpRequestHelper &operator=(const HttpRequestHelper &) = delete;

    HttpRequestHelper &header(const QString &name, const QString &value);
    HttpRequestHelper &headers(const QMap<QString, QString> &headers);
    HttpRequestHelper &json(const QString &body);
    // Null makes every run create (and later delete) a manager of its own.
    // A given manager must live on the thread that runs the request.
    HttpRequestHelper &manager(QNetworkAccessManager *manager);
    HttpRequestHelper &setTimeout(int seconds);
    HttpRequestHelper &onSuccess(SuccessHandler handler);
    HttpRequestHelper &onFailed(FailedHandler handler);
    HttpRequestHelper &onTimeout(TimeoutHandler handler);

    // Sends a POST and returns when its reply has finished or timed out.
    void post();
    // Streams a GET reply into savePath (truncated first). No time-out; the
    // handlers run later from the calling thread's event loop. A file that
    // cannot be opened fails at once with error number -1 and sends nothing.
    void download(const QString &savePath);

private:
    struct Private;
    Private *d;
};
