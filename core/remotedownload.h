#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;

// How one kind of picture or file named by the service is fetched.
struct RemoteDownloadOptions
{
    enum QueryMode {
        DropQuery, // the path alone
        SendQuery, // the path, and "?" with the query when there is one
        SendQueryWithMark // the path, "?" and the query, the "?" also when it is empty
    };

    int connectTimeoutUs = 500000;
    int readTimeoutUs = 3000000;
    QueryMode query = DropQuery;
    // A body announced longer is refused before it is read, one that runs
    // past it is cut off as it streams in. 0: no limit.
    qint64 maxBytes = 512000;
    bool logFailures = true; // a line on the debug hub for a failed transfer
    // Called on the worker as the body arrives: bytes so far, announced total
    // (0 for none).
    std::function<void(qint64 received, qint64 total)> progress;
};

// What a download gave.
struct RemoteDownloadResult
{
    enum Outcome {
        Complete, // accepted status, every announced byte received
        Incomplete, // no length announced, or fewer bytes than announced
        Refused, // a status other than 200, or 206 from byte 0
        TooLarge, // the body would have passed maxBytes
        SinkFailed, // the sink refused a chunk
        Failed, // connection, time-out, TLS or certificate failure
        NotSupported, // no http or https address with a host
    };

    Outcome outcome = NotSupported;
    int status = 0; // the HTTP status, 0 without a response
    int error = 0; // the HTTP client's error number, 0 without one
    qint64 received = 0; // body bytes taken
    qint64 announced = 0; // the length the response announced, 0 for none
    QByteArray data; // the body, unless a sink took it

    bool isComplete() const { return outcome == Complete; }
};

// Fetches one URL with a GET carrying "Range: bytes=0-". The scheme decides
// the transport: https verifies the peer against the trusted roots on any
// port, http is plain; redirects are not followed. Only a 200, or a 206 whose
// range starts at byte 0, is accepted; any other answer is refused before its
// body is read.
class RemoteDownload
{
public:
    using Sink = std::function<bool(const char *data, size_t length)>;
    using Done = std::function<void(const RemoteDownloadResult &)>;
    // Runs on the worker; what it returns runs on the receiver's thread.
    using Work = std::function<std::function<void()>()>;

    // Blocking: for worker threads only. With a sink the body goes there
    // chunk by chunk instead of into the result.
    static RemoteDownloadResult fetch(const QUrl &url, const QString &urlText, const RemoteDownloadOptions &options,
                                      const Sink &sink = {});

    // Runs fetch on a thread of its own and returns at once. done runs on
    // receiver's thread, queued, and only while receiver still exists.
    static void start(const QUrl &url, const QString &urlText, const RemoteDownloadOptions &options, QObject *receiver,
                      Done done);
    // Any blocking work on a thread of its own; the closure it returns runs
    // on receiver's thread, queued, and only while receiver still exists.
    static void run(QObject *receiver, Work work);

    // Workers that have not ended yet.
    static int running();

    // Certificates of the roots that https trusts instead of the system's
    // (a test's own authority); empty: the system's store.
    static void setTrustedRootsFile(const QString &path);
    static QString trustedRootsFile();
};
