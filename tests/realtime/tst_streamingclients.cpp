#include "chatbot.h"
#include "cwebfunction.h"
#include "signallog.h"
#include "streamingclients.h"
#include "streamingfixture.h"
#include "testmain.h"
#include "translation.h"
#include "voicecompositor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <QtTest>

namespace {
const QString kPush = QString::fromLatin1(CWebFunction::kPath);
const QString kChat = QString::fromLatin1(ChatBot::kPath);
} // namespace

// The program's one client per streaming endpoint: each on a thread of its
// own, and all of them ended together on the way out.
class TestStreamingClients : public QObject
{
    Q_OBJECT

    StreamingFixture m_fixture;

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.start());
        StreamingClients::instance()->init();
    }

    void cleanupTestCase()
    {
        StreamingClients::instance()->release();
        m_fixture.server.stop();
    }

    void clientsLiveOnThreadsOfTheirOwn()
    {
        StreamingClients *clients = StreamingClients::instance();
        // A second init must not move them again.
        clients->init();
        const QList<QObject *> all { clients->translation(), clients->voiceCompositor(), clients->chatBot(),
                                     clients->webFunction() };
        QSet<QThread *> threads;
        for (QObject *client : all) {
            QVERIFY(client);
            QVERIFY(client->thread() != QThread::currentThread());
            threads.insert(client->thread());
        }
        QCOMPARE(threads.size(), 4);
        QVERIFY(!clients->webFunction()->isRunning());
    }

    // Release closes every open stream within its bound, and ending the push
    // channel on purpose reports no lost connection.
    void releaseEndsEveryClientWithinItsBound()
    {
        StreamingClients *clients = StreamingClients::instance();
        SignalLog log;
        log.record(clients->webFunction(), &CWebFunction::sig_wsStaus, QStringLiteral("sig_wsStaus"));
        clients->webFunction()->start(m_fixture.token);
        clients->chatBot()->start(m_fixture.token, 1, QString());
        QVERIFY(m_fixture.server.waitForConnectionCount(kPush, 1));
        QVERIFY(m_fixture.server.waitForConnectionCount(kChat, 1));

        QElapsedTimer clock;
        clock.start();
        clients->release();
        QVERIFY2(clock.elapsed() < 4 * 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!clients->webFunction()->isRunning());
        QVERIFY(!clients->chatBot()->isRunning());
        QVERIFY(m_fixture.server.waitForConnectionCount(kPush, 0));
        QVERIFY(m_fixture.server.waitForConnectionCount(kChat, 0));
        QTest::qWait(50);
        QCOMPARE(log.count(QStringLiteral("sig_wsStaus")), 0);

        // Harmless twice, and the clients can start again afterwards.
        clients->release();
        clients->webFunction()->start(m_fixture.token);
        QVERIFY(m_fixture.server.waitForConnectionCount(kPush, 1));
        clients->release();
        QVERIFY(m_fixture.server.waitForConnectionCount(kPush, 0));
    }
};

// The speech output opens Qt's PulseAudio plugin, which can abort while the
// process tears down.
VORNELLE_TEST_MAIN_AUDIO(QCoreApplication, TestStreamingClients)
#include "tst_streamingclients.moc"
