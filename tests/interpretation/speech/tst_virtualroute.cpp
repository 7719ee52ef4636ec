// The virtual audio route made in the test PulseAudio daemon: it appears in
// the device lists after the user's yes, AI Talk plays into it, and a server
// that cannot be reached is reported without starting anything.

#include "audiodevicenames.h"
#include "audiodevices.h"
#include "audiotestkit.h"
#include "mediaplayer.h"
#include "mp3encoder.h"
#include "synthesishandler.h"
#include "dialoganswers.h"
#include "pulseaudioroute.h"
#include "speechfixture.h"
#include "testmain.h"
#include "voicechoice.h"
#include "voicecompositor.h"
#include "voicemeeterroute.h"
#include "waitalkpanel.h"

#include <QApplication>
#include <QAudioInput>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QtTest>

namespace {

// Matches the exact device name, not the description. The list is fetched from AudioDevices on
// each call, so a caller can poll this with QTRY_VERIFY until a change in the daemon shows up.
bool listed(bool input, const QString &name)
{
    const QList<QAudioDeviceInfo> devices = input ? AudioDevices::inputDevices() : AudioDevices::outputDevices();
    for (const QAudioDeviceInfo &device : devices) {
        if (device.deviceName() == name)
            return true;
    }
    return false;
}

// Names of this run's own route, so the daemon's "VoiceMeeter_Input" stays
// out of it; the description carries the marker.
PulseAudioRoute::Names testNames()
{
    // Processes alive at the same time have different ids, so two runs against one daemon do not
    // meet. Within one run every test gets the same names: process 4242 yields route_test_4242 and
    // route_test_mic_4242.
    const QString id = QString::number(QCoreApplication::applicationPid());
    PulseAudioRoute::Names names;
    names.sink = QStringLiteral("route_test_%1").arg(id);
    names.sinkDescription = QStringLiteral("VoiceMeeter Input (route test %1)").arg(id);
    names.source = QStringLiteral("route_test_mic_%1").arg(id);
    names.sourceDescription = QStringLiteral("VoiceMeeter Output (route test %1)").arg(id);
    return names;
}

} // namespace

// Each test builds its own PulseAudioRoute from testNames(), and since those names are the same
// all through a run, a test that loads modules must unload them before the next one begins. The
// scope guards do this even when a check returns early. The fixture's server is shared by all
// tests and matters to the conversation test, which needs voices, languages and a speech service.
class TestVirtualRoute : public QObject
{
    Q_OBJECT

    SpeechFixture m_fixture;

private slots:
    void initTestCase()
    {
        VORNELLE_REQUIRE_PULSEAUDIO();
        // When a check fails in initTestCase, Qt Test runs none of the test functions, so they can
        // rely on a started fixture.
        QVERIFY(m_fixture.start());
    }
    void cleanupTestCase() { m_fixture.stop(); }

    void quoting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("quoted");
        // Each space gets a backslash and the whole value is put in double quotes, while brackets
        // and the hyphen stay as they are.
        QTest::newRow("spaces") << "VoiceMeeter Input (VB-Audio)"
                                << "\"VoiceMeeter\\ Input\\ (VB-Audio)\"";
        // The C++ escapes hide the plain text: a"b\c has to become "a\"b\\c", with one backslash
        // put before the inner quote and one before the backslash.
        QTest::newRow("quotes and backslashes") << "a\"b\\c"
                                                << "\"a\\\"b\\\\c\"";
    }

    void quoting()
    {
        QFETCH(QString, value);
        QTEST(PulseAudioRoute::quoted(value), "quoted");
    }

    void unsafeNamesNeverReachTheServer_data()
    {
        QTest::addColumn<QString>("sink");
        // PulseAudio separates module arguments by spaces, so a name with a space in it would end
        // early and the rest would be read as something else. The next row tries the same with a
        // well-formed second argument.
        QTest::newRow("a space and a module") << "x load-module module-native-protocol-tcp";
        QTest::newRow("an argument") << "x sink_properties=y";
        QTest::newRow("empty") << "";
    }

    void unsafeNamesNeverReachTheServer()
    {
        QFETCH(QString, sink);
        PulseAudioRoute::Names names = testNames();
        // Just the sink name is replaced. The other three names stay valid, so the failure can be
        // put down to this value.
        names.sink = sink;
        PulseAudioRoute route(names);
        const VirtualAudioRoute::Result result = route.install();
        QCOMPARE(result.outcome, VirtualAudioRoute::Outcome::Failed);
        QVERIFY(!result.message.isEmpty());
        // An error message alone would not show at which point the install gave up. The empty
        // module list shows that nothing was left loaded under such a name.
        QVERIFY(route.loadedModules().isEmpty());
    }

    void theRouteAppearsAndGoes()
    {
        const PulseAudioRoute::Names names = testNames();
        PulseAudioRoute route(names);
        // On the normal way through, this runs after the explicit uninstall() further down, so
        // uninstalling twice must do no harm. It is there for the checks between, which leave the
        // function at once when they fail.
        const auto undo = qScopeGuard([&route] { route.uninstall(); });
        // Without this check a sink left over under the same name would make the later appearance
        // prove nothing.
        QVERIFY(!listed(false, names.sink));
        const VirtualAudioRoute::Result result = route.install();
        QCOMPARE(result.outcome, VirtualAudioRoute::Outcome::Created);
        QVERIFY(route.isTemporary());
        QCOMPARE(route.loadedModules().size(), 2);
        // The device lists may follow the daemon with a delay, so both devices are polled for
        // instead of being checked once.
        QTRY_VERIFY(listed(false, names.sink));
        QTRY_VERIFY(listed(true, names.source));
        // The device lists carry the daemon's internal names, and displayName() turns them into
        // the descriptions a user reads. Sinks and sources are looked up separately, hence the
        // direction.
        QCOMPARE(AudioDeviceNames::displayName(AudioDeviceNames::Direction::Playback, names.sink),
                 names.sinkDescription);
        QCOMPARE(AudioDeviceNames::displayName(AudioDeviceNames::Direction::Capture, names.source),
                 names.sourceDescription);

        // Asked again while it exists: nothing more is loaded.
        PulseAudioRoute again(names);
        // A second object with the same names reports Created as well but owns no modules. Taking
        // the route down therefore stays the task of the object that loaded it.
        QCOMPARE(again.install().outcome, VirtualAudioRoute::Outcome::Created);
        QVERIFY(again.loadedModules().isEmpty());

        QVERIFY(route.uninstall());
        QTRY_VERIFY(!listed(false, names.sink));
        // Gets no wait of its own: by the time the sink has left the list, the source must be gone
        // too.
        QVERIFY(!listed(true, names.source));
    }

    void noServerIsReportedAndNothingStarts()
    {
        const QByteArray server = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:/nonexistent/vornelle/native");
        PulseAudioRoute route(testNames());
        const VirtualAudioRoute::Result result = route.install();
        // Put back before the first check, because a failing QCOMPARE returns at once and would
        // leave the unreachable address in place for the tests that follow.
        qputenv("PULSE_SERVER", server);
        QCOMPARE(result.outcome, VirtualAudioRoute::Outcome::Failed);
        QVERIFY2(result.message.contains(QLatin1String("cannot be reached")), qPrintable(result.message));
        QVERIFY(route.loadedModules().isEmpty());
    }

    // Play's player decodes the service's MP3 with GStreamer and reports
    // Playing, then Stopped at the end of the file.
    void theMediaPlayerPlaysTheServiceMp3()
    {
        // The X's are replaced to give a unique name, and the .mp3 ending is kept. The file is
        // deleted when this object is destroyed; the player is declared later and so is destroyed
        // first, which means the file outlives it.
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/vornelle-play-XXXXXX.mp3"));
        QVERIFY(file.open());
        const QByteArray mp3 = Mp3Encoder::encode(SynthesisHandler::speech(QStringLiteral("short"), 301));
        QVERIFY(!mp3.isEmpty());
        file.write(mp3);
        // Closing writes out what is still buffered before the player opens the file by name. It
        // does not delete the file.
        file.close();
        const std::unique_ptr<MediaPlayer> player = MediaPlayer::create();
        QList<MediaPlayer::State> states;
        connect(player.get(), &MediaPlayer::stateChanged, this,
                [&states](MediaPlayer::State state) { states << state; });
        player->setFile(file.fileName());
        player->setVolume(100);
        player->play();
        // Asks whether Playing was ever reported, not whether it is the latest state, since a
        // short clip may be over between two polls. Coming first, it also keeps the next check
        // from calling last() on an empty list or taking an early Stopped for the end.
        QTRY_VERIFY_WITH_TIMEOUT(states.contains(MediaPlayer::PlayingState), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(states.last(), MediaPlayer::StoppedState, 10000);
    }

    // After the yes, AI Talk plays into the new route: the microphone's
    // speech goes to the service, whose synthesised answer is captured back
    // from the route's monitor.
    void aiTalkPlaysIntoTheNewRoute()
    {
        const PulseAudioRoute::Names names = testNames();
        PulseAudioRoute route(names);
        // Whatever happens, the daemon is left as it was.
        const auto undo = qScopeGuard([&route] {
            // The lister keeps a reference to names, and the instance pointer refers to route,
            // both locals of this test. The guard is declared after them, so it runs before they
            // are destroyed, and nothing global is left pointing at them.
            VoiceMeeterRoute::setDeviceLister({});
            VirtualAudioRoute::setInstance(nullptr);
            route.uninstall();
        });
        // The panel is not handed a route; its click reaches this one through the shared instance.
        VirtualAudioRoute::setInstance(&route);
        // Only the daemon's other devices count: its own "VoiceMeeter_Input"
        // stays out, so the check finds no route until this one is made.
        VoiceMeeterRoute::setDeviceLister([&names](bool input) {
            QList<VoiceMeeterRoute::Device> devices;
            const QMap<QString, QString> all = AudioDeviceNames::descriptions(
                input ? AudioDeviceNames::Direction::Capture : AudioDeviceNames::Direction::Playback);
            for (auto it = all.cbegin(); it != all.cend(); ++it) {
                // The prefix test also covers the sink's monitor: for process 4242 it accepts
                // route_test_4242 and route_test_4242.monitor. The microphone's name,
                // route_test_mic_4242, does not begin that way and is compared separately.
                const bool ours = it.key().startsWith(names.sink) || it.key() == names.source;
                // Ordinary devices pass through. A device that carries the marker in its
                // description is dropped unless it belongs to this test.
                if (ours || !it.value().contains(QLatin1String("VoiceMeeter")))
                    devices.append({ it.key(), it.value() });
            }
            return devices;
        });
        SystemConfig::instance()->setInputDeviceName(QString::fromLatin1(AudioTestKit::kMicSource));
        // The sink does not exist yet at this point. Its description is stored now, so that the
        // talk started by the second click finds the output by it.
        SystemConfig::instance()->setOutputDeviceName(names.sinkDescription);

        VoiceCompositor client;
        client.init();
        QWidget window;
        auto *target = new QComboBox(&window);
        auto *panel = new WAiTalkPanel(&window, &client);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(target);
        layout->addWidget(panel);
        qint64 now = 0;
        // The panel reads the time from this variable, so the gap it demands between clicks passes
        // by adding to now instead of by waiting.
        panel->setClock([&now] { return now; });
        panel->setTargetLanguageBox(target);

        // The fields are voice id, voice code, name, language id and name, gender id and name. The
        // code 301 is what the wait below looks for.
        m_fixture.scriptSpeakers({ { 1, 301, "Amy", 2, "English", 1, "Female" } });
        bool languages = false;
        AccountRequests::instance()->getTargetLanguageList(
            [&](int, const QString &, std::vector<TranslationLanguage>) { languages = true; });
        panel->refreshVoiceList();
        // Two independent replies are awaited, the languages and the voices. Clicking before both
        // are in would find no voice or no language to talk with.
        QVERIFY(QTest::qWaitFor([&] { return languages && panel->voiceChoice()->currentVoiceCode() == 301; }, 5000));
        // A QComboBox selects its first item by itself when it was empty before, so a talk
        // language is chosen without a further step.
        for (const TranslationLanguage &language : AccountRequests::instance()->targetLanguages())
            target->addItem(language.nameEn);
        // With Auto on, the recognised sentence is spoken without a click on Send.
        panel->findChild<QCheckBox *>(QStringLiteral("cbAutoSend"))->setChecked(true);

        {
            // The prepared yes lives for this block alone. The click inside it makes the route and
            // goes no further; the talk takes a second click below, which should have nothing left
            // to ask.
            ConfirmAnswers yes(true);
            now += 1300;
            panel->findChild<QPushButton *>(QStringLiteral("pb_start"))->click();
            QCOMPARE(yes.questions.size(), 1);
        }
        QTRY_VERIFY(listed(false, names.sink));
        QTRY_VERIFY(listed(true, names.source));

        // Capture what reaches the route, from its monitor.
        QAudioFormat format;
        // One channel of 16-bit samples at 16000 a second makes 32000 bytes for each second
        // captured.
        format.setSampleRate(16000);
        format.setChannelCount(1);
        format.setSampleSize(16);
        format.setCodec(QStringLiteral("audio/pcm"));
        format.setByteOrder(QAudioFormat::LittleEndian);
        format.setSampleType(QAudioFormat::SignedInt);
        // PulseAudio gives each sink a source named after it with .monitor added, which delivers
        // whatever is played into the sink.
        const QAudioDeviceInfo monitor
            = AudioTestKit::device(QAudio::AudioInput, names.sink + QStringLiteral(".monitor"));
        QVERIFY(!monitor.isNull());
        QAudioInput capture(monitor, format);
        QByteArray captured;
        QIODevice *io = capture.start();
        QVERIFY(io);
        // The samples arrive through the event loop, which the waits below keep running. Capturing
        // begins before the talk, so the start of the answer is not missed.
        connect(io, &QIODevice::readyRead, this, [&] { captured += io->readAll(); });

        now += 1300;
        panel->findChild<QPushButton *>(QStringLiteral("pb_start"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(client.isRunning(), 5000);
        // The waits follow the talk as it comes up: client running, START received by the service,
        // output open, microphone running. Feeding sound in before the microphone runs would lose
        // its beginning.
        QVERIFY(m_fixture.server.waitForWsMessage(QStringLiteral("/service/v1/tts"), "\"START\""));
        QTRY_VERIFY(client.speechOutput().isOpen());
        QTRY_VERIFY(client.micCapture().isRunning());
        // A loud second, then a quiet rest that keeps the microphone's sink
        // running long enough for the sentence to end.
        QVERIFY(AudioTestKit::playInto(QString::fromLatin1(AudioTestKit::kMicFeedSink),
                                       AudioTestKit::sine(1000, 440.0, 8000) + AudioTestKit::noise(800, 200)));
        // The recognised sentence reaches the box, the spoken answer the route.
        QTRY_VERIFY_WITH_TIMEOUT(!panel->findChild<QTextEdit *>(QStringLiteral("textEdit"))->toPlainText().isEmpty(),
                                 10000);
        // While nothing plays, the monitor delivers silence. A sample above 3000 shows that the
        // answer came through.
        QTRY_VERIFY_WITH_TIMEOUT(AudioTestKit::peak(captured) > 3000, 10000);

        // The capture goes first, since its device is still appending to the local buffer. The
        // client is then stopped before it is released.
        capture.stop();
        client.stop();
        client.release();
    }
};

VORNELLE_TEST_MAIN_AUDIO(QApplication, TestVirtualRoute)
#include "tst_virtualroute.moc"
