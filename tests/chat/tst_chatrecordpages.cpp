#include "chatfixture.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QtTest>

// Every outcome of a stored-page request names the conversation and page it
// asked for, so that the chat can tell a late page from the one it awaits.
class TestChatRecordPages : public QObject
{
    Q_OBJECT

    ChatFixture f;

    static SettingInterfaceBussiness *api() { return SettingInterfaceBussiness::instance(); }

private slots:
    void initTestCase() { QVERIFY(f.start()); }
    void cleanupTestCase() { f.stop(); }

    void init()
    {
        f.server.clearScripts();
        // The "signed out" row empties the token, so it is set again before each row; without this
        // a row run after it would have none.
        SessionState::setAccessToken(f.token);
    }

    void outcomes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("rows");
        QTest::newRow("a page") << "" << true << 200 << 20;
        // chat-301 holds 55 messages, so at 20 to a page the third page has 55 - 40 = 15.
        QTest::newRow("the last page") << "last" << true << 200 << 15;
        QTest::newRow("refused") << "refused" << false << 400 << 0;
        QTest::newRow("unreadable") << "garbage" << false << 0 << 0;
        QTest::newRow("no token") << "signed out" << false << 0 << 0;
    }

    void outcomes()
    {
        QFETCH(QString, how);
        QFETCH(bool, ok);
        QFETCH(int, code);
        QFETCH(int, rows);
        QString conversation = QStringLiteral("chat-301");
        int pageNo = 1;
        if (how == QLatin1String("last"))
            pageNo = 3;
        else if (how == QLatin1String("refused"))
            conversation = QStringLiteral("nobody");
        else if (how == QLatin1String("garbage"))
            f.server.scriptReply(QStringLiteral("/api/chatbot/load"), StandinReply::raw("not json", 200, "text/plain"));
        else if (how == QLatin1String("signed out"))
            SessionState::setAccessToken(QString());

        // The spies are made before the call, since a spy records only what is emitted after it
        // exists.
        QSignalSpy tagged(api(), &SettingInterfaceBussiness::sig_chatRecordPageReplay);
        QSignalSpy plain(api(), &SettingInterfaceBussiness::sig_chatRecordReplay);
        QSignalSpy common(api(), &SettingInterfaceBussiness::sig_common_replay);
        api()->getChatRecord(20, pageNo, conversation);
        QTRY_COMPARE(tagged.count(), 1);
        const QList<QVariant> outcome = tagged.first();
        QCOMPARE(outcome.at(0).toString(), conversation);
        QCOMPARE(outcome.at(1).toInt(), pageNo);
        QCOMPARE(outcome.at(2).toBool(), ok);
        QCOMPARE(outcome.at(3).toInt(), code);
        QCOMPARE(outcome.at(5).value<QVector<strc_chatRecord>>().size(), rows);
        // The layer's own signals as before: the page, or the failure under 19.
        QCOMPARE(plain.count(), ok ? 1 : 0);
        const bool sent = how != QLatin1String("signed out");
        QCOMPARE(common.count(), !ok && sent ? 1 : 0);
        if (ok)
            QCOMPARE(outcome.at(4).value<strc_PageInfo>().current, pageNo);
    }
};

VORNELLE_TEST_MAIN_GUI(TestChatRecordPages)
#include "tst_chatrecordpages.moc"
