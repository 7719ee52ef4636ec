#include "testmain.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestStandinExecutable : public QObject
{
    Q_OBJECT

private:
    // Shared by the calls to post(). It needs a running event loop, which post() provides while it
    // waits.
    QNetworkAccessManager m_network;

    // Starts the stand-in with the test's token; its port, 0 when it did not start.
    static int startStandin(QProcess &process, const QTemporaryDir &dir, const QStringList &options = {})
    {
        const QString portFile = dir.filePath(QStringLiteral("port"));
        // A restart in the same directory would otherwise find the port file of the previous run,
        // end the wait below at once and return the old port.
        QFile::remove(portFile);
        process.setProgram(qEnvironmentVariable("VORNELLE_BIN_DIR") + QStringLiteral("/vornelle-standin"));
        // Port 0 leaves the choice of a free port to the system, so tests do not collide with
        // other programs. The number chosen comes back through the port file.
        process.setArguments(QStringList { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--port-file"),
                                           portFile, QStringLiteral("--token"), QStringLiteral("T1"),
                                           QStringLiteral("--quiet") }
                             + options);
        process.start();
        if (!process.waitForStarted())
            return 0;
        QFile file(portFile);
        // The wait also ends when the process exits, so a failed start does not use up the 5
        // seconds. In that case the file is usually absent, open() fails and the result is 0.
        if (!QTest::qWaitFor([&] { return file.size() > 0 || process.state() == QProcess::NotRunning; }, 5000)
            || !file.open(QIODevice::ReadOnly))
            return 0;
        // toInt() gives 0 for text that is not a number, which callers treat as a failed start as
        // well.
        return file.readAll().trimmed().toInt();
    }

    // Asks the process to end and waits until it has, which a restart with the same QProcess
    // depends on. A failed check leaves only this helper; the caller runs on, but the test is
    // marked as failed.
    static void stopStandin(QProcess &process)
    {
        process.terminate();
        QVERIFY(process.waitForFinished(3000));
        QCOMPARE(process.exitCode(), 0);
    }

    // Sends one JSON request and waits up to 5 seconds for the reply. Content that is not a JSON
    // object comes back as an empty object, so callers then read 0, false or an empty string and
    // should check at least one value that differs from these.
    QJsonObject post(int port, const QString &path, const QJsonObject &body)
    {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)));
        request.setRawHeader("access_token", "T1");
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply *reply = m_network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        // qWaitFor() keeps the event loop turning, without which the reply would make no progress.
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 5000))
            reply->abort();
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        delete reply;
        return answer;
    }

private slots:
    void servesUntilTerminated()
    {
        QTemporaryDir dir;
        const QString portFile = dir.filePath(QStringLiteral("port"));
        QProcess process;
        process.setProgram(qEnvironmentVariable("VORNELLE_BIN_DIR") + QStringLiteral("/vornelle-standin"));
        process.setArguments({ QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--port-file"), portFile,
                               QStringLiteral("--token"), QStringLiteral("T1"), QStringLiteral("--quiet") });
        process.start();
        QVERIFY(process.waitForStarted());
        QTRY_VERIFY(process.canReadLine());
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        QVERIFY2(line.startsWith(QLatin1String("Vornelle stand-in service listening on http://127.0.0.1:")),
                 qPrintable(line));

        QFile file(portFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const int port = file.readAll().trimmed().toInt();
        QVERIFY(port > 0);
        // The address contains several colons; section -1 takes what follows the last one, which
        // is the port. It must agree with the number in the file.
        QCOMPARE(line.section(QLatin1Char(':'), -1).toInt(), port);

        // The token given on the command line is accepted.
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/none").arg(port)));
        request.setRawHeader("access_token", "T1");
        QNetworkReply *reply = network.post(request, QByteArray("{}"));
        QTRY_VERIFY(reply->isFinished());
        // No handler answers this path, so 404 is the expected outcome of a request that got past
        // the token check.
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        delete reply;

        process.terminate();
        QVERIFY(process.waitForFinished(3000));
        // NormalExit together with code 0 means the program ended by itself on the request to
        // terminate and was not cut off by a signal.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

    // The screen-translation answer of the standalone stand-in carries its
    // texts, as the one inside the tests does.
    void writesTheTranslationIntoThePicture()
    {
        QTemporaryDir dir;
        QProcess process;
        const int port = startStandin(process, dir);
        QVERIFY(port > 0);
        QImage screen(480, 200, QImage::Format_RGB32);
        screen.fill(Qt::white);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(screen.save(&buffer, "PNG"));
        const QJsonObject reply = post(port, QStringLiteral("/business/ocr/translate"),
                                       { { "imageBase64", QString::fromLatin1(png.toBase64()) },
                                         { "srcLanguage", "zh" },
                                         { "dstLanguage", "en" } });
        // A missing field decodes to no bytes and thus to a null image, which the check below
        // reports.
        const QImage answer = QImage::fromData(
            QByteArray::fromBase64(reply.value("data").toObject().value("imageBase64").toString().toLatin1()), "PNG");
        QVERIFY(!answer.isNull());
        QCOMPARE(answer.size(), screen.size());
        // The first label's middle half holds dark glyphs, not only white.
        int dark = 0;
        // Samples rows 35 to 64 and columns 56 to 239, 30 x 184 = 5520 pixels. More than 50 of
        // them must be darker than grey level 100, which leaves room for differences between
        // fonts.
        for (int y = 20 + 15; y < 20 + 45; ++y) {
            for (int x = 56; x < 240; ++x)
                dark += qGray(answer.pixel(x, y)) < 100;
        }
        QVERIFY2(dark > 50, qPrintable(QString::number(dark)));
        stopStandin(process);
    }

    void offersAnUpdateWhenAsked_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("forced");
        // Without the option the service reports the version the client itself sends, 1.0.9, so
        // there is nothing newer to offer.
        QTest::newRow("none") << QStringList() << "1.0.9" << false;
        // 1.0.10 is newer than 1.0.9 when the parts are compared as numbers, although it would
        // sort before it as plain text.
        QTest::newRow("optional") << QStringList({ "--offer-update", "optional" }) << "1.0.10" << false;
        QTest::newRow("forced") << QStringList({ "--offer-update", "forced" }) << "1.0.10" << true;
    }

    void offersAnUpdateWhenAsked()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, version);
        QFETCH(bool, forced);
        QTemporaryDir dir;
        QProcess process;
        const int port = startStandin(process, dir, options);
        QVERIFY(port > 0);
        const QJsonObject config
            = post(port, QStringLiteral("/api/config/getGlobalConfig"), { { "winVersion", "1.0.9" } })
                  .value("data")
                  .toObject();
        // Checked before the flag because an empty answer would also read as "not forced"; the
        // version string exposes that case.
        QCOMPARE(config.value("appWinVersion").toString(), version);
        QCOMPARE(config.value("forceUpdate").toBool(), forced);
        stopStandin(process);
    }

    // What run.sh relies on: the points of a claimed task are there after a restart.
    void keepsItsStateAcrossRestarts()
    {
        QTemporaryDir dir;
        // The state directory lies inside the temporary one, and both runs get the same options.
        // The directory must therefore outlive both processes.
        const QStringList options { QStringLiteral("--state-dir"), dir.filePath(QStringLiteral("state")) };
        QProcess process;
        int port = startStandin(process, dir, options);
        QVERIFY(port > 0);
        QCOMPARE(post(port, QStringLiteral("/api/account/finishUserTask"), { { "taskId", 1 } }).value("code").toInt(),
                 200);
        // Read after the task is claimed and before the stop, so it includes the points that have
        // to survive.
        const double balance = post(port, QStringLiteral("/api/setting/getUserInfo"), {})
                                   .value("data")
                                   .toObject()
                                   .value("balance")
                                   .toDouble();
        stopStandin(process);

        // The second run picks its own port, so the old number must not be used any more.
        port = startStandin(process, dir, options);
        QVERIFY(port > 0);
        QCOMPARE(post(port, QStringLiteral("/api/setting/getUserInfo"), {})
                     .value("data")
                     .toObject()
                     .value("balance")
                     .toDouble(),
                 balance);
        stopStandin(process);
    }

    void refusesBadOptions_data()
    {
        QTest::addColumn<QStringList>("options");
        // The highest TCP port is 65535.
        QTest::newRow("port out of range") << QStringList({ "--port", "70000" });
        QTest::newRow("unknown update kind") << QStringList({ "--offer-update", "maybe" });
    }

    void refusesBadOptions()
    {
        QFETCH(QStringList, options);
        QProcess process;
        process.start(qEnvironmentVariable("VORNELLE_BIN_DIR") + QStringLiteral("/vornelle-standin"), options);
        // Nobody asks the program to end here: it has to reject the options and exit by itself
        // with code 2. If it started serving instead, this wait would time out.
        QVERIFY(process.waitForFinished(3000));
        QCOMPARE(process.exitCode(), 2);
    }
};

// As the class lives in a .cpp file, the moc output is included below it.
VORNELLE_TEST_MAIN_CORE(TestStandinExecutable)
#include "tst_standinexecutable.moc"
