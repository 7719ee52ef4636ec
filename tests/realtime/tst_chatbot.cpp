#include "chatbot.h"
#include "chatbothandler.h"
#include "signallog.h"
#include "standinwsreply.h"
#include "streamingfixture.h"
#include "testmain.h"

#include <QtTest>

namespace {

const QString kChat = QString::fromLatin1(ChatBot::kPath);

// Builds one CHAT reply. A null conversation leaves the conversationId key out, while an empty but
// non-null one sends the key with an empty value; the tests need both forms.
QByteArray chatPiece(const QString &message, const QString &type, const QString &conversation = QString())
{
    QJsonObject result { { "message", message }, { "type", type } };
    if (!conversation.isNull())
        result.insert(QStringLiteral("conversationId"), conversation);
    return StandinWsReply::result(QStringLiteral("CHAT"), result);
}

} // namespace

class TestChatBot : public QObject
{
    Q_OBJECT

private:
    StreamingFixture m_fixture;

    // A client with a log attached before any start, so that no signal is missed. The client is
    // declared first and therefore outlives the log.
    struct Chat
    {
        Chat()
        {
            client.init();
            log.record(&client, &ChatBot::connected, QStringLiteral("connected"));
            log.record(&client, &ChatBot::disconnected, QStringLiteral("disconnected"));
            log.record(&client, &ChatBot::receiveText, QStringLiteral("receiveText"));
            log.record(&client, &ChatBot::newConnect, QStringLiteral("newConnect"));
            log.record(&client, &ChatBot::showMessage, QStringLiteral("showMessage"));
            log.record(&client, &ChatBot::reconnect, QStringLiteral("reconnect"));
        }

        ChatBot client;
        SignalLog log;
    };

    bool started(Chat &chat, int templateId = 3, const QString &conversation = QString())
    {
        chat.client.start(m_fixture.token, templateId, conversation);
        // Asks for one more connected than the log already holds, so that a second start on the
        // same Chat is not satisfied by the first connection.
        return chat.log.waitFor(QStringLiteral("connected"), chat.log.count(QStringLiteral("connected")) + 1)
            && m_fixture.waitForType(kChat, QStringLiteral("START"),
                                     m_fixture.types(kChat).count(QStringLiteral("START")));
    }

    // A final answer the client handles after everything pushed before it.
    bool fence(Chat &chat)
    {
        m_fixture.server.push(
            kChat, StandinWsReply::result(QStringLiteral("CHAT"), { { "message", "fence" }, { "type", "FIN" } }));
        // Once the fence is the last piece, whatever has not reached the log was dropped and is
        // not merely late. A fence still last from an earlier call would satisfy this at once, so
        // other pieces must come between two calls on one Chat.
        return chat.log.waitUntil([&] {
            const QList<QVariantList> pieces = chat.log.arguments(QStringLiteral("receiveText"));
            return !pieces.isEmpty() && pieces.last() == QVariantList { 1, "fence" };
        });
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.start()); }

    // Qt Test runs this after every test and every data row, also after a failed one, so a row
    // that returns early cannot pass its settings on.
    void cleanup()
    {
        m_fixture.server.clearWsScripts();
        m_fixture.server.refuseWebSocket(kChat, false);
        SystemConfig::instance()->setCustomHost(m_fixture.server.hostAndPort());
        // The connections must be gone before the messages are cleared; one still closing could
        // otherwise add to the list the next test reads.
        QVERIFY(m_fixture.server.waitForConnectionCount(kChat, 0));
        m_fixture.server.clearWsMessages();
    }

    void startMessage_data()
    {
        QTest::addColumn<QString>("conversation");
        QTest::addColumn<int>("language");
        QTest::addColumn<QByteArray>("text");
        // The payload is compared byte for byte, so the spelling and order of the keys count. A
        // new chat must leave conversationId out altogether and not send it empty.
        QTest::newRow("new chat") << QString() << 0
                                  << QByteArray("{\"systemLanguaue\":\"en_us\",\"templateId\":5,\"type\":\"START\"}");
        QTest::newRow("saved chat, Chinese interface")
            << "abc" << 1
            << QByteArray(
                   "{\"conversationId\":\"abc\",\"systemLanguaue\":\"zh_cn\",\"templateId\":5,\"type\":\"START\"}");
    }

    void startMessage()
    {
        QFETCH(QString, conversation);
        QFETCH(int, language);
        QFETCH(QByteArray, text);
        // The language is shared state and START carries it, so it is set before the start and put
        // back to 0 once START has gone out.
        SessionState::setLanguage(language);
        Chat chat;
        QVERIFY(started(chat, 5, conversation));
        SessionState::setLanguage(0);
        QCOMPARE(m_fixture.payloads(kChat, QStringLiteral("START")), QList<QByteArray> { text });
        // A heartbeat opens the connection, ahead of START.
        QCOMPARE(m_fixture.types(kChat).first(), QStringLiteral("HEARTBEAT"));
        chat.client.stop();
    }

    void everyStartAnnouncesItsConnection()
    {
        Chat chat;
        // The template id before any start is 1; each start replaces it.
        QCOMPARE(chat.client.templateId(), 1);
        QVERIFY(started(chat, 4, QStringLiteral("saved-1")));
        QCOMPARE(chat.log.count(QStringLiteral("newConnect")), 1);
        QCOMPARE(chat.client.templateId(), 4);
        chat.client.stop();

        // The same client can be started again after a stop, and the new connection gets its own
        // announcement.
        QVERIFY(started(chat, 6));
        QCOMPARE(chat.log.count(QStringLiteral("newConnect")), 2);
        QCOMPARE(chat.client.templateId(), 6);
        chat.client.stop();
    }

    // Closed and opened again before the first announcement was handled:
    // only the connection that is open now is announced.
    void aStoppedStartIsNotAnnounced()
    {
        Chat chat;
        chat.client.start(m_fixture.token, 4, QString());
        QThread::msleep(100); // the worker opens and announces; the owner handles nothing yet
        chat.client.stop();
        QVERIFY(started(chat, 6));
        // Delivers an announcement that may still be queued from the stopped start; without this
        // the count could be right only because it was read too soon.
        QCoreApplication::processEvents();
        QCOMPARE(chat.log.count(QStringLiteral("newConnect")), 1);
        chat.client.stop();
    }

    void answersStreamInAndTheConversationIdIsKept()
    {
        Chat chat;
        QVERIFY(started(chat, 3));
        // The service named the new conversation in its START.
        QTRY_VERIFY(chat.client.conversationId().startsWith(QStringLiteral("chat-")));
        const QString conversation = chat.client.conversationId();

        chat.client.sendText(QStringLiteral("Hello, bot"));
        QVERIFY(chat.log.waitUntil([&] {
            const QList<QVariantList> pieces = chat.log.arguments(QStringLiteral("receiveText"));
            // The first argument of receiveText is 1 for the final piece and 0 for a partial one,
            // so this waits until the answer is complete.
            return !pieces.isEmpty() && pieces.last().value(0).toInt() == 1;
        }));
        QCOMPARE(m_fixture.payloads(kChat, QStringLiteral("RESULT")),
                 QList<QByteArray> { "{\"message\":\"Hello, bot\",\"type\":\"RESULT\"}" });
        const QString answer = ChatBotHandler::answerText(QStringLiteral("Hello, bot"), 3, 1);
        QString streamed;
        const QList<QVariantList> pieces = chat.log.arguments(QStringLiteral("receiveText"));
        // Partial pieces carry only new text, the final one repeats the whole answer. An answer
        // "abcd" could arrive as 0 "ab", 0 "cd" and 1 "abcd", so the pieces before the last must
        // add up to the last.
        for (int i = 0; i + 1 < pieces.size(); ++i) {
            QCOMPARE(pieces.at(i).value(0).toInt(), 0);
            streamed += pieces.at(i).value(1).toString();
        }
        QCOMPARE(streamed, answer);
        QCOMPARE(pieces.last(), QVariantList({ 1, answer }));

        // A newer id replaces the stored one; a message without one keeps it.
        m_fixture.server.push(kChat, chatPiece(QStringLiteral("a"), QStringLiteral("MID"), QStringLiteral("renamed")));
        m_fixture.server.push(kChat, chatPiece(QStringLiteral("b"), QStringLiteral("FIN"), QString()));
        // Here the key is present but empty, which must count as no id and leave "renamed" in
        // place.
        m_fixture.server.push(kChat, chatPiece(QStringLiteral("c"), QStringLiteral("FIN"), QStringLiteral("")));
        QVERIFY(fence(chat));
        // Makes sure the id really changed; the comparison below would prove nothing if the
        // service had chosen this name itself.
        QVERIFY(conversation != QLatin1String("renamed"));
        QCOMPARE(chat.client.conversationId(), QStringLiteral("renamed"));
        chat.client.stop();
        // The ids outlive the connection: the chat is saved under them afterwards.
        QCOMPARE(chat.client.conversationId(), QStringLiteral("renamed"));
        QCOMPARE(chat.client.templateId(), 3);
    }

    void onlyPartialAndFinalPiecesReachTheWindow()
    {
        Chat chat;
        QVERIFY(started(chat));
        m_fixture.server.push(kChat, chatPiece(QStringLiteral("kept"), QStringLiteral("MID")));
        m_fixture.server.push(kChat, chatPiece(QStringLiteral("dropped"), QStringLiteral("DONE")));
        // The result is plain text where an object is expected, so there is no type to go by and
        // the message is dropped.
        m_fixture.server.push(kChat, StandinWsReply::data({ { "status", "CHAT" }, { "result", "dropped" } }));
        m_fixture.server.push(kChat, QByteArray("not JSON"));
        // The fence also shows that the connection survives a message that cannot be read.
        QVERIFY(fence(chat));
        QCOMPARE(chat.log.arguments(QStringLiteral("receiveText")),
                 QList<QVariantList>({ { 0, "kept" }, { 1, "fence" } }));
        chat.client.stop();
    }

    void everyFailureIsAMessage_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("msg");
        // The code makes no difference here: each row expects the text alone as a message, and an
        // empty text expects none.
        QTest::newRow("points used up") << 30001 << "Your points are used up";
        QTest::newRow("signed in elsewhere") << 20011 << "Signed in elsewhere";
        QTest::newRow("any other") << 500 << "busy";
        QTest::newRow("no text") << 30001 << "";
    }

    void everyFailureIsAMessage()
    {
        QFETCH(int, code);
        QFETCH(QString, msg);
        Chat chat;
        QVERIFY(started(chat));
        m_fixture.server.push(kChat, StandinWsReply::failure(code, msg));
        // The fence travels over the same connection, so a reported failure must not have closed
        // it.
        QVERIFY(fence(chat));
        QCOMPARE(chat.log.arguments(QStringLiteral("showMessage")),
                 msg.isEmpty() ? QList<QVariantList>() : QList<QVariantList> { { msg } });
        chat.client.stop();
    }

    void textBeforeTheConnectionIsLost()
    {
        m_fixture.server.refuseWebSocket(kChat, true);
        Chat chat;
        chat.client.start(m_fixture.token, 3, QString());
        // Sent while there is no connection. The refusal guarantees that none comes up in time to
        // carry the text.
        chat.client.sendText(QStringLiteral("too early"));
        QVERIFY(chat.log.waitFor(QStringLiteral("disconnected")));
        m_fixture.server.refuseWebSocket(kChat, false);
        QVERIFY(started(chat));
        QVERIFY(fence(chat));
        // A text that had been queued would go out with the second connection; it must be lost and
        // not turn up late in another chat.
        QVERIFY(m_fixture.payloads(kChat, QStringLiteral("RESULT")).isEmpty());
        chat.client.stop();
    }

    void brokenLinkAsksForReconnect_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("reconnect");
        // The flag tells whether the client has to ask for a reconnect. disconnected is expected
        // in all four rows.
        QTest::newRow("network drops the connection") << "drop" << true;
        QTest::newRow("service closes the connection") << "close" << false;
        // The service refuses and then closes the connection, which Qt reports as
        // a closed remote host after the refusal.
        QTest::newRow("upgrade refused") << "refused" << true;
        QTest::newRow("nothing listening") << "closed port" << false;
    }

    void brokenLinkAsksForReconnect()
    {
        QFETCH(QString, how);
        QFETCH(bool, reconnect);
        Chat chat;
        if (how == QLatin1String("refused"))
            m_fixture.server.refuseWebSocket(kChat, true);
        // Nothing is expected to listen on this local port, so the attempt fails before any
        // upgrade. cleanup() sets the host back.
        if (how == QLatin1String("closed port"))
            SystemConfig::instance()->setCustomHost(QStringLiteral("127.0.0.1:1"));
        chat.client.start(m_fixture.token, 3, QString());
        if (how == QLatin1String("drop") || how == QLatin1String("close")) {
            QVERIFY(chat.log.waitFor(QStringLiteral("connected")));
            // Connected for the client is open for the service.
            QCOMPARE(m_fixture.server.connectionCount(kChat), 1);
            if (how == QLatin1String("drop"))
                m_fixture.server.dropConnections(kChat);
            else
                m_fixture.server.closeConnections(kChat);
        }
        QVERIFY(chat.log.waitFor(QStringLiteral("disconnected")));
        // No stop() is called here: after a break the client's thread has to end by itself.
        QTRY_VERIFY(!chat.client.isRunning());
        // Gives a late reconnect time to arrive, without which the rows that expect none could
        // pass too early.
        QTest::qWait(30);
        // One break may be reported more than once.
        QCOMPARE(chat.log.count(QStringLiteral("reconnect")) > 0, reconnect);
    }
};

VORNELLE_TEST_MAIN_CORE(TestChatBot)
#include "tst_chatbot.moc"
