#include "accountrequestcases.h"
#include "accountrequests.h"
#include "sessionstate.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "testmain.h"

#include <QSettings>
#include <QtTest>

using namespace AccountRequestCases;

// The account requests against two stand-in services: the one "Setting/host"
// names (only the server list goes there) and the one the user chose at
// sign-in (every other request).
class TestAccountRequests : public QObject
{
    Q_OBJECT

    static constexpr const char *kToken = "tok-account-1";

    StandinServer m_configured;
    StandinServer m_chosen;

    // Scripted replies and recorded requests both go, so that request counts start from zero in
    // each test.
    void clearServers()
    {
        for (StandinServer *server : { &m_configured, &m_chosen }) {
            server->clearScripts();
            server->clearRequests();
        }
    }

    // The helper gets both servers because the case decides where its request should arrive.
    StandinRequest sendOne(const RequestCase<AccountRequests> &request)
    {
        return AccountRequestCases::sendOne(AccountRequests::instance(), request, m_configured, m_chosen);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_configured.start());
        QVERIFY(m_chosen.start());
        const QString ini = TestEnvironment::configFolder() + QStringLiteral("/system.ini");
        {
            // The inner block matters: QSettings writes its pending values when it is destroyed,
            // and SystemConfig reads the file right after.
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Setting/host"), m_configured.baseUrl());
        }
        QVERIFY(SystemConfig::instance()->init(ini));
        SystemConfig::instance()->setCustomHost(m_chosen.hostAndPort());
        // This is the same token that init() puts into the session, so signed-in requests are
        // accepted.
        m_chosen.acceptToken(QString::fromLatin1(kToken));
        // Language 0 goes out as "en_us", which the header check in requestGoesOutExactly relies
        // on.
        SessionState::setLanguage(0);
        AccountRequests::instance()->init();
        AccountRequests::instance()->httpAsync()->setTimeout(1);
    }

    void init()
    {
        clearServers();
        // Needed before every slot, since signUpSendsEmptyTokenHeader leaves the token empty.
        SessionState::setAccessToken(QString::fromLatin1(kToken));
    }

    void cleanupTestCase()
    {
        // The requests stop first, while the servers they talk to are still up.
        AccountRequests::instance()->stop();
        m_configured.stop();
        m_chosen.stop();
    }

    void requestGoesOutExactly_data()
    {
        QTest::addColumn<QString>("name");
        const auto all = accountRequestCases<AccountRequests>();
        // A row carries just the key; the test looks the case up again by that name, so the case
        // type needs no meta-type registration.
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
    }

    void requestGoesOutExactly()
    {
        QFETCH(QString, name);
        const RequestCase<AccountRequests> request = accountRequestCases<AccountRequests>().value(name);

        const StandinRequest seen = sendOne(request);
        // A failed check inside the helper returns from the helper alone. Without this test the
        // comparisons below would run on an incomplete request.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(seen.method, QByteArray("POST"));
        QCOMPARE(seen.path, request.path);
        QCOMPARE(seen.body, request.body);
        QCOMPARE(seen.headers.value("content-type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(seen.headers.value("client_type"), QByteArray("PC"));
        QCOMPARE(seen.headers.value("language"), QByteArray("en_us"));
        // Checked both ways: a case without a token must leave the header out altogether.
        QCOMPARE(seen.headers.contains("access_token"), request.token);
        if (request.token)
            QCOMPARE(seen.headers.value("access_token"), QByteArray(kToken));
    }

    // Before anyone signs in the token is empty; the header still goes out.
    void signUpSendsEmptyTokenHeader()
    {
        SessionState::setAccessToken(QString());
        const StandinRequest seen
            = sendOne(accountRequestCases<AccountRequests>().value("userRegister mail region, no invitation"));
        // value() also gives an empty array for a header that is absent, so presence needs its own
        // check.
        QVERIFY(seen.headers.contains("access_token"));
        QCOMPARE(seen.headers.value("access_token"), QByteArray());
    }

    // The server list comes from "Setting/host" whichever server was chosen;
    // everything else follows the chosen one.
    void chosenServerDoesNotMoveServerList()
    {
        StandinServer third;
        QVERIFY(third.start());
        SystemConfig::instance()->setCustomHost(third.hostAndPort());
        AccountRequests *requests = AccountRequests::instance();
        int calls = 0;
        // Both callbacks raise the same counter, and waiting for 2 makes sure both requests are
        // over before the servers are asked for their counts.
        requests->getDomainList(counting<int, Str, std::vector<DomainName>>([&calls] { ++calls; }));
        requests->getSpeakers(counting<int, Str, std::vector<VoiceData>>([&calls] { ++calls; }));
        QTRY_COMPARE(calls, 2);
        QCOMPARE(m_configured.requestCount("/api/common/domainList"), 1);
        QCOMPARE(third.requestCount("/api/config/getSpeakers"), 1);
        // A total of one shows that the server list did not go to the third server as well.
        QCOMPARE(third.requestCount(), 1);
        // The chosen host is process-wide, so it goes back to the common server before this local
        // one stops.
        SystemConfig::instance()->setCustomHost(m_chosen.hostAndPort());
        third.stop();
    }
};

VORNELLE_TEST_MAIN_CORE(TestAccountRequests)
#include "tst_accountrequests.moc"
