#include "httprequesthelper.h"

#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

enum class Operation { Get = 0, Post = 1, Put = 2, Delete = 3 };

const QString kContentType = QStringLiteral("Content-Type");
const QByteArray kDownloadCompleted = QByteArrayLiteral("download completed");

// What one run needs after it has started; the helper itself may be gone by
// the time the reply finishes.
struct RunSnapshot
{
    HttpRequestHelper::SuccessHandler success;
    HttpRequestHelper::FailedHandler failed;
    HttpRequestHelper::TimeoutHandler timeout;
    std::function<void()> completion;
    QNetworkAccessManager *manager = nullptr;
    bool ownManager = false;
    bool finished = false;
};

using Snapshot = std::shared_ptr<RunSnapshot>;

void releaseReply(const Snapshot &run, QNetworkReply *reply)
{
    reply->deleteLater();
    if (run->ownManager)
        run->manager->deleteLater();
}

void completeReply(const Snapshot &run, QNetworkReply *reply, const QByteArray &body)
{
    if (reply->error() != QNetworkReply::NoError) {
        if (run->failed)
            run->failed(reply->errorString(), reply->error());
    } else if (run->success) {
        run->success(body);
    }
    if (run->completion)
        run->completion();
    releaseReply(run, reply);
}

} // namespace

struct HttpRequestHelper::Private
{
    QString url;
    QString body;
    QHash<QString, QString> headers;
    QNetworkAccessManager *manager = nullptr;
    bool jsonBody = false;
    bool ownManager = true;
    int timeoutSeconds = 5;
    SuccessHandler success;
    FailedHandler failed;
    TimeoutHandler timeout;

    Snapshot snapshot() const
    {
        auto run = std::make_shared<RunSnapshot>();
        run->success = success;
        run->failed = failed;
        run->timeout = timeout;
        run->ownManager = ownManager;
        run->manager = ownManager ? new QNetworkAccessManager : manager;
        return run;
    }

    QNetworkRequest buildRequest(Operation operation)
    {
        if (operation != Operation::Get) {
            // The body decides the type, whatever the caller put there; a
            // second spelling of the name would otherwise travel alongside.
            for (auto it = headers.begin(); it != headers.end();) {
                if (it.key().compare(kContentType, Qt::CaseInsensitive) == 0)
                    it = headers.erase(it);
                else
                    ++it;
            }
            headers.insert(kContentType,
                           jsonBody ? QStringLiteral("application/json; charset=utf-8")
                                    : QStringLiteral("application/x-www-form-urlencoded"));
        }
        QNetworkRequest request { QUrl(url) };
        for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
            // Qt drops a header whose value is null; an empty one must still go out.
            QByteArray value = it.value().toUtf8();
            if (value.isNull())
                value = QByteArray("");
            request.setRawHeader(it.key().toUtf8(), value);
        }
        return request;
    }

    QByteArray payload() const { return jsonBody ? body.toUtf8() : QByteArray(); }

    void run(Operation operation);
};

HttpRequestHelper::HttpRequestHelper(const QString &url)
    : d(new Private)
{
    d->url = url;
}

HttpRequestHelper::~HttpRequestHelper()
{
    delete d;
}

HttpRequestHelper &HttpRequestHelper::header(const QString &name, const QString &value)
{
    d->headers.insert(name, value);
    return *this;
}

HttpRequestHelper &HttpRequestHelper::headers(const QMap<QString, QString> &headers)
{
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        d->headers.insert(it.key(), it.value());
    return *this;
}

HttpRequestHelper &HttpRequestHelper::json(const QString &body)
{
    d->body = body;
    d->jsonBody = true;
    return *this;
}

HttpRequestHelper &HttpRequestHelper::manager(QNetworkAccessManager *manager)
{
    d->manager = manager;
    d->ownManager = manager == nullptr;
    return *this;
}

HttpRequestHelper &HttpRequestHelper::setTimeout(int seconds)
{
    d->timeoutSeconds = seconds;
    return *this;
}

HttpRequestHelper &HttpRequestHelper::onSuccess(SuccessHandler handler)
{
    d->success = std::move(handler);
    return *this;
}

HttpRequestHelper &HttpRequestHelper::onFailed(FailedHandler handler)
{
    d->failed = std::move(handler);
    return *this;
}

HttpRequestHelper &HttpRequestHelper::onTimeout(TimeoutHandler handler)
{
    d->timeout = std::move(handler);
    return *this;
}

void HttpRequestHelper::post()
{
    d->run(Operation::Post);
}

void HttpRequestHelper::Private::run(Operation operation)
{
    const Snapshot run = snapshot();
    const QNetworkRequest request = buildRequest(operation);

    QNetworkReply *reply = nullptr;
    switch (operation) {
    case Operation::Get:
        reply = run->manager->get(request);
        break;
    case Operation::Post:
        reply = run->manager->post(request, payload());
        break;
    case Operation::Put:
        reply = run->manager->put(request, payload());
        break;
    case Operation::Delete:
        reply = run->manager->deleteResource(request);
        break;
    }

    QEventLoop loop;
    QPointer<QEventLoop> loopGuard(&loop);
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer); // a coarse timer may end the wait up to 5 % early
    timer.setInterval(timeoutSeconds * 1000);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Context is the reply: once it is deleted, nothing of this run is called.
    // The loop may be gone by then, hence the guard.
    QObject::connect(reply, &QNetworkReply::finished, reply, [run, reply, loopGuard] {
        if (run->finished)
            return; // the abort after a time-out, or a reply later than it
        run->finished = true;
        if (loopGuard)
            loopGuard->quit();
        completeReply(run, reply, reply->readAll());
    });
    timer.start();
    loop.exec();

    // This object may already be deleted by a handler: only locals from here.
    if (run->finished) {
        timer.stop();
        return;
    }
    // The time-out passed, or the thread is shutting down and ended every
    // loop; either way the reply is abandoned and only the time-out handler
    // runs.
    run->finished = true;
    reply->abort();
    if (run->timeout)
        run->timeout();
    releaseReply(run, reply);
}

void HttpRequestHelper::download(const QString &savePath)
{
    auto *file = new QFile(savePath);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString error = QStringLiteral("cannot open %1 for writing: %2").arg(savePath, file->errorString());
        delete file;
        const FailedHandler failed = d->failed; // the handler may delete this helper
        if (failed)
            failed(error, -1);
        return;
    }

    const Snapshot run = d->snapshot();
    run->completion = [file] {
        file->flush();
        file->close();
        file->deleteLater();
    };
    QNetworkReply *reply = run->manager->get(d->buildRequest(Operation::Get));
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, file] { file->write(reply->readAll()); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [run, reply, file] {
        file->write(reply->readAll());
        completeReply(run, reply, kDownloadCompleted);
    });
}
