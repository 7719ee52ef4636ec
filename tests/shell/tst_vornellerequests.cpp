/*
 * Checks that Vornelle passes account requests, speaker lookups and device queries on to the
 * services behind it, and that a language switch reloads the dialing codes. The fixture starts
 * before the first test and stops after the last, and its state is cleared before each one.
 * Requests go out through the controller and are compared with what the fixture received, while
 * lookups are compared with the same call made directly on the service.
 */
#include "accountfixture.h"
#include "accountrequestcases.h"
#include "accountrequests.h"
#include "audiodevices.h"
#include "testmain.h"

#include <QApplication>
#include <QAudioDeviceInfo>
#include <QSignalSpy>
#include <QtTest>

using namespace AccountRequestCases;

class TestVornelleRequests : public QObject
{
    Q_OBJECT

    AccountFixture m_fixture;

    StandinRequest sendOne(const RequestCase<Vornelle> &request)
    {
        return AccountRequestCases::sendOne(Vornelle::instance(), request, m_fixture.configured, m_fixture.chosen);
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.start()); }

    // Qt Test runs this before every test function and every data row, so no row sees requests
    // recorded by an earlier one, and each starts with the fixture's token set.
    void init()
    {
        m_fixture.clear();
        SessionState::setAccessToken(QString::fromLatin1(AccountFixture::kToken));
    }

    void cleanupTestCase() { m_fixture.stop(); }

    // The controller keeps the requests' names as forwarders; each reaches
    // its request (what goes out exactly is the requests' own test).
    void forwarderSendsItsRequest_data()
    {
        QTest::addColumn<QString>("name");
        // The map is held in a local so that both iterators belong to the same container. Its keys
        // serve as row names and as the lookup key in the test itself, so a new case gets its row
        // without changes here.
        const auto all = accountRequestCases<Vornelle>();
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
    }

    void forwarderSendsItsRequest()
    {
        QFETCH(QString, name);
        const RequestCase<Vornelle> request = accountRequestCases<Vornelle>().value(name);
        const StandinRequest seen = sendOne(request);
        // A failed check inside a helper returns only from that helper, so the test has to stop
        // here itself instead of comparing a request that may never have arrived.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(seen.path, request.path);
        QCOMPARE(seen.body, request.body);
    }

    // The lookups and the device functions answer as the services they
    // forward to.
    void lookupsAndDevicesForward()
    {
        Vornelle *controller = Vornelle::instance();
        AccountRequests *requests = AccountRequests::instance();
        int calls = 0;
        // The speaker list has to be loaded before the lookups below can be compared. The reply
        // arrives through the event loop, which QTRY_COMPARE keeps running until the callback has
        // counted once.
        controller->getSpeakers(counting<int, Str, std::vector<VoiceData>>([&calls] { ++calls; }));
        QTRY_COMPARE(calls, 1);
        // Guards the front() call below, which is undefined on an empty vector.
        QVERIFY(!requests->speakers().empty());
        const int id = requests->speakers().front().id;
        VoiceData viaController;
        VoiceData direct;
        QVERIFY(controller->findSpeaker(id, viaController));
        QVERIFY(requests->findSpeaker(id, direct));
        QCOMPARE(viaController.name, direct.name);
        QCOMPARE(controller->speakerLanguages(), requests->speakerLanguages());
        QCOMPARE(controller->speakerGenders(-1), requests->speakerGenders(-1));
        QCOMPARE(controller->speakerIds(-1, -1), requests->speakerIds(-1, -1));
        const int language = requests->speakerLanguages().value(0);
        QCOMPARE(controller->speakerLanguageName(language), requests->speakerLanguageName(language));

        // Devices are compared by name, as lists, so the order has to match as well as the
        // content.
        const auto names = [](const QList<QAudioDeviceInfo> &devices) {
            QStringList list;
            for (const QAudioDeviceInfo &device : devices)
                list << device.deviceName();
            return list;
        };
        QCOMPARE(names(Vornelle::inputDevices()), names(AudioDevices::inputDevices()));
        QCOMPARE(names(Vornelle::outputDevices()), names(AudioDevices::outputDevices()));
    }

    // A language switch asks for the dialing codes again in the new language,
    // signals once they are in, and every later request carries it too.
    void languageSwitchReloadsDialingCodes()
    {
        Vornelle *controller = Vornelle::instance();
        QSignalSpy reloaded(controller, &Vornelle::languageDataChanged);
        // Ends on 0, so the switch is checked in both directions and the tests that follow run
        // with en_us. For 1, both the reload and the next request must carry zh_cn.
        for (int language : { 1, 0 }) {
            m_fixture.clear();
            reloaded.clear();
            controller->switchLanguage(language);
            QTRY_COMPARE(reloaded.count(), 1);
            const QByteArray code = language == 1 ? "zh_cn" : "en_us";
            // value(0) yields a default entry when no request was recorded, so a missing reload
            // fails the comparison instead of reading past the end.
            QCOMPARE(m_fixture.chosen.requests("/api/common/getMobileDialingList").value(0).headers.value("language"),
                     code);
            // Drops the reload's own request, so the header checked next belongs to the later one.
            m_fixture.clear();
            const StandinRequest next = sendOne(accountRequestCases<Vornelle>().value("getSpeakers"));
            QCOMPARE(next.headers.value("language"), code);
        }
    }

    void dialingCodesSignalEvenWhenRequestFails()
    {
        Vornelle *controller = Vornelle::instance();
        QSignalSpy reloaded(controller, &Vornelle::languageDataChanged);
        // The failure must be scripted before the switch, which sends the request. The signal is
        // still expected once after the 503, so code waiting for it is not left hanging.
        m_fixture.chosen.scriptReply("/api/common/getMobileDialingList", StandinReply::raw("down", 503));
        controller->switchLanguage(0);
        QTRY_COMPARE(reloaded.count(), 1);
    }
};

VORNELLE_TEST_MAIN_AUDIO(QApplication, TestVornelleRequests)
#include "tst_vornellerequests.moc"
