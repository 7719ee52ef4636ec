#include "chatbot.h"
#include "cwebfunction.h"
#include "signallog.h"
#include "standinfixture.h"
#include "standinwsreply.h"
#include "streamingclients.h"
#include "testmain.h"
#include "translation.h"
#include "voicecompositor.h"
#include "vornelle.h"

#include <QApplication>
#include <QDir>
#include <QtTest>

namespace {
const QString kPush = QString::fromLatin1(CWebFunction::kPath);
const QString kChat = QString::fromLatin1(ChatBot::kPath);
} // namespace

// The controller's streaming clients: wired at start-up, the push channel
// opened at sign-in and its verdicts signing the user out, and all of them
// released on the way out.
class TestVornelleClients : public QObject
{
    Q_OBJECT

private:
    StandinFixture m_fixture;
    StandinServer &m_server = m_fixture.server;
    QString m_token;

    bool signIn(const QString &token)
    {
        const int before = m_server.wsMessages(kPush).size();
        Vornelle::instance()->onLoginSucceeded(200, QString(), token);
        return Vornelle::instance()->isSignedIn()
            && m_server.waitFor([&] { return Vornelle::instance()->webFunction()->isConnected(); })
            && m_server.waitFor([&] { return m_server.wsMessages(kPush).size() >= before + 2; });
    }

private slots:
    void initTestCase()
    {
        // Catalogues are found by bare name in the working folder.
        QVERIFY(QDir::setCurrent(qEnvironmentVariable("VORNELLE_BIN_DIR")));
        QVERIFY(m_fixture.start(StandinFixture::SignedOut));
        m_token = m_fixture.token;
        Vornelle::instance()->init();
    }

    // The controller hands out the program's one client per endpoint.
    void forwardersGiveTheSharedClients()
    {
        Vornelle *controller = Vornelle::instance();
        StreamingClients *clients = StreamingClients::instance();
        QCOMPARE(controller->translation(), clients->translation());
        QCOMPARE(controller->voiceCompositor(), clients->voiceCompositor());
        QCOMPARE(controller->chatBot(), clients->chatBot());
        QCOMPARE(controller->webFunction(), clients->webFunction());
        QVERIFY(controller->webFunction()->thread() != QThread::currentThread());
        QVERIFY(!controller->webFunction()->isRunning());
    }

    void signInOpensThePushChannel()
    {
        QVERIFY(signIn(m_token));
        QCOMPARE(m_server.connectionCount(kPush), 1);
        const QList<StandinWsMessage> sent = m_server.wsMessages(kPush);
        QCOMPARE(sent.at(0).payload, QByteArray("{\"type\":\"HEARTBEAT\"}"));
        QCOMPARE(sent.at(1).payload, QByteArray("{\"type\":\"START\"}"));
    }

    void signedInElsewhereSignsOut()
    {
        QVERIFY(Vornelle::instance()->isSignedIn());
        m_server.push(kPush, StandinWsReply::failure(20011, QString()));
        QVERIFY(m_server.waitFor([] { return !Vornelle::instance()->isSignedIn(); }));
        QCOMPARE(Vornelle::accessToken(), QString());
        // The verdict is not a lost connection: the service's close that
        // follows reports nothing more, and a new sign-in is not undone.
        m_server.closeConnections(kPush);
        QVERIFY(m_server.waitForConnectionCount(kPush, 0));
        QTRY_VERIFY(!Vornelle::instance()->webFunction()->isRunning());
        QVERIFY(signIn(m_token));
        QTest::qWait(50);
        QVERIFY(Vornelle::instance()->isSignedIn());
    }

    void aLostChannelSignsOut()
    {
        QVERIFY(Vornelle::instance()->isSignedIn());
        SignalLog log;
        log.record(Vornelle::instance()->webFunction(), &CWebFunction::sig_wsStaus, QStringLiteral("sig_wsStaus"));
        m_server.dropConnections(kPush);
        QVERIFY(m_server.waitFor([] { return !Vornelle::instance()->isSignedIn(); }));
        QCOMPARE(Vornelle::accessToken(), QString());
        // In the interface's language, Chinese without a stored choice.
        QVERIFY(log.waitFor(QStringLiteral("sig_wsStaus")));
        QCOMPARE(log.arguments(QStringLiteral("sig_wsStaus")),
                 (QList<QVariantList> { { 10000, QStringLiteral("连接失败") } }));
    }

    // Quitting ends the streams through the shared clients (their bound is
    // the clients' own test) and is no lost connection.
    void releasingClientsKeepsTheUserSignedIn()
    {
        Vornelle *controller = Vornelle::instance();
        QVERIFY(signIn(m_token));
        controller->chatBot()->start(m_token, 1, QString());
        QVERIFY(m_server.waitForConnectionCount(kChat, 1));
        controller->releaseClients();
        QVERIFY(m_server.waitForConnectionCount(kPush, 0));
        QVERIFY(m_server.waitForConnectionCount(kChat, 0));
        QTest::qWait(50);
        QVERIFY(controller->isSignedIn());
        controller->releaseClients();
    }

    void shutdownReleasesTheClients()
    {
        Vornelle *controller = Vornelle::instance();
        controller->webFunction()->start(m_token);
        QVERIFY(m_server.waitForConnectionCount(kPush, 1));
        controller->shutdown();
        QVERIFY(!controller->webFunction()->isRunning());
        QVERIFY(m_server.waitForConnectionCount(kPush, 0));
        QTest::qWait(50);
        QVERIFY(controller->isSignedIn());
    }
};

// The speech output opens Qt's PulseAudio plugin at start-up, which can abort
// while the process tears down.
VORNELLE_TEST_MAIN_AUDIO(QApplication, TestVornelleClients)
#include "tst_vornelleclients.moc"
