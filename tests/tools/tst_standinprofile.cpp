// The demo account as every route of the stand-in sees it, and what the
// stand-in keeps in its state folder across restarts.
#include "standinaccounts.h"
#include "standinchat.h"
#include "standinhistory.h"
#include "standinpayments.h"
#include "standinserver.h"
#include "standinstore.h"
#include "testmain.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QtTest>

#include <memory>

namespace {

// The constructor has the server accept this token, and post() and listen() present the same one,
// so both sides change together.
const QString kToken = QStringLiteral("profile-token");
// A day is 86,400,000 ms, held in 64 bits because the SVIP row multiplies it by 365, and
// 31,536,000,000 does not fit in 32.
constexpr qint64 kDayMs = 24 * 3600 * 1000LL;

// One running stand-in with a client for its routes and its push channel.
struct Service
{
    // An empty folder skips setStateDir() and leaves opened at true, so opened is false only when
    // a given folder was refused. The server is started even then, which the unreadable state test
    // relies on to post to it.
    explicit Service(const QString &stateDir = QString())
    {
        server.acceptToken(kToken);
        if (!stateDir.isEmpty())
            opened = server.setStateDir(stateDir, &error);
        started = server.start();
        // Messages are kept as parsed objects in order of arrival. Text that is not a JSON object
        // is still recorded, as an empty one.
        QObject::connect(&push, &QWebSocket::textMessageReceived, [this](const QString &text) {
            pushed.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
    }

    // Posts and blocks until the reply is finished, so tests read as plain steps. The wait's own
    // result is not looked at: a reply without a JSON object comes back as an empty object, and
    // the caller's comparison then fails.
    QJsonObject post(const QString &path, const QJsonObject &body = {})
    {
        QNetworkRequest request(QUrl(server.baseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        request.setRawHeader("access_token", kToken.toUtf8());
        QNetworkReply *reply = network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        server.waitFor([reply] { return reply->isFinished(); });
        const QByteArray bytes = reply->readAll();
        delete reply;
        return QJsonDocument::fromJson(bytes).object();
    }

    // Fetches an absolute address as a browser would, without the access_token header, and hands
    // back the raw body. The checkout page answers in plain text, so nothing is parsed here.
    QByteArray open(const QString &address)
    {
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(address)));
        server.waitFor([reply] { return reply->isFinished(); });
        const QByteArray bytes = reply->readAll();
        delete reply;
        return bytes;
    }

    // Asks the server afresh on each call, so two calls around an action give the state before and
    // after it.
    QJsonObject user() { return post(QStringLiteral("/api/setting/getUserInfo")).value("data").toObject(); }

    // The token travels in the query here, not in a header as in post(). Waiting on the server's
    // own count means that a record pushed after this returns has a connection to go to.
    bool listen()
    {
        push.open(QUrl(QStringLiteral("ws://%1/system-webserver?access_token=%2").arg(server.hostAndPort(), kToken)));
        return server.waitForConnectionCount(QStringLiteral("/system-webserver"), 1);
    }

    // The USERINFO records pushed so far.
    QList<QJsonObject> userRecords() const
    {
        // Other messages on the channel are passed over, and the result object is taken out of its
        // data envelope, so it can be compared field by field with user().
        QList<QJsonObject> records;
        for (const QJsonObject &message : pushed) {
            const QJsonObject data = message.value("data").toObject();
            if (data.value("status").toString() == QLatin1String("USERINFO"))
                records.append(data.value("result").toObject());
        }
        return records;
    }

    // Declared first and so destroyed last: the network manager and the push socket go away while
    // the server still exists.
    StandinServer server;
    QNetworkAccessManager network;
    QWebSocket push;
    QList<QJsonObject> pushed;
    bool opened = true;
    bool started = false;
    QString error;
};

// One field of every row of a list's first hundred.
QStringList column(Service &service, const QString &path, const char *field)
{
    // A row without the field, or with a value that is not a string, adds an empty string, so
    // positions in the list still match the rows.
    QStringList values;
    const QJsonObject page = service.post(path, { { "pageNo", 1 }, { "pageSize", 100 } }).value("data").toObject();
    for (const QJsonValue &row : page.value("records").toArray())
        values << row.toObject().value(QLatin1String(field)).toString();
    return values;
}

} // namespace

// Each test builds its own Service, so balances, tasks and ids do not carry over from one to the
// next. State is shared just where two services are given the same folder.
class TestStandinProfile : public QObject
{
    Q_OBJECT

private slots:
    void seededAccountIsTheOneAnnounced()
    {
        Service service;
        QVERIFY(service.started);
        const QJsonObject user = service.user();
        QCOMPARE(user.value("username").toString(), QString::fromLatin1(StandinAccounts::kDemoUser));
        QCOMPARE(user.value("mobileNumber").toString(), QString::fromLatin1(StandinAccounts::kDemoMobile));
        // The membership runs from today, whatever day the stand-in starts.
        const qint64 expires = qint64(user.value("userPackageVO").toObject().value("expireTime").toDouble());
        // Read after the reply has come, so an expiry counted from the earlier start cannot lie
        // beyond now plus the full span. The lower bound leaves one day of slack for the time in
        // between.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(expires > now + (StandinProfile::kSeedVipDays - 1) * kDayMs);
        QVERIFY(expires <= now + StandinProfile::kSeedVipDays * kDayMs);
    }

    // Each change of the account shows in the user information and in the
    // USERINFO record the push channel sends.
    void everyRouteChangesTheOneBalance_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("offer"); // task id or offer id
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("packageType");
        QTest::addColumn<int>("extraDays"); // beyond the seeded membership's end, or from today when the type changes
        // For claim the offer column is a task id, otherwise the id sent to the checkout. Points
        // and days are what the action adds: a claim of task 1 gives 50 points and leaves the
        // seeded type 2 package and its end alone.
        QTest::newRow("task claimed") << "claim" << 1 << 50.0 << 2 << 0;
        QTest::newRow("points bought") << "pay" << 102 << 3300.0 << 2 << 0;
        QTest::newRow("VIP extended") << "pay" << 22 << 0.0 << 2 << 30;
        QTest::newRow("SVIP from today") << "pay" << 32 << 0.0 << 3 << 365;
    }

    void everyRouteChangesTheOneBalance()
    {
        QFETCH(QString, action);
        QFETCH(int, offer);
        QFETCH(double, points);
        QFETCH(int, packageType);
        QFETCH(int, extraDays);
        Service service;
        QVERIFY(service.started);
        QVERIFY(service.listen());
        const QJsonObject before = service.user();
        // Taken before the action, because an extension is measured from the end the membership
        // had until then.
        const qint64 seededEnd = qint64(before.value("userPackageVO").toObject().value("expireTime").toDouble());
        if (action == QLatin1String("claim")) {
            QCOMPARE(service.post(QStringLiteral("/api/account/finishUserTask"), { { "taskId", offer } })
                         .value("code")
                         .toInt(),
                     200);
        } else {
            // Creating the session pays nothing yet: the order carries a checkoutUrl, and opening
            // that address is what completes the payment.
            const QJsonObject order = service
                                          .post(QStringLiteral("/api/pay/create-checkout-session"),
                                                { { "id", offer }, { "payPlatformType", 2 } })
                                          .value("data")
                                          .toObject();
            const QString checkout = order.value("checkoutUrl").toString();
            QVERIFY(service.open(checkout).startsWith("paid "));
            // A second visit pays nothing more.
            QVERIFY(service.open(checkout).startsWith("already paid "));
        }
        // The record comes over the web socket, separately from the HTTP reply, so it may still be
        // on its way when the action has returned.
        QVERIFY(service.server.waitFor([&] { return !service.userRecords().isEmpty(); }));

        const QJsonObject after = service.user();
        QCOMPARE(after.value("balance").toDouble(), StandinProfile::kSeedBalance + points);
        const QJsonObject package = after.value("userPackageVO").toObject();
        QCOMPARE(package.value("packageType").toInt(), packageType);
        const qint64 expires = qint64(package.value("expireTime").toDouble());
        // Extending type 2 adds to the old end, so 30 days means seededEnd + 2,592,000,000 ms. The
        // switch to type 3 starts over from now, and the minute of tolerance below covers the time
        // the test itself takes.
        const qint64 from = packageType == 2 ? seededEnd : QDateTime::currentMSecsSinceEpoch();
        QVERIFY(qAbs(expires - (from + extraDays * kDayMs)) < 60 * 1000);

        // One action gives one record. For a purchase this also shows that the second visit to the
        // checkout has announced nothing.
        QCOMPARE(service.userRecords().size(), 1);
        const QJsonObject record = service.userRecords().first();
        QCOMPARE(record.value("balance").toDouble(), after.value("balance").toDouble());
        QCOMPARE(record.value("userPackageVO").toObject(), package);
        QCOMPARE(record.value("userPackageVOList").toArray().first().toObject(), package);
    }

    void whatUsersMakeOutlivesARestart()
    {
        QTemporaryDir dir;
        QString chatConversation;
        QString nextConversation;
        {
            // The inner block destroys the first service before the second opens the same folder,
            // which is what makes this a restart.
            Service first(dir.path());
            QVERIFY2(first.opened, qPrintable(first.error));
            QVERIFY(first.started);
            first.post(QStringLiteral("/api/account/finishUserTask"), { { "taskId", 1 } });
            first.post(QStringLiteral("/api/voice/library/addVoice"),
                       { { "voiceLibId", 2000 }, { "voiceLibName", "Kept voice" } });
            // The request names the record by the bare number 701, while the history list shows it
            // as st-701.
            first.post(QStringLiteral("/api/translate/deletetTransHistory"), { { "idList", QJsonArray { 701 } } });
            const QString recorded = first.server.newId(QStringLiteral("st"));
            StandinHistory::addConversation(&first.server, recorded, 1);
            chatConversation = first.server.newId(QStringLiteral("chat"));
            // Stores one user message directly, without a chat connection, so exactly one message
            // must come back under this id later.
            StandinChat::of(first.server)->record(chatConversation, QStringLiteral("user"), QStringLiteral("Hello"));
            QCOMPARE(
                first
                    .post(QStringLiteral("/api/chatbot/saveConversation"),
                          { { "conversationId", chatConversation }, { "chatName", "Kept chat" }, { "templateId", 3 } })
                    .value("code")
                    .toInt(),
                200);
            // Worked out here because recorded ends with the block. From st-1 the part after the
            // dash is 1, so the restarted server is expected to hand out st-2.
            nextConversation = QStringLiteral("st-%1").arg(recorded.section(QLatin1Char('-'), 1).toInt() + 1);
        }

        Service second(dir.path());
        QVERIFY2(second.opened, qPrintable(second.error));
        QVERIFY(second.started);
        QCOMPARE(second.user().value("balance").toDouble(), StandinProfile::kSeedBalance + 50);
        const QJsonArray tasks = second.post(QStringLiteral("/api/account/getUserTask")).value("data").toArray();
        QCOMPARE(tasks.first().toObject().value("taskStatus").toString(), QStringLiteral("RECEIVED"));
        QCOMPARE(column(second, QStringLiteral("/api/voice/myVoice/getList"), "voiceName").first(),
                 QStringLiteral("Kept voice"));
        const QStringList history
            = column(second, QStringLiteral("/api/translate/getTransHistoryList"), "conversationId");
        QVERIFY(!history.contains(QStringLiteral("st-701")));
        QCOMPARE(history.first(), QStringLiteral("st-1"));
        // Ids go on counting, so a new record never takes an old one's name.
        QCOMPARE(second.server.newId(QStringLiteral("st")), nextConversation);
        const QVector<StandinChat::SavedChat> chats = StandinChat::of(second.server)->savedChats();
        QCOMPARE(chats.first().chatName, QStringLiteral("Kept chat"));
        QCOMPARE(StandinChat::of(second.server)->messages(chatConversation).size(), 1);
    }

    void unreadableStateStopsWithoutWritingOverIt()
    {
        QTemporaryDir dir;
        QFile broken(dir.filePath(QStringLiteral("voices.json")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // JSON cut off in the middle, so the file exists but cannot be parsed.
        broken.write("{\"voices\": [");
        broken.close();
        Service service(dir.path());
        QVERIFY(!service.opened);
        QVERIFY2(service.error.contains(broken.fileName()), qPrintable(service.error));
        // Nothing is written there afterwards either.
        service.post(QStringLiteral("/api/voice/library/addVoice"), { { "voiceLibId", 2000 } });
        // Reopened for reading after the post above, which would have added a voice to this very
        // file had the store been in use.
        QVERIFY(broken.open(QIODevice::ReadOnly));
        QCOMPARE(broken.readAll(), QByteArray("{\"voices\": ["));
        QVERIFY(!service.server.store().isOpen());
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here, after the declaration.
VORNELLE_TEST_MAIN_CORE(TestStandinProfile)
#include "tst_standinprofile.moc"
