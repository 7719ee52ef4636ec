/*
 * Runs downloads against local servers and checks how each answer is judged, which request target
 * is sent and whom https accepts. A test builds options, fetches an address through get() and
 * compares the outcome with the bytes received. Two PictureServer objects, one plain and one with
 * a generated certificate, serve the whole run, so request counts carry over from test to test.
 * The trusted roots file is a setting shared by all downloads and is set back after every test.
 */
#include "pictureserver.h"
#include "remotedownload.h"
#include "standinserver.h"
#include "testmain.h"

#include <QTemporaryDir>
#include <QtTest>

// The download rule against servers in the test: which answers count, what
// goes on the wire, and how https checks its peer.
class TestRemoteDownload : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    TestCertificates m_certificates;
    std::unique_ptr<PictureServer> m_plain;
    std::unique_ptr<PictureServer> m_secure;

    // Failures are not logged, since many data rows provoke one on purpose.
    static RemoteDownloadOptions options(RemoteDownloadOptions::QueryMode query = RemoteDownloadOptions::DropQuery)
    {
        RemoteDownloadOptions o;
        o.query = query;
        o.logFailures = false;
        return o;
    }

    // Waits for the download and returns its result, so a test can compare right after the call.
    static RemoteDownloadResult get(const QString &url, const RemoteDownloadOptions &o)
    {
        return RemoteDownload::fetch(QUrl(url), url, o);
    }

private slots:
    void initTestCase()
    {
        // The certificates come first, because the secure server is built from them.
        QVERIFY(m_certificates.make(m_dir.path()));
        m_plain = std::make_unique<PictureServer>();
        m_secure = std::make_unique<PictureServer>(m_certificates.serverCertificate, m_certificates.serverKey);
        QVERIFY(m_plain->isValid());
        QVERIFY(m_secure->isValid());
    }

    // QtTest calls this after every test function and every data row, so the roots chosen by an
    // https test do not carry over to the next one.
    void cleanup() { RemoteDownload::setTrustedRootsFile(QString()); }

    void judgesTheAnswer_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("received");
        QTest::newRow("with length") << "/pic/200" << int(RemoteDownloadResult::Complete) << 200;
        // The answer breaks off halfway: of 400 bytes 200 arrive. They are counted, but the
        // outcome is still Failed.
        QTest::newRow("cut off") << "/truncated/400" << int(RemoteDownloadResult::Failed) << 200;
        // The limit is inclusive: 512000 bytes are accepted, one more is TooLarge.
        QTest::newRow("over the limit") << "/pic/512001" << int(RemoteDownloadResult::TooLarge) << 0;
        QTest::newRow("at the limit") << "/pic/512000" << int(RemoteDownloadResult::Complete) << 512000;
        // The status decides before the content does: even with a picture in the body, nothing is
        // taken in.
        QTest::newRow("error status with a picture") << "/status/404" << int(RemoteDownloadResult::Refused) << 0;
        QTest::newRow("server error") << "/status/500" << int(RemoteDownloadResult::Refused) << 0;
        // A partial answer counts only if it starts at byte 0. One that starts at byte 10 lacks
        // the beginning of the picture and is refused.
        QTest::newRow("206 from byte 0") << "/partial/0" << int(RemoteDownloadResult::Complete) << 200;
        QTest::newRow("206 from byte 10") << "/partial/10" << int(RemoteDownloadResult::Refused) << 0;
        QTest::newRow("redirect") << "/redirect" << int(RemoteDownloadResult::Refused) << 0;
    }

    void judgesTheAnswer()
    {
        QFETCH(QString, path);
        QFETCH(int, outcome);
        QFETCH(int, received);
        const RemoteDownloadResult result = get(m_plain->url(path), options());
        QVERIFY2(int(result.outcome) == outcome, qPrintable(QString::number(result.status)));
        // How much had arrived when the limit stopped the download is left open. The check below
        // still requires the data to be as long as the reported count.
        if (outcome != RemoteDownloadResult::TooLarge)
            QCOMPARE(result.received, qint64(received));
        QCOMPARE(result.data.size(), int(result.received));
    }

    // The stand-in's picture routes framed as a test scripts them.
    void standinFraming_data()
    {
        QTest::addColumn<int>("framing");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("outcome");
        QTest::newRow("with length") << int(StandinReply::WithLength) << 200 << int(RemoteDownloadResult::Complete);
        // Chunked framing announces no total length, so the result is Incomplete although every
        // byte has arrived; the content check below includes this case.
        QTest::newRow("chunked") << int(StandinReply::Chunked) << 200 << int(RemoteDownloadResult::Incomplete);
        QTest::newRow("truncated") << int(StandinReply::Truncated) << 200 << int(RemoteDownloadResult::Failed);
        QTest::newRow("error status") << int(StandinReply::WithLength) << 503 << int(RemoteDownloadResult::Refused);
    }

    void standinFraming()
    {
        QFETCH(int, framing);
        QFETCH(int, status);
        QFETCH(int, outcome);
        StandinServer standin;
        QVERIFY(standin.start());
        const QString path = QStringLiteral("/images/banner-1.png");
        // The picture is announced as image/gif under a .png path, and the row with a length must
        // still be Complete, so this mismatch does not spoil a download.
        standin.scriptReply(
            path,
            StandinReply::raw(PictureServer::picture(300), status, "image/gif").framed(StandinReply::Framing(framing)));
        const RemoteDownloadResult result = get(standin.baseUrl() + path, options());
        QVERIFY2(int(result.outcome) == outcome, qPrintable(QString::number(result.status)));
        // Only these two outcomes promise the whole body; the truncated and refused answers have
        // no full picture to compare.
        if (outcome == RemoteDownloadResult::Complete || outcome == RemoteDownloadResult::Incomplete)
            QCOMPARE(result.data, PictureServer::picture(300));
    }

    void redirectIsNotFollowed()
    {
        // The server is shared and other tests ask for /pic/200 too, so the count is compared with
        // its earlier value and not with zero.
        const int before = m_plain->requestCount("/pic/200");
        get(m_plain->url(QStringLiteral("/redirect")), options());
        QCOMPARE(m_plain->requestCount("/pic/200"), before);
    }

    void sendsTheTargetAsAsked_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("target");
        // The modes differ in what follows the path. DropQuery cuts everything from the question
        // mark on, SendQueryWithMark sends the mark even when there is no query (/pic/62 becomes
        // /pic/62?), and SendQuery adds a mark only with a query.
        QTest::newRow("query dropped") << "/pic/60?size=big&x=1" << int(RemoteDownloadOptions::DropQuery)
                                       << QByteArray("/pic/60");
        QTest::newRow("query kept") << "/pic/61?size=big" << int(RemoteDownloadOptions::SendQueryWithMark)
                                    << QByteArray("/pic/61?size=big");
        QTest::newRow("bare mark") << "/pic/62" << int(RemoteDownloadOptions::SendQueryWithMark)
                                   << QByteArray("/pic/62?");
        QTest::newRow("no mark without a query")
            << "/pic/63" << int(RemoteDownloadOptions::SendQuery) << QByteArray("/pic/63");
    }

    void sendsTheTargetAsAsked()
    {
        QFETCH(QString, path);
        QFETCH(int, mode);
        QFETCH(QByteArray, target);
        QVERIFY(get(m_plain->url(path), options(RemoteDownloadOptions::QueryMode(mode))).isComplete());
        // The server records targets in order across all tests, so the last one belongs to the
        // download just made.
        QCOMPARE(m_plain->targets().last(), target);
    }

    void httpsChecksThePeerOnAnyPort_data()
    {
        QTest::addColumn<bool>("ownAuthority");
        QTest::addColumn<bool>("complete");
        QTest::newRow("signed by a trusted root") << true << true;
        QTest::newRow("signed by an unknown root") << false << false;
    }

    void httpsChecksThePeerOnAnyPort()
    {
        QFETCH(bool, ownAuthority);
        QFETCH(bool, complete);
        // The server's certificate stays the same; only the root it is checked against changes.
        RemoteDownload::setTrustedRootsFile(ownAuthority ? m_certificates.caCertificate
                                                         : m_certificates.otherCaCertificate);
        const RemoteDownloadResult result = get(m_secure->url(QStringLiteral("/pic/200")), options());
        QCOMPARE(result.isComplete(), complete);
        // An unknown root ends the connection during the TLS handshake, before any HTTP status
        // exists, hence Failed and not Refused.
        if (!complete)
            QCOMPARE(int(result.outcome), int(RemoteDownloadResult::Failed));
    }

    void schemeDecidesTheTransport()
    {
        // The right root is trusted here, so the https attempt below cannot fail merely for want
        // of it.
        RemoteDownload::setTrustedRootsFile(m_certificates.caCertificate);
        // Plain HTTP to the TLS port, and TLS to the plain port: neither gets through.
        QUrl plainToSecure(m_secure->url(QStringLiteral("/pic/200")));
        // setScheme() leaves host and port alone, so the request still goes to the TLS server's
        // port.
        plainToSecure.setScheme(QStringLiteral("http"));
        QVERIFY(!get(plainToSecure.toString(), options()).isComplete());
        QUrl secureToPlain(m_plain->url(QStringLiteral("/pic/200")));
        secureToPlain.setScheme(QStringLiteral("https"));
        QVERIFY(!get(secureToPlain.toString(), options()).isComplete());
    }

    void refusesOtherSchemes_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("ftp") << "ftp://127.0.0.1/pic/200";
        QTest::newRow("file") << "file:///etc/passwd";
        // An http address without a host gets the same outcome as a foreign scheme.
        QTest::newRow("no host") << "http:///pic/200";
    }

    void refusesOtherSchemes()
    {
        QFETCH(QString, url);
        QCOMPARE(int(get(url, options()).outcome), int(RemoteDownloadResult::NotSupported));
    }

    void deliversOnlyToAReceiverThatExists()
    {
        auto *receiver = new QObject;
        bool delivered = false;
        // The answer to /held waits for release(), which guarantees that the receiver is deleted
        // while the download is still under way.
        RemoteDownload::start(QUrl(m_plain->url(QStringLiteral("/held"))), QString(), options(), receiver,
                              [&delivered](const RemoteDownloadResult &) { delivered = true; });
        delete receiver;
        m_plain->release();
        // The download must still end and be counted off even though nobody is left to take its
        // result.
        QTRY_COMPARE(RemoteDownload::running(), 0);
        QCoreApplication::processEvents();
        // processEvents() does not handle deferred deletions at this level, so they are sent
        // explicitly. Only after both calls does an unset flag show that the callback was dropped
        // and not merely late.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!delivered);

        QObject kept;
        // The counterpart with a living receiver: without it, a callback that never runs would
        // pass the first half unnoticed.
        RemoteDownload::start(QUrl(m_plain->url(QStringLiteral("/pic/100"))), QString(), options(), &kept,
                              [&delivered](const RemoteDownloadResult &result) { delivered = result.isComplete(); });
        QTRY_VERIFY(delivered);
    }
};

// Uses the CORE variant of the main macro; nothing in this test needs a widget.
VORNELLE_TEST_MAIN_CORE(TestRemoteDownload)
#include "tst_remotedownload.moc"
