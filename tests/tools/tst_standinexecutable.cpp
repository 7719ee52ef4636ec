#include "testmain.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestStandinExecutable : public QObject
{
    Q_OBJECT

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
        QCOMPARE(line.section(QLatin1Char(':'), -1).toInt(), port);

        // The token given on the command line is accepted.
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/none").arg(port)));
        request.setRawHeader("access_token", "T1");
        QNetworkReply *reply = network.post(request, QByteArray("{}"));
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        delete reply;

        process.terminate();
        QVERIFY(process.waitForFinished(3000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

    void refusesABadPort()
    {
        QProcess process;
        process.start(qEnvironmentVariable("VORNELLE_BIN_DIR") + QStringLiteral("/vornelle-standin"),
                      { QStringLiteral("--port"), QStringLiteral("70000") });
        QVERIFY(process.waitForFinished(3000));
        QCOMPARE(process.exitCode(), 2);
    }
};

VORNELLE_TEST_MAIN_CORE(TestStandinExecutable)
#include "tst_standinexecutable.moc"
