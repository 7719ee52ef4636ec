/*
 * Runs POSTs and downloads on a worker thread. The public call only emits a signal; because init()
 * moves this object to its own thread, the connected method runs there, builds a one-shot helper
 * around the shared manager and reports through a respond signal. Each helper is deleted by the
 * handler that ends its request. init() must come before the first request, and stop() cuts the
 * connections before it ends the thread.
 */
#include "httpasync.h"

#include "aidebug.h"
#include "httprequesthelper.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// Values that must never reach a log line: the token sign-in returns and
// anything that looks like a password.
QString maskSecrets(const QByteArray &body)
{
    // Group 1 keeps the key and the colon. The value pattern steps over backslash escapes, so an
    // escaped quote does not end the match early: "password":"a\"b" becomes "password":"***".
    static const QRegularExpression secret(
        QStringLiteral(R"re(("(?:accessToken|access_token|password|rePassword)"\s*:\s*)"(?:[^"\\]|\\.)*")re"));
    return QString::fromUtf8(body).replace(secret, QStringLiteral("\\1\"***\""));
}

} // namespace

HttpAsync::HttpAsync() = default;

HttpAsync::~HttpAsync()
{
    stop();
}

void HttpAsync::init()
{
    if (m_started)
        return;
    m_started = true;
    // Queued emissions copy their arguments through the meta-type system, so the types are
    // registered before the thread starts.
    qRegisterMetaType<QMap<QString, QString>>("StringMap");
    qRegisterMetaType<QMap<QString, QString>>();
    qRegisterMetaType<HttpResult>("HttpResult");

    m_ownerThread = thread();
    // A member is not a QObject child by itself; without this parent, moveToThread() would leave
    // the manager behind on the owner's thread.
    m_manager.setParent(this);
    // The automatic connection type is decided at each emission, so after the move below a request
    // from another thread is queued to the worker.
    connect(this, &HttpAsync::post, this, &HttpAsync::postInternal);
    connect(this, &HttpAsync::download, this, &HttpAsync::downloadInternal);
    // Runs on the worker thread once every loop there has ended: the worker
    // and its manager go back to their owner, so that they are destroyed on
    // the thread they then belong to.
    connect(
        &m_thread, &QThread::finished, this,
        [this] {
            // An object can only be moved away by the thread it lives on, so this has to run
            // directly on the worker, after the cached connections are dropped there.
            m_manager.clearConnectionCache();
            moveToThread(m_ownerThread);
        },
        Qt::DirectConnection);
    // Works only while this object has no parent; Qt refuses to move a child to another thread.
    moveToThread(&m_thread);
    m_thread.start(QThread::InheritPriority);
}

void HttpAsync::stop()
{
    if (!m_thread.isRunning())
        return;
    // Later requests would otherwise run on the caller's thread once the
    // worker has moved back there.
    disconnect(this, &HttpAsync::post, this, &HttpAsync::postInternal);
    disconnect(this, &HttpAsync::download, this, &HttpAsync::downloadInternal);
    // Ends nested loops too: a post still waiting returns from its loop and reports a time-out
    // before wait() comes back. Call stop() from another thread, since a thread cannot wait for
    // itself.
    m_thread.quit();
    m_thread.wait();
}

void HttpAsync::postRequest(const QString &url, const QJsonObject &param, const QMap<QString, QString> &headers,
                            const QVariant &userParam)
{
    emit post(url, param, headers, userParam);
}

void HttpAsync::setTimeout(int seconds)
{
    m_timeoutSeconds.store(seconds);
}

int HttpAsync::timeout() const
{
    return m_timeoutSeconds.load();
}

void HttpAsync::postInternal(const QString &url, const QJsonObject &param, const QMap<QString, QString> &headers,
                             const QVariant &userParam)
{
    auto *request = new HttpRequestHelper(url);
    request->manager(&m_manager);
    if (!headers.isEmpty())
        request->headers(headers);
    const QString callLine = QStringLiteral("http call:") + url;
    request->json(QString::fromUtf8(QJsonDocument(param).toJson(QJsonDocument::Compact)));
    AiDebug::log(callLine);

    // The run calls its own copy of this lambda, so the captured url stays usable after the helper
    // is deleted.
    request->onSuccess([this, request, url, userParam](const QByteArray &body) {
        emit httpRespond(HttpResult::Success, -1, body, userParam);
        delete request;
        if (AiDebug::hasView())
            AiDebug::log(QStringLiteral("http responed:") + url + QStringLiteral(" content: ") + maskSecrets(body));
    });
    request->onTimeout([this, request, url, userParam] {
        emit httpRespond(HttpResult::Timeout, -1, QByteArray(), userParam);
        delete request;
        AiDebug::log(QStringLiteral("http responed:") + url + QStringLiteral(" time out"));
    });
    // On failure the content carries the error text as UTF-8, not a reply body.
    request->onFailed([this, request, url, userParam](const QString &errorText, int networkError) {
        emit httpRespond(HttpResult::Failed, networkError, errorText.toUtf8(), userParam);
        delete request;
        AiDebug::log(QStringLiteral("http responed:") + url + QStringLiteral(" failed"));
    });
    // Read when the post starts, so a change made while the request was still queued applies to
    // it.
    request->setTimeout(m_timeoutSeconds.load());
    // By the time this returns a handler has deleted request, so it must not be touched
    // afterwards. The wait spins a nested event loop, in which further queued posts can start.
    request->post();
}

void HttpAsync::downloadInternal(const QString &url, const QString &savePath)
{
    // Has to precede download(), which truncates its target on opening.
    if (QFileInfo(savePath).isFile()) {
        emit downloadRespond(HttpResult::FileExists, url, savePath);
        return;
    }
    auto *request = new HttpRequestHelper(url);
    request->manager(&m_manager);
    request->onSuccess([this, request, url, savePath](const QByteArray &) {
        emit downloadRespond(HttpResult::Success, url, savePath);
        delete request;
    });
    request->onFailed([this, request, url, savePath](const QString &, int) {
        emit downloadRespond(HttpResult::Failed, url, savePath);
        delete request;
    });
    request->onTimeout([this, request, url, savePath] {
        emit downloadRespond(HttpResult::Timeout, url, savePath);
        delete request;
    });
    // Normally returns before the transfer ends, but a target that cannot be opened runs the
    // failure handler, and deletes request, inside this call.
    request->download(savePath);
}
