#include "apicatalogue.h"
#include "apitestfixture.h"
#include "rechargebussiness.h"
#include "recorddump.h"
#include "servicerequest.h"
#include "sessionstate.h"
#include "settinginterfacebussiness.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "testmain.h"

#include <QTranslator>
#include <QtTest>

using RecordDump::call;

namespace {

SettingInterfaceBussiness *layer()
{
    return SettingInterfaceBussiness::instance();
}

// The -1 defaults tell a page that never arrived from a real empty one, which has 0 pages and a
// total of 0. Members are filled by position in initTestCase, so their order must match the
// signal's arguments.
struct TeamPage
{
    int pages = -1;
    int total = -1;
    int current = -1;
    QVector<struc_teamInfo> members;
};

// A recharge page as the recharge dialog builds it: it takes an order only
// when the order names its own kind and page type.
class RechargePage : public QObject
{
public:
    RechargePage(int kind, int pageType)
        : m_kind(kind)
        , m_pageType(pageType)
    {
        // Passing the page as context ends the connection when the page is destroyed, so local
        // pages in a test are safe to drop. It also makes the lambda run on the page's own thread,
        // although orders are handled on the payment thread; results therefore show up once the
        // event loop runs.
        QObject::connect(reChargeBussiness::instance(), &reChargeBussiness::sigChargeCode, this,
                         [this](bool ret, const strc_orederInfo &order, const QString &str) {
                             // A page of kind 0 takes any order of kind 0 and ignores the page
                             // type. Another page needs a non-zero kind and its own page type: an
                             // order with kind 1 and page type 2 fits RechargePage(1, 2) but not
                             // RechargePage(1, 1).
                             const bool mine
                                 = m_kind == 0 ? order.kind == 0 : order.kind != 0 && order.pageType == m_pageType;
                             if (ret && mine)
                                 taken << order;
                             else if (!ret && m_kind != 0 && !str.isEmpty())
                                 toasts << str;
                         });
    }

    QList<strc_orederInfo> taken;
    QStringList toasts;

private:
    int m_kind;
    int m_pageType;
};

// Fields not named here keep their defaults.
strc_rechargeInfo order(int id, int platform, int kind, int pageType)
{
    strc_rechargeInfo info;
    info.id = id;
    info.payPlatformType = platform;
    info.kind = kind;
    info.pageType = pageType;
    return info;
}

} // namespace

// The layer against the stand-in's own data: paging, edits that later lists
// show, payment routing, the package caches and the order of replies.
class TestApiService : public QObject
{
    Q_OBJECT

private:
    ApiTestFixture m_fixture;
    // Filled by the connection made in initTestCase and emptied by fetchTeam.
    QList<TeamPage> m_teamPages;

    TeamPage fetchTeam(int page, int pageSize, const QString &search = QString())
    {
        // Cleared before the request goes out, so that a page left from an earlier call is not
        // taken for the answer.
        m_teamPages.clear();
        layer()->getTeamRecordReq(page, pageSize, search);
        // After 5000 ms without a reply the default page goes back; its -1 values fail the
        // caller's comparison instead of hanging the test.
        if (!QTest::qWaitFor([this] { return !m_teamPages.isEmpty(); }, 5000))
            return {};
        return m_teamPages.takeFirst();
    }

    // The last outcome that sig_common_replay carried.
    QString commonOutcome() const
    {
        // The list is held in a local so that both iterators belong to the same copy. The search
        // runs from the newest entry back, and an empty result means nothing has come yet, which
        // lets QTRY_COMPARE poll this method.
        const QList<ApiRecorder::Emission> emitted = m_fixture.recorder().emitted();
        for (auto it = emitted.crbegin(); it != emitted.crend(); ++it) {
            if (it->call.startsWith(QLatin1String("sig_common_replay")))
                return it->call;
        }
        return QString();
    }

    QVector<strc_MyVoice> ownVoices()
    {
        QVector<strc_MyVoice> voices;
        // A separate flag is needed because an empty list is a valid answer.
        bool done = false;
        // The lambda holds references to this method's locals, so the connection has to be cut
        // before returning, also after a timeout.
        const auto connection = connect(layer(), &SettingInterfaceBussiness::sig_myVoiceListReplay, this,
                                        [&](bool, int, strc_PageInfo, const QVector<strc_MyVoice> &list) {
                                            voices = list;
                                            done = true;
                                        });
        // Fifty rows are enough to get the 12 or 13 voices of these tests on one page.
        layer()->getVoiceListReq(1, 50);
        const bool answered = QTest::qWaitFor([&] { return done; }, 5000);
        disconnect(connection);
        if (!answered)
            qWarning("no own-voice list arrived");
        // Wipes the recorder so that the next commonOutcome() cannot pick up an older edit. An
        // outcome therefore has to be checked before this method is called again.
        m_fixture.recorder().clear();
        return voices;
    }

private slots:
    void initTestCase()
    {
        // Must come before any signal crosses threads, or its arguments could not be copied into a
        // queued call.
        SettingInterfaceBussiness::registerMetaTypes();
        QVERIFY(m_fixture.setUp());
        m_fixture.connect();
        // Made once for the whole run. The slot runs on the test's thread, so m_teamPages needs no
        // lock.
        connect(layer(), &SettingInterfaceBussiness::sig_searchTeam_replay, this,
                [this](int pages, int total, int current, const QVector<struc_teamInfo> &members) {
                    m_teamPages.append({ pages, total, current, members });
                });
    }

    void init() { m_fixture.reset(); }
    void cleanup() { m_fixture.settle(); }

    void teamPaging_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first");
        // 23 members at 10 a page make 3 pages, the last with 3 rows starting at member21.
        QTest::newRow("first page") << 1 << 10 << QString() << 3 << 23 << 10 << "member01@example.com";
        QTest::newRow("last page, short") << 3 << 10 << QString() << 3 << 23 << 3 << "member21@example.com";
        // Past the end the page count and total stay the same and the requested page number is
        // echoed; just the rows are missing.
        QTest::newRow("beyond the last page") << 4 << 10 << QString() << 3 << 23 << 0 << QString();
        QTest::newRow("one page holds all") << 1 << 50 << QString() << 1 << 23 << 23 << "member01@example.com";
        // "member2" finds member20 to member23. It does not find member02, where a zero stands
        // between.
        QTest::newRow("search") << 1 << 10 << "member2" << 1 << 4 << 4 << "member20@example.com";
        // No match means 0 pages, not one empty page.
        QTest::newRow("search finds nobody") << 1 << 10 << "nobody" << 0 << 0 << 0 << QString();
    }

    void teamPaging()
    {
        QFETCH(int, page);
        QFETCH(int, pageSize);
        QFETCH(QString, search);
        const TeamPage result = fetchTeam(page, pageSize, search);
        QTEST(result.pages, "pages");
        QTEST(result.total, "total");
        QCOMPARE(result.current, page);
        // The cast gives the value the column's type, since QTEST compares values of one type.
        QTEST(int(result.members.size()), "rows");
        QTEST(result.members.isEmpty() ? QString() : result.members.first().userName, "first");
    }

    // Member ids lie beyond 32 bits and go back to the service whole.
    void removeMemberWithLargeId()
    {
        const TeamPage before = fetchTeam(1, 10);
        QVERIFY(!before.members.isEmpty());
        const qint64 id = before.members.first().userId;
        QCOMPARE(id, 8800000000001LL);

        m_fixture.recorder().clear();
        layer()->removeTeamReq(id);
        QTRY_COMPARE(commonOutcome(), common(3, true, QString()));
        // Comparing the whole body shows that the id is written as plain digits, neither cut to 32
        // bits nor turned into an exponent.
        QCOMPARE(m_fixture.server().requests(QStringLiteral("/api/teams/removeUser")).last().body,
                 QByteArray(R"({"userId":8800000000001})"));
        QCOMPARE(fetchTeam(1, 10).total, before.total - 1);

        // Without this the success of the first removal would still be the newest outcome while
        // the second is under way.
        m_fixture.recorder().clear();
        layer()->removeTeamReq(id);
        QTRY_COMPARE(commonOutcome(), common(3, false, QStringLiteral("The member does not exist")));
    }

    void inviteThenListShowsTheMember()
    {
        layer()->inviteUserJoinReq(QStringLiteral("new.friend@example.com"));
        // There is no wait here, unlike after removeTeamReq: the outcome must have been signalled
        // before the call returns.
        QCOMPARE(commonOutcome(), common(1, true, QStringLiteral("invite Success")));
        // The search leaves the new member as the single row, wherever it would stand in the full
        // list.
        const TeamPage page = fetchTeam(1, 10, QStringLiteral("new.friend"));
        QCOMPARE(page.members.size(), 1);
        QCOMPARE(page.members.first().statusName, QStringLiteral("Invited"));

        // An empty name is answered with a failure and a text, not silently dropped.
        layer()->inviteUserJoinReq(QString());
        QCOMPARE(commonOutcome(), common(1, false, QStringLiteral("Please enter the user to invite")));
    }

    void ownVoiceLifecycle()
    {
        const QVector<strc_MyVoice> before = ownVoices();
        QCOMPARE(before.size(), 12);

        layer()->addVoiceReq(2003, QStringLiteral("Narrator"));
        // The first argument of common() tells the actions apart: these tests expect 11 for adding
        // a voice, 12 for editing and 14 for deleting, next to 1 for an invitation and 3 for a
        // removal.
        QCOMPARE(commonOutcome(), common(11, true, QStringLiteral("add Success")));
        QVector<strc_MyVoice> voices = ownVoices();
        QCOMPARE(voices.size(), 13);
        // A new voice is listed first, which is how the test gets at the id the service gave it.
        QCOMPARE(voices.first().voiceName, QStringLiteral("Narrator"));
        const int id = voices.first().voiceId;

        layer()->editMyVoice(id, QStringLiteral("Renamed"), QStringLiteral("for the podcast"));
        QCOMPARE(commonOutcome(), common(12, true, QStringLiteral("edit Success")));
        voices = ownVoices();
        QCOMPARE(voices.first().voiceName, QStringLiteral("Renamed"));
        QCOMPARE(voices.first().description, QStringLiteral("for the podcast"));

        // The refused edit uses an id that exists, so the empty name is the sole reason for the
        // failure.
        layer()->editMyVoice(id, QString(), QString());
        QCOMPARE(commonOutcome(), common(12, false, QStringLiteral("Please enter a voice name")));

        layer()->delVoiceReq(id);
        QCOMPARE(commonOutcome(), common(14, true, QStringLiteral("delete voice Success")));
        // Deleting the same id again must fail, and the count has to end where it began, at 12.
        layer()->delVoiceReq(id);
        QCOMPARE(commonOutcome(), common(14, false, QStringLiteral("The voice does not exist")));
        QCOMPARE(ownVoices().size(), 12);
    }

    void libraryFilterNarrowsTheList()
    {
        QVector<strc_SoundLib> voices;
        strc_PageInfo page;
        const auto connection = connect(layer(), &SettingInterfaceBussiness::sig_soundLibReplay, this,
                                        [&](bool, int, strc_PageInfo info, const QVector<strc_SoundLib> &list) {
                                            page = info;
                                            voices = list;
                                        });
        // Both fields are set, so a voice that matches just one of them must not appear.
        strc_SoundType filter;
        filter.gender = 2;
        filter.language = 3;
        layer()->getSoundLIbReq(1, 50, filter);
        QTRY_VERIFY(!voices.isEmpty());
        // The total counts the filtered voices, not the whole library. It equals the number of
        // rows because the matches fit on one page of 50.
        QCOMPARE(page.total, voices.size());
        for (const strc_SoundLib &voice : voices) {
            QCOMPARE(voice.gender, 2);
            QCOMPARE(voice.language, 3);
        }
        disconnect(connection);
    }

    // Every page hears every order; only the page that asked takes it.
    void paymentOrdersReachTheirPage()
    {
        // The pages have to exist before the first order goes out, because a signal is not
        // repeated for later listeners.
        RechargePage vip(1, 1);
        RechargePage svip(1, 2);
        RechargePage points(0, 0);
        reChargeBussiness *orders = reChargeBussiness::instance();
        orders->createRechargeUrl(order(23, 2, 1, 2)); // an SVIP price entry
        orders->createRechargeUrl(order(102, 3, 0, 0)); // a point bundle
        orders->createRechargeUrl(order(999, 2, 1, 2)); // unknown: refused
        // Two orders taken and one refusal make 3. The refusal is counted on svip alone; vip was
        // connected earlier, so its own toast is already in place by then.
        QTRY_COMPARE(vip.taken.size() + svip.taken.size() + points.taken.size() + svip.toasts.size(), 3);

        QCOMPARE(vip.taken.size(), 0);
        QCOMPARE(svip.taken.size(), 1);
        QCOMPARE(svip.taken.first().id, 23);
        QCOMPARE(svip.taken.first().pageType, 2);
        // A PNG file starts with the byte 0x89 and the letters PNG, so this shows that the text
        // decodes to an image.
        QVERIFY(QByteArray::fromBase64(svip.taken.first().base64Image.toLatin1()).startsWith("\x89PNG"));
        // The order string closes the address, which ties the link to this very order.
        QVERIFY(svip.taken.first().checkoutUrl.endsWith(svip.taken.first().orderStr));
        QCOMPARE(points.taken.size(), 1);
        QCOMPARE(points.taken.first().id, 102);
        QCOMPARE(points.taken.first().payPlatformType, 3);
        // A refusal carries the default order, so no page takes an image from it.
        QCOMPARE(svip.toasts, QStringList { QStringLiteral("The product does not exist") });
        QCOMPARE(vip.toasts, QStringList { QStringLiteral("The product does not exist") });
        QVERIFY(points.toasts.isEmpty());
    }

    // Each language keeps the first list it received, an empty one aside.
    void packageCachesKeepTheFirstList()
    {
        const QString path = QStringLiteral("/api/config/getPackageConfig/group");
        // Returns true once something has been delivered. The recorder is cleared first, or an
        // earlier delivery would end the wait at once.
        const auto fetch = [this] {
            m_fixture.recorder().clear();
            layer()->getPackageInfo();
            return QTest::qWaitFor([this] { return !m_fixture.recorder().delivered().isEmpty(); }, 5000);
        };
        // The test relies on an empty start: a list loaded earlier in this process would count as
        // the first one.
        QVERIFY(layer()->packageCache(QStringLiteral("zh_cn")).isEmpty());

        // Language 1 fills the "zh_cn" cache and language 0 the "en_us" one.
        SessionState::setLanguage(1);
        QVERIFY(fetch());
        const QList<strc_packpageInfo> chinese = layer()->packageCache(QStringLiteral("zh_cn"));
        QCOMPARE(chinese.size(), 10);
        QCOMPARE(chinese.at(2).name, QString::fromUtf8("VIP会员"));
        // This one-package reply answers the second fetch. The cache still holds 10 entries
        // afterwards, so the later list was ignored.
        m_fixture.server().scriptReply(path,
                                       StandinReply::json(QJsonArray { QJsonObject {
                                           { "packageType", 1 },
                                           { "name", "Other" },
                                           { "priceList", QJsonArray { QJsonObject { { "id", 1 } } } } } }));
        QVERIFY(fetch());
        QCOMPARE(layer()->packageCache(QStringLiteral("zh_cn")).size(), 10);

        SessionState::setLanguage(0);
        m_fixture.server().scriptReply(path, StandinReply::json(QJsonArray()));
        QVERIFY(fetch());
        QVERIFY(layer()->packageCache(QStringLiteral("en_us")).isEmpty());
        QVERIFY(fetch());
        const QList<strc_packpageInfo> english = layer()->packageCache(QStringLiteral("en_us"));
        QCOMPARE(english.size(), 10);
        QCOMPARE(english.at(2).name, QStringLiteral("VIP"));
        QCOMPARE(english.last().count3, 2);
        // Loading the English list has left the Chinese one as it was.
        QCOMPARE(layer()->packageCache(QStringLiteral("zh_cn")).at(2).name, QString::fromUtf8("VIP会员"));
    }

    void globalConfigurationStoresTheRechargeAddress()
    {
        QList<strc_globalInfo> infos;
        const auto connection = connect(layer(), &SettingInterfaceBussiness::sig_global_replay, this,
                                        [&infos](const strc_globalInfo &info) { infos << info; });
        layer()->getGlobalInfo();
        QTRY_COMPARE(infos.size(), 1);
        QCOMPARE(infos.first().appWinVersion, QStringLiteral("1.0.9"));
        // The address is stored by the time the signal arrives here, so a listener may read it at
        // once.
        QCOMPARE(SystemConfig::instance()->getRechargeUrl(),
                 m_fixture.server().baseUrl() + QStringLiteral("/web/recharge"));

        // This configuration names no recharge address. The stored one must then be emptied, as
        // keeping it would leave the application with an address the service no longer gives.
        m_fixture.server().scriptReply(QStringLiteral("/api/config/getGlobalConfig"),
                                       StandinReply::json(QJsonObject { { "appWinVersion", "1.2.0" } }));
        layer()->getGlobalInfo();
        QTRY_COMPARE(infos.size(), 2);
        QCOMPARE(infos.last().appWinVersion, QStringLiteral("1.2.0"));
        QCOMPARE(SystemConfig::instance()->getRechargeUrl(), QString());
        disconnect(connection);
    }

    void claimingATaskShowsInTheNextList()
    {
        QList<QList<strc_userTask>> lists;
        QList<bool> newTask;
        const auto connection = connect(layer(), &SettingInterfaceBussiness::sig_userTaskReplay, this,
                                        [&](bool, bool fresh, const QList<strc_userTask> &tasks, const QString &) {
                                            lists << tasks;
                                            newTask << fresh;
                                        });
        layer()->reqCompleteTask(1);
        // No outcome is awaited for the claim itself. The test waits until the server has seen the
        // request and the workers are idle, so that the list is asked for after the claim is done.
        QVERIFY(m_fixture.server().waitForRequest(QStringLiteral("/api/account/finishUserTask")));
        QTRY_VERIFY(ApiTestFixture::workersIdle());
        layer()->getUserTask();
        QTRY_COMPARE(lists.size(), 1);
        QCOMPARE(lists.first().first().taskId, 1);
        QCOMPARE(lists.first().first().taskStatus, QStringLiteral("RECEIVED"));
        QCOMPARE(newTask.first(), true); // the first-interpretation task is still open
        disconnect(connection);
    }

    // Requests queued while one waits start at once; each reply is handled when it arrives.
    void laterRequestMayAnswerFirst()
    {
        // The fee request goes out first but its reply is held back, so the task list overtakes
        // it. A layer that handled one request at a time would signal in the opposite order.
        m_fixture.server().scriptReply(QStringLiteral("/api/config/pointCostList"),
                                       StandinReply::json(QJsonArray()).delayed(400));
        layer()->getFeeInfo();
        layer()->getUserTask();
        QTRY_COMPARE(m_fixture.recorder().emitted().size(), 2);
        const QList<ApiRecorder::Emission> emitted = m_fixture.recorder().emitted();
        QVERIFY(emitted.at(0).call.startsWith(QLatin1String("sig_userTaskReplay(true")));
        // The scripted empty list counts as a success with no rows.
        QCOMPARE(emitted.at(1).call, call("sig_fee_infoList", true, QList<QString>()));
        // Both signals leave on the layer's HTTP thread, whatever order the replies come in.
        QCOMPARE(emitted.at(0).thread, kHttpThread);
        QCOMPARE(emitted.at(1).thread, kHttpThread);
    }

    // The layer holds no lock while it signals: a slot may start the next request.
    void slotMayStartAnotherRequest()
    {
        // Limits the slot to one extra request, even if further outcomes of type 18 arrive.
        bool started = false;
        // The direct connection runs the slot inside the emit, on the emitting thread. A lock held
        // there would block the nested request; a queued slot would run later and prove nothing.
        const auto connection = connect(
            layer(), &SettingInterfaceBussiness::sig_common_replay, this,
            [&](int type, bool ok, const QString &) {
                if (type == 18 && ok && !started) {
                    started = true;
                    layer()->getTransHistoryList(10, 1, QString());
                }
            },
            Qt::DirectConnection);
        layer()->delTransHistory(701);
        disconnect(connection);
        // Read without waiting: both signals must be out when delTransHistory returns, the
        // deletion before the history it triggered.
        const QList<ApiRecorder::Emission> emitted = m_fixture.recorder().emitted();
        QCOMPARE(emitted.size(), 2);
        QCOMPARE(emitted.at(0).call, common(18, true, QStringLiteral("delete trans Success")));
        QVERIFY(emitted.at(1).call.startsWith(QLatin1String("sig_transHistoryReplay(true,200,{total=13;")));
    }

    // Texts of the layer go through the catalogue; the fixed ones stay as written.
    void failureTextsFollowTheCatalogue()
    {
        QTranslator chinese;
        // The folder comes from the environment. If the catalogue is not found there, the test
        // stops here instead of comparing untranslated text.
        QVERIFY(chinese.load(QStringLiteral("zh_Hans.qm"), qEnvironmentVariable("VORNELLE_BIN_DIR")));
        QCoreApplication::installTranslator(&chinese);
        // With no time allowed, all three requests fail, which brings out their failure texts
        // without a scripted error.
        ServiceRequest::setTimeout(0);
        layer()->delVoiceReq(501);
        layer()->inviteUserJoinReq(QStringLiteral("ann"));
        layer()->getUserTask();
        QTRY_COMPARE(m_fixture.recorder().emitted().size(), 3);
        // Removed once all three texts have been emitted, because a text is translated when the
        // layer builds it.
        QCoreApplication::removeTranslator(&chinese);
        const QList<ApiRecorder::Emission> emitted = m_fixture.recorder().emitted();
        // The voice text comes from the Chinese catalogue, while the invitation text and "System
        // Error" stay English with the same translator installed.
        QCOMPARE(emitted.at(0).call, common(14, false, QString::fromUtf8("删除声音超时")));
        QCOMPARE(emitted.at(1).call, common(1, false, QStringLiteral("invite user timeout")));
        QCOMPARE(emitted.at(2).call,
                 call("sig_userTaskReplay", false, false, QList<strc_userTask>(), QStringLiteral("System Error")));
    }

    void requestsCarryTheInterfaceLanguage()
    {
        SessionState::setLanguage(1);
        QStringList names;
        const auto connection = connect(layer(), &SettingInterfaceBussiness::sig_soundFilterReplay, this,
                                        [&](bool, int, const QString &, const QVector<strc_SoundFilter> &filters) {
                                            for (const strc_SoundFilter &filter : filters)
                                                names << filter.value;
                                        });
        layer()->getFilterListReq();
        // The header can be read right away, as the request has reached the server by the time the
        // call returns. The names come by signal and are waited for below.
        QCOMPARE(
            m_fixture.server().requests(QStringLiteral("/api/voice/library/getFilterList")).last().header("language"),
            QByteArray("zh_cn"));
        // The values of all filters are joined in the order received, so the first and last show
        // that the whole list is in Chinese order and text.
        QTRY_COMPARE(names.size(), 8);
        QCOMPARE(names.first(), QString::fromUtf8("温暖"));
        QCOMPARE(names.last(), QString::fromUtf8("韩语"));
        disconnect(connection);
    }
};

VORNELLE_TEST_MAIN_CORE(TestApiService)
#include "tst_apiservice.moc"
