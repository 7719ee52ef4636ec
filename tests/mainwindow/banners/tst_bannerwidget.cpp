#include "bannerimagecache.h"
#include "pagefixture.h"
#include "pictureserver.h"
#include "recordingurlopener.h"
#include "remotedownload.h"
#include "testmain.h"
#include "wbannerwidget.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// The activity banner against the stand-in: the list request, the picture
// cache, the merge, the rotation and the press.

class TestBannerWidget : public QObject
{
    Q_OBJECT

private:
    PageFixture m_fixture;

    StandinServer &server() { return m_fixture.server; }

    static strc_banner entry(int id, const QString &web = QString())
    {
        strc_banner banner;
        banner.id = id;
        banner.activityWebUrl = web.isEmpty() ? QStringLiteral("https://pages.example/%1").arg(id) : web;
        banner.activityImageUrl = QStringLiteral("http://127.0.0.1:9/%1.png").arg(id);
        return banner;
    }

    // Keeps the widget's order, so comparing the result checks the position of each entry as well
    // as its presence.
    static QList<int> ids(const WBannerWidget &banner)
    {
        QList<int> list;
        for (const strc_banner &b : banner.bannerList())
            list.append(b.id);
        return list;
    }

    // Hidden files count too, so a leftover under a dot name would also fail a comparison. A
    // missing folder reads as an empty list, and QDir sorts by name, which gives the expected
    // lists a fixed order.
    static QStringList cacheFiles() { return QDir(BannerImageCache::folder()).entryList(QDir::Files | QDir::Hidden); }

    // Answers the list request with the single id 9, so the cache file to look for is "9". The
    // path is appended to the server's base address and has to start with a slash.
    void scriptOneActivity(const QString &imagePath)
    {
        const QJsonArray list { QJsonObject { { "id", 9 },
                                              { "activityImageUrl", server().baseUrl() + imagePath },
                                              { "activityWebUrl", "https://pages.example/9" } } };
        server().scriptReply(QStringLiteral("/api/config/activityList"), StandinReply::json(list));
    }

    // Loads once and waits until every worker has ended and delivered.
    static void loadAndSettle(WBannerWidget &banner)
    {
        // The spy has to be connected before the load starts, or an early merge would go uncounted
        // and the wait below would time out.
        QSignalSpy merged(&banner, &WBannerWidget::sig_banner_list);
        banner.startLoad();
        QTRY_COMPARE(merged.count(), 1);
        // The merge can be announced while pictures are still being fetched, so the workers are
        // awaited separately.
        QTRY_COMPARE(RemoteDownload::running(), 0);
        // A count of zero says that the workers have ended; results they queued for this thread
        // still need a turn of the event loop.
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUp()); }

    void init()
    {
        m_fixture.reset();
        // A picture left by an earlier test would count as cached and suppress the download under
        // test. The folder itself goes as well, which is why tests that call save() directly
        // create it first.
        QDir(BannerImageCache::folder()).removeRecursively();
    }

    void fetchesTheListAndCachesEachPicture()
    {
        WBannerWidget banner;
        QSignalSpy saved(&banner, &WBannerWidget::sig_imageSaved);
        loadAndSettle(banner);
        QCOMPARE(ids(banner), (QList<int> { 1, 2 }));
        // One signal per saved picture; once both have come, the folder can be listed.
        QTRY_COMPARE(saved.count(), 2);
        QCOMPARE(cacheFiles(), (QStringList { "1", "2" }));
        // Named by the id alone, in "banner" under the configuration folder.
        const QString cached = SystemConfig::instance()->getAppConfigLocation() + QStringLiteral("/banner/1");
        QCOMPARE(banner.bannerList().first().localPath, cached);
        QVERIFY(!QImage(cached).isNull());

        const QList<StandinRequest> requests = server().requests(QStringLiteral("/api/config/activityList"));
        QCOMPARE(requests.size(), 1);
        const StandinRequest &request = requests.first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
        QCOMPARE(request.header("client_type"), QByteArray("PC"));
        QCOMPARE(request.header("language"), QByteArray("en_us"));
        QCOMPARE(request.header("access_token"), m_fixture.token.toUtf8());
        // The request is a POST that announces JSON but carries no body.
        QVERIFY(request.body.isEmpty());
    }

    // The two widgets have only the cache folder in common, so a picture the second one does not
    // request must have been found there.
    void cachedPictureIsNotDownloadedAgain()
    {
        WBannerWidget banner;
        loadAndSettle(banner);
        // Both files must exist before the log is cleared; from then on the request counts belong
        // to the second load alone.
        QTRY_COMPARE(cacheFiles().size(), 2);
        server().clearRequests();
        WBannerWidget second;
        loadAndSettle(second);
        QCOMPARE(server().requestCount(QStringLiteral("/images/banner-1.png")), 0);
        QCOMPARE(server().requestCount(QStringLiteral("/images/banner-2.png")), 0);
    }

    // Each row gives a different reason to refuse: too few bytes, a body shorter than announced,
    // an error status, and bytes that do not decode in spite of their declared type.
    void badPictureLeavesNoFile_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::newRow("9 bytes") << StandinReply::raw(QByteArray(9, 'x'), 200, "image/png");
        QTest::newRow("cut off")
            << StandinReply::raw(PictureServer::picture(400), 200, "image/gif").framed(StandinReply::Truncated);
        // The body is the same picture as in the row above, sent whole, so the status alone has to
        // cause the refusal.
        QTest::newRow("error status with a picture")
            << StandinReply::raw(PictureServer::picture(400), 500, "image/gif");
        QTest::newRow("whole but no picture") << StandinReply::raw(QByteArray(400, 'x'), 200, "image/png");
    }

    void badPictureLeavesNoFile()
    {
        QFETCH(StandinReply, reply);
        const QString path = QStringLiteral("/images/banner-1.png");
        scriptOneActivity(path);
        server().scriptReply(path, reply);
        WBannerWidget banner;
        loadAndSettle(banner);
        // Shows that the download was really tried, so the empty folder comes from a refusal and
        // not from a request that was left out.
        QCOMPARE(server().requestCount(path), 1);
        QCOMPARE(cacheFiles(), QStringList());
        // So the next sign-in downloads it again.
        scriptOneActivity(path);
        // The same widget loads again with id 9 already merged. The second request shows that the
        // absent file decides about the download, not whether the id is new.
        loadAndSettle(banner);
        QCOMPARE(server().requestCount(path), 2);
        QCOMPARE(cacheFiles(), QStringList { "9" });
    }

    // Keeps one download open in a worker while this thread tries to save to the same path, then
    // lets the first finish and tries again.
    void oneDownloadPerFileAtATime()
    {
        PictureServer pictures;
        QVERIFY(pictures.isValid());
        QDir().mkpath(BannerImageCache::folder());
        const QString path = BannerImageCache::pathFor(11);
        const QUrl held(pictures.url(QStringLiteral("/held")));
        bool first = false;
        QObject receiver;
        // The outer function runs in the worker and returns the inner one for delivery. The result
        // is copied into the inner function because the worker's local is gone by then; only the
        // delivery writes first.
        RemoteDownload::run(&receiver, [held, path, &first]() -> std::function<void()> {
            const bool saved = BannerImageCache::save(held, QString(), path);
            return [saved, &first] { first = saved; };
        });
        // A held request proves that the first save() is in the middle of its transfer when the
        // second one is made.
        QTRY_COMPARE(pictures.heldRequests(), 1);
        // A second download of the same file while the first runs does nothing.
        QVERIFY(!BannerImageCache::save(QUrl(pictures.url(QStringLiteral("/pic/200"))), QString(), path));
        // The refused call must return before it reaches the network, not after a wasted transfer.
        QCOMPARE(pictures.requestCount("/pic/200"), 0);
        pictures.release();
        QTRY_VERIFY(first);
        QCOMPARE(cacheFiles(), QStringList { "11" });
        // The same path is accepted although its file exists by now: the block lasts as long as
        // the download, and save() does not skip an existing file.
        QVERIFY(BannerImageCache::save(QUrl(pictures.url(QStringLiteral("/pic/200"))), QString(), path));
    }

    void pictureOverTheBoundIsCutOff_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("kept");
        // 16 * 1024 * 1024 is 16777216 bytes, which is still kept; 16777217 is refused. Four times
        // the bound gives the 67108864 bytes of the 64 MiB rows, once with and once without an
        // announced length.
        const qint64 bound = 16 * 1024 * 1024;
        QTest::newRow("at the bound") << QStringLiteral("/large/%1").arg(bound) << true;
        QTest::newRow("one byte over, announced") << QStringLiteral("/large/%1").arg(bound + 1) << false;
        QTest::newRow("64 MiB, announced") << QStringLiteral("/large/%1").arg(4 * bound) << false;
        QTest::newRow("64 MiB, no length") << QStringLiteral("/largechunked/%1").arg(4 * bound) << false;
        QTest::newRow("endless") << QStringLiteral("/endless") << false;
    }

    void pictureOverTheBoundIsCutOff()
    {
        QFETCH(QString, path);
        QFETCH(bool, kept);
        PictureServer pictures;
        QVERIFY(pictures.isValid());
        QDir().mkpath(BannerImageCache::folder());
        const QString file = BannerImageCache::pathFor(12);
        // save() returns only when the transfer is over, so the folder can be checked without
        // waiting.
        QCOMPARE(BannerImageCache::save(QUrl(pictures.url(path)), path, file), kept);
        // Neither the picture nor a piece of it stays behind.
        QCOMPARE(cacheFiles(), kept ? QStringList { "12" } : QStringList());
        // The transfer stopped near the bound, not at the body's end: what
        // the server got out is the bound at most plus the socket buffers.
        QVERIFY2(pictures.streamedBytes() < 24 * 1024 * 1024, qPrintable(QString::number(pictures.streamedBytes())));
    }

    void failedListKeepsWhatWasShown_data()
    {
        QTest::addColumn<StandinReply>("reply");
        QTest::newRow("refused") << StandinReply::failure(500, "busy");
        QTest::newRow("no JSON") << StandinReply::raw("<html>", 200, "text/html");
    }

    void failedListKeepsWhatWasShown()
    {
        QFETCH(StandinReply, reply);
        WBannerWidget banner;
        banner.mergeBannerList({ entry(4) });
        server().scriptReply(QStringLiteral("/api/config/activityList"), reply);
        // Connected after the merge above, so the spy counts only what the load causes.
        QSignalSpy merged(&banner, &WBannerWidget::sig_banner_list);
        banner.startLoad();
        // loadAndSettle() would not do here, as it waits for a merge that must not happen. Waiting
        // for the request first makes the zero count below mean an ended load, not one that has
        // yet to begin.
        QVERIFY(server().waitForRequest(QStringLiteral("/api/config/activityList")));
        QTRY_COMPARE(RemoteDownload::running(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(merged.count(), 0);
        QCOMPARE(ids(banner), QList<int> { 4 });
    }

    // A successful reply whose data is an object counts as an empty list: the merge is still
    // announced, unlike after a failed request, and the rotation runs with nothing to show.
    void dataThatIsNoListStartsTheRotation()
    {
        server().scriptReply(QStringLiteral("/api/config/activityList"), StandinReply::json(QJsonObject()));
        WBannerWidget banner;
        loadAndSettle(banner);
        QVERIFY(banner.bannerList().isEmpty());
        QVERIFY(banner.isRotating());
    }

    // With 5 and 7 present, the arrival of 3 and a changed 5 gives 5, 7, 3: the known id keeps its
    // place and its old address, and the new one goes to the end.
    void mergesNewIdsInArrivalOrder()
    {
        WBannerWidget banner;
        banner.mergeBannerList({ entry(5), entry(7) });
        strc_banner changed = entry(5, QStringLiteral("https://pages.example/changed"));
        banner.mergeBannerList({ entry(3), changed });
        QCOMPARE(ids(banner), (QList<int> { 5, 7, 3 }));
        QCOMPARE(banner.bannerList().first().activityWebUrl, QStringLiteral("https://pages.example/5"));
    }

    void rotatesThroughTheEntries()
    {
        WBannerWidget banner;
        banner.setRotationInterval(10);
        banner.mergeBannerList({ entry(1), entry(2), entry(3) });
        QList<int> seen { banner.currentIndex() };
        // Read after each turn of the rotation, whenever it runs: polling
        // could miss a turn on a loaded machine.
        auto *rotation = banner.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(rotation);
        // Slots run in the order they were connected, so this one follows those already on the
        // timer and reads the index they have left.
        connect(rotation, &QTimer::timeout, &banner, [&] {
            // Stops at the starting index plus three turns, so later ticks cannot alter the
            // compared list. The third turn wraps from 2 to 0.
            if (seen.size() < 4)
                seen.append(banner.currentIndex());
        });
        QTRY_COMPARE(seen.size(), 4);
        QCOMPARE(seen, (QList<int> { 0, 1, 2, 0 }));
    }

    // Only http and https pass. The last row looks like http, but the space in its host keeps it
    // from being a valid address.
    void pressOpensOnlyWebPages_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://pages.example/activity?id=3" << true;
        QTest::newRow("http") << "http://pages.example/a" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("custom handler") << "vornelle-update://run" << false;
        QTest::newRow("garbage") << "http://exa mple.com/" << false;
    }

    void pressOpensOnlyWebPages()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        RecordingUrlOpener browser;
        WBannerWidget banner;
        banner.resize(300, 131);
        QTest::mouseClick(&banner, Qt::LeftButton); // nothing there yet
        QVERIFY(browser.opened.isEmpty());
        banner.mergeBannerList({ entry(1, address) });
        // Has to be registered before the click that logs it. Qt Test also fails the test if the
        // message does not come, so the warning itself is checked.
        if (!opened)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Not opening a page")));
        // The right button opens the page just as the left one would be expected to; the press is
        // not tied to one button.
        QTest::mouseClick(&banner, Qt::RightButton);
        QCOMPARE(browser.opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(browser.opened.first(), QUrl(address));
    }
};

// The class has Q_OBJECT and lives in a .cpp file, so its generated moc code is included after it.
VORNELLE_TEST_MAIN_GUI(TestBannerWidget)
#include "tst_bannerwidget.moc"
