/*
 * Downloads one URL with cpp-httplib and moves blocking work off the caller's thread. fetch does
 * the whole transfer synchronously: its callbacks check the response head, collect or forward the
 * body and note progress, and the flags they set decide the outcome afterwards. start wraps fetch
 * in run, which gives the work a detached thread and passes the closure it returns to the
 * receiver's thread through a queued signal. The worker count and the path of the root
 * certificates are shared by the whole process, the first as an atomic, the second behind a mutex.
 */
#include "remotedownload.h"

#include "aidebug.h"

#include <QDebug>
#include <QMutex>
#include <QObject>

#include <httplib.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

std::atomic<int> workers { 0 };

// Guards rootsFile, which workers read in fetch while another thread may be setting it.
QMutex rootsMutex;
QString rootsFile;

// Carries a worker's end to the receiver's thread: it lives on the thread
// that started the work, and a connection to a destroyed receiver is gone
// before any queued delivery could reach it.
class DownloadRelay : public QObject
{
    Q_OBJECT

signals:
    void finished();
};

// A 206 passes only if its range begins at byte 0: "bytes 0-499/500" is taken, "bytes 100-499/500"
// is not, nor is a 206 without Content-Range, whose value reads as an empty string.
bool acceptedStatus(const httplib::Response &response)
{
    if (response.status == 200)
        return true;
    if (response.status != 206)
        return false;
    const std::string range = response.get_header_value("Content-Range");
    return range.rfind("bytes 0-", 0) == 0;
}

// A missing or unreadable Content-Length gives 0, which passes the size check on the response
// head; such a body is still bounded chunk by chunk as it arrives.
qint64 announcedLength(const httplib::Response &response)
{
    if (!response.has_header("Content-Length"))
        return 0;
    bool ok = false;
    const qint64 length
        = QByteArray::fromStdString(response.get_header_value("Content-Length")).trimmed().toLongLong(&ok);
    return ok ? length : 0;
}

// The client wants whole seconds and the remainder: 3000000 becomes 3 and 0, 500000 becomes 0 and
// 500000.
void splitMicroseconds(int us, time_t *seconds, time_t *micro)
{
    *seconds = us / 1000000;
    *micro = us % 1000000;
}

} // namespace

RemoteDownloadResult RemoteDownload::fetch(const QUrl &url, const QString &urlText,
                                           const RemoteDownloadOptions &options, const Sink &sink)
{
    RemoteDownloadResult result;
    const QString scheme = url.scheme().toLower();
    const bool secure = scheme == QLatin1String("https");
    QString host = url.host(QUrl::FullyDecoded);
    if (!url.isValid() || host.isEmpty() || (!secure && scheme != QLatin1String("http")))
        return result;
    // QUrl returns an IPv6 literal without its brackets; they are put back so that its colons
    // cannot be confused with the one before the port.
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const int port = url.port(secure ? 443 : 80);
    const QString address = QStringLiteral("%1://%2:%3").arg(scheme, host).arg(port);

    httplib::Client client(address.toStdString());
    if (!client.is_valid())
        return result;
    time_t seconds = 0;
    time_t micro = 0;
    splitMicroseconds(options.connectTimeoutUs, &seconds, &micro);
    client.set_connection_timeout(seconds, micro);
    splitMicroseconds(options.readTimeoutUs, &seconds, &micro);
    client.set_read_timeout(seconds, micro);
    client.set_follow_location(false);
    if (secure) {
        client.enable_server_certificate_verification(true);
        const QString roots = trustedRootsFile();
        if (!roots.isEmpty())
            client.set_ca_cert_path(roots.toStdString());
    }

    std::string target = url.path(QUrl::FullyDecoded).toStdString();
    if (target.empty())
        target = "/";
    const QString query = url.query(QUrl::FullyEncoded);
    if (options.query == RemoteDownloadOptions::SendQueryWithMark
        || (options.query == RemoteDownloadOptions::SendQuery && url.hasQuery()))
        target += '?' + query.toStdString();

    // A callback that returns false only shows up as a cancelled request, so these flags keep the
    // actual reason for the outcome below.
    bool refused = false;
    bool tooLarge = false;
    bool sinkFailed = false;
    const httplib::Headers headers { { "Range", "bytes=0-" } };
    const httplib::Result reply = client.Get(
        target, headers,
        [&](const httplib::Response &response) {
            result.status = response.status;
            refused = !acceptedStatus(response);
            // A body announced longer than the bound is not read at all.
            tooLarge = !refused && options.maxBytes > 0 && announcedLength(response) > options.maxBytes;
            return !refused && !tooLarge;
        },
        [&](const char *data, size_t length) {
            // Checked before the chunk is taken, so neither the sink nor the result gets more than
            // maxBytes: with 512000 allowed and 510000 received, a chunk of 4096 ends the
            // transfer.
            if (options.maxBytes > 0 && result.received + qint64(length) > options.maxBytes) {
                tooLarge = true;
                return false;
            }
            if (sink) {
                if (!sink(data, length)) {
                    sinkFailed = true;
                    return false;
                }
            } else {
                result.data.append(data, int(length));
            }
            result.received += qint64(length);
            return true;
        },
        [&](uint64_t current, uint64_t total) {
            result.announced = qint64(total);
            if (options.progress)
                options.progress(qint64(current), qint64(total));
            return true;
        });

    // Also reached when one of the callbacks stopped the transfer. What was received before that
    // stays in the result, so the outcome has to be checked before data is used.
    if (!reply) {
        result.error = int(reply.error());
        result.outcome = refused ? RemoteDownloadResult::Refused
            : tooLarge           ? RemoteDownloadResult::TooLarge
            : sinkFailed         ? RemoteDownloadResult::SinkFailed
                                 : RemoteDownloadResult::Failed;
        if (options.logFailures) {
            const QString line = refused
                ? QStringLiteral("download refused, status %1 %2").arg(result.status).arg(urlText)
                : QStringLiteral("download failed, try %1 %2").arg(result.error).arg(urlText);
            qWarning().noquote() << line;
            AiDebug::log(line);
        }
        return result;
    }
    result.status = reply->status;
    // Without an announced length, announced stays 0, and even a body read to its end counts as
    // Incomplete.
    result.outcome = result.announced > 0 && result.received == result.announced ? RemoteDownloadResult::Complete
                                                                                 : RemoteDownloadResult::Incomplete;
    return result;
}

void RemoteDownload::start(const QUrl &url, const QString &urlText, const RemoteDownloadOptions &options,
                           QObject *receiver, Done done)
{
    // The arguments are captured by value because fetch runs after start has returned.
    run(receiver, [url, urlText, options, done = std::move(done)]() -> std::function<void()> {
        const RemoteDownloadResult result = fetch(url, urlText, options);
        return [done, result] {
            if (done)
                done(result);
        };
    });
}

void RemoteDownload::run(QObject *receiver, Work work)
{
    // The worker fills this closure and the receiver's thread runs it, so both share ownership;
    // the signal is emitted only after the assignment.
    auto delivery = std::make_shared<std::function<void()>>();
    auto *relay = new DownloadRelay;
    if (receiver)
        QObject::connect(
            relay, &DownloadRelay::finished, receiver,
            [delivery] {
                if (*delivery)
                    (*delivery)();
            },
            Qt::QueuedConnection);
    // Counted before the thread exists, so running() includes work whose thread has not got going
    // yet.
    ++workers;
    std::thread([relay, delivery, work = std::move(work)] {
        *delivery = work();
        emit relay->finished();
        // The relay belongs to the thread that called run, so its deletion is left to that
        // thread's event loop.
        relay->deleteLater();
        // The count drops last: once it is zero, the deliveries have been posted, though they may
        // not have run yet.
        --workers;
    }).detach();
}

int RemoteDownload::running()
{
    return workers.load();
}

void RemoteDownload::setTrustedRootsFile(const QString &path)
{
    QMutexLocker lock(&rootsMutex);
    rootsFile = path;
}

QString RemoteDownload::trustedRootsFile()
{
    QMutexLocker lock(&rootsMutex);
    return rootsFile;
}

#include "remotedownload.moc"
