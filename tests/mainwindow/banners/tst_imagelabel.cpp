/*
 * Checks how ImageLabel turns an address or raw bytes into something visible: which downloads
 * count as a picture, when the fallback appears and how a picture is clipped. The tests share one
 * PictureServer, whose request path selects the answer, such as /pic/51 for a picture of 51 bytes.
 * Tests that start a download through loadImage() wait for a signal or for the running downloads
 * to reach zero, because the result arrives later. One test calls downloadImage() itself and runs
 * the returned delivery by hand, which exposes the state between the two steps.
 */
#include "imagedownloadtask.h"
#include "imagelabel.h"
#include "pictureserver.h"
#include "remotedownload.h"
#include "testmain.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

// ImageLabel's choices of the download rule and what the user sees.
class TestImageLabel : public QObject
{
    Q_OBJECT

private:
    // Kept for the whole run, so its list of requested targets spans several tests;
    // dropsTheQuery() therefore looks at the last entry only.
    std::unique_ptr<PictureServer> m_server;

    // Reads the pixel at half the label's size, (20, 20) for the 40 by 40 labels here, so the
    // label needs a pixmap that covers this point.
    static QColor centre(const QLabel &label)
    {
        return label.pixmap(Qt::ReturnByValue).toImage().pixelColor(label.width() / 2, label.height() / 2);
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<PictureServer>();
        QVERIFY(m_server->isValid());
    }

    // The limits lie between neighbours: 50 bytes are refused and 51 shown, while 512001 bytes are
    // too many.
    void showsOnlyWholePicturesOfMoreThan50Bytes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("picture");
        QTest::newRow("50 bytes") << "/pic/50" << false;
        QTest::newRow("51 bytes") << "/pic/51" << true;
        QTest::newRow("over 512000 bytes") << "/pic/512001" << false;
        QTest::newRow("cut off") << "/truncated/400" << false;
        QTest::newRow("error status with a picture") << "/status/404" << false;
        QTest::newRow("redirect") << "/redirect" << false;
        QTest::newRow("nobody listens") << "http://127.0.0.1:9/pic/100" << false;
    }

    void showsOnlyWholePicturesOfMoreThan50Bytes()
    {
        QFETCH(QString, path);
        QFETCH(bool, picture);
        ImageLabel label;
        label.resize(40, 40);
        QSignalSpy shown(&label, &ImageLabel::sig_set_image);
        QSignalSpy fallback(&label, &ImageLabel::sig_local);
        // A row with a full address bypasses the server, which allows one where no connection is
        // made; the other rows are paths on it.
        label.loadImage(path.startsWith(QLatin1String("http")) ? path : m_server->url(path), false);
        // Either signal ends the wait, so a wrong outcome is reported by the next check instead of
        // by a timeout.
        QTRY_COMPARE(shown.count() + fallback.count(), 1);
        QCOMPARE(shown.count(), picture ? 1 : 0);
        // A refused download leaves a pixmap as well, the fallback; the centre colour tells the
        // two apart.
        QVERIFY(!label.pixmap(Qt::ReturnByValue).isNull());
        // The test picture is one brand-blue pixel; the fallback is a drawing on the gradient.
        QCOMPARE(centre(label) == QColor(0x00, 0x66, 0xFF), picture);
    }

    // Everything from the question mark on stays out of the request: /pic/70?v=2&token=x is asked
    // for as /pic/70.
    void dropsTheQuery()
    {
        ImageLabel label;
        label.resize(40, 40);
        QSignalSpy shown(&label, &ImageLabel::sig_set_image);
        label.loadImage(m_server->url(QStringLiteral("/pic/70?v=2&token=x")), false);
        QTRY_COMPARE(shown.count(), 1);
        QCOMPARE(m_server->targets().last(), QByteArray("/pic/70"));
    }

    // The worker's part leaves the label alone; only what it hands back to
    // the GUI thread shows anything, and nothing once the label is gone.
    void downloadShowsOnlyThroughItsDelivery_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("labelKept");
        QTest::addColumn<bool>("picture");
        QTest::newRow("whole picture") << "/pic/70" << true << true;
        QTest::newRow("50 bytes") << "/pic/50" << true << false;
        QTest::newRow("label destroyed meanwhile") << "/pic/70" << false << false;
    }

    void downloadShowsOnlyThroughItsDelivery()
    {
        QFETCH(QString, path);
        QFETCH(bool, labelKept);
        QFETCH(bool, picture);
        auto label = std::make_unique<ImageLabel>();
        label->resize(40, 40);
        QSignalSpy shown(label.get(), &ImageLabel::sig_set_image);
        QSignalSpy fallback(label.get(), &ImageLabel::sig_local);
        ImageDownloadTask task;
        task.urlText = m_server->url(path);
        task.url = QUrl(task.urlText);
        task.label = label.get();
        // Runs the worker's part in this thread and keeps the delivery back, so the label can be
        // examined between download and display.
        const std::function<void()> delivery = ImageLabel::downloadImage(task);
        QVERIFY(delivery);
        QCOMPARE(shown.count() + fallback.count(), 0);
        QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
        // The label dies between download and delivery. Nothing is left to compare, so the row
        // passes if the call returns normally.
        if (!labelKept) {
            label.reset();
            delivery();
            return;
        }
        delivery();
        QCOMPARE(shown.count(), picture ? 1 : 0);
        QCOMPARE(fallback.count(), picture ? 0 : 1);
        QCOMPARE(centre(*label) == QColor(0x00, 0x66, 0xFF), picture);
    }

    // The second address lacks the bracket that closes its IPv6 host, so it does not parse.
    void emptyOrInvalidAddressChangesNothing_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("empty") << QString();
        QTest::newRow("invalid") << "http://[::1";
    }

    void emptyOrInvalidAddressChangesNothing()
    {
        QFETCH(QString, url);
        ImageLabel label;
        label.setText(QStringLiteral("kept"));
        label.loadImage(url, false);
        // Checked directly after the call: no worker may have been started at all.
        QCOMPARE(RemoteDownload::running(), 0);
        // A QLabel drops its text when it is given a pixmap, so the surviving text shows that no
        // fallback was drawn either.
        QCOMPARE(label.text(), QStringLiteral("kept"));
    }

    // In a 40 by 40 label the circle has its centre near (20, 20) and a radius of 20. Point (3, 3)
    // is about 24 away and falls outside, (20, 1) is 19 away and inside. Rounded corners cut (0,
    // 0) but leave the left edge at mid-height.
    void clipsToACircleOrRoundedCorners_data()
    {
        QTest::addColumn<bool>("circular");
        QTest::addColumn<QPoint>("transparentAt");
        QTest::addColumn<QPoint>("paintedAt");
        QTest::newRow("rounded") << false << QPoint(0, 0) << QPoint(3, 20);
        QTest::newRow("circle") << true << QPoint(3, 3) << QPoint(20, 1);
    }

    void clipsToACircleOrRoundedCorners()
    {
        QFETCH(bool, circular);
        QFETCH(QPoint, transparentAt);
        QFETCH(QPoint, paintedAt);
        ImageLabel label;
        label.resize(40, 40);
        label.setImage(PictureServer::picture(60), circular);
        const QImage shown = label.pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.size(), QSize(40, 40));
        QCOMPARE(shown.pixelColor(transparentAt).alpha(), 0);
        QCOMPARE(shown.pixelColor(paintedAt).alpha(), 255);
    }

    // Starts from the local picture, so bytes that cleared the label or drew something else would
    // both change the compared image.
    void undecodableBytesKeepWhatIsShown()
    {
        ImageLabel label;
        label.resize(40, 40);
        label.setLocalImage(false);
        const QImage before = label.pixmap(Qt::ReturnByValue).toImage();
        label.setImage(QByteArray(200, 'x'), false);
        QCOMPARE(label.pixmap(Qt::ReturnByValue).toImage(), before);
    }

    void labelDestroyedMidDownloadIsNotTouched()
    {
        auto *label = new ImageLabel;
        label->resize(40, 40);
        label->loadImage(m_server->url(QStringLiteral("/held")), false);
        // The server is still holding its answer, so the worker is certain to finish after the
        // label is gone.
        delete label;
        m_server->release();
        QTRY_COMPARE(RemoteDownload::running(), 0);
        // Queued deliveries and deferred deletions are run while the test is still active, so that
        // any use of the deleted label would show up here and not in a later test.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

VORNELLE_TEST_MAIN_GUI(TestImageLabel)
#include "tst_imagelabel.moc"
