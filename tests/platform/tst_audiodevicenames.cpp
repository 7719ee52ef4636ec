/*
 * Checks how a PulseAudio device name is turned into the description shown for it, against the
 * devices of the test sound daemon and against a server that does not exist. Two of the tests are
 * driven by tables: the function ending in _data fills the rows and the test of the same name runs
 * once for each row. The last test changes PULSE_SERVER, which the whole process shares, and so
 * writes the saved value back before it checks anything.
 */
#include "audiodevicenames.h"
#include "audiotestkit.h"
#include "testmain.h"

#include <QAudioDeviceInfo>
#include <QElapsedTimer>
#include <QtTest>

class TestAudioDeviceNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VORNELLE_REQUIRE_PULSEAUDIO(); }

    void describes_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // The direction travels through an int column and is cast back in the test, so the enum
        // needs no meta type declaration.
        const int playback = int(AudioDeviceNames::Direction::Playback);
        const int capture = int(AudioDeviceNames::Direction::Capture);
        QTest::newRow("virtual device") << playback << AudioTestKit::kVoiceMeeterSink
                                        << AudioTestKit::kVoiceMeeterDescription;
        QTest::newRow("its loopback") << capture << QStringLiteral("VoiceMeeter_Input.monitor")
                                      << QStringLiteral("Monitor of ") + AudioTestKit::kVoiceMeeterDescription;
        QTest::newRow("microphone") << capture << AudioTestKit::kMicSource << QStringLiteral("Test Microphone");
        QTest::newRow("unknown name stays as it is")
            << playback << QStringLiteral("no_such_sink") << QStringLiteral("no_such_sink");
        // Lookup is per direction: the microphone has a description as a capture device, but asked
        // for as playback it falls back to its bare name.
        QTest::newRow("a capture device is no playback device")
            << playback << AudioTestKit::kMicSource << AudioTestKit::kMicSource;
    }

    void describes()
    {
        QFETCH(int, direction);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QCOMPARE(AudioDeviceNames::displayName(AudioDeviceNames::Direction(direction), name), description);
    }

    void everyListedDeviceHasADescription_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("playback") << int(QAudio::AudioOutput);
        QTest::newRow("capture") << int(QAudio::AudioInput);
    }

    void everyListedDeviceHasADescription()
    {
        QFETCH(int, mode);
        const auto direction = mode == QAudio::AudioOutput ? AudioDeviceNames::Direction::Playback
                                                           : AudioDeviceNames::Direction::Capture;
        const QMap<QString, QString> names = AudioDeviceNames::descriptions(direction);
        int listed = 0;
        for (const QAudioDeviceInfo &info : QAudioDeviceInfo::availableDevices(QAudio::Mode(mode))) {
            // Qt can list the same hardware again through another back end such as ALSA, whose
            // names are not PulseAudio names. Only the default realm is compared.
            if (info.realm() != QLatin1String("default"))
                continue;
            ++listed;
            QVERIFY2(names.contains(info.deviceName()), qPrintable(info.deviceName()));
        }
        // With an empty device list the loop would check nothing and the test would pass.
        QVERIFY(listed > 0);
    }

    void unreachableServerGivesNoNames()
    {
        const QByteArray server = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
        QElapsedTimer clock;
        clock.start();
        const QMap<QString, QString> names = AudioDeviceNames::descriptions(AudioDeviceNames::Direction::Playback);
        const QString shown = AudioDeviceNames::displayName(AudioDeviceNames::Direction::Playback,
                                                            QString::fromLatin1(AudioTestKit::kVoiceMeeterSink));
        // Written back before the checks because a failed check returns from the function at once
        // and would leave the dead address in place.
        qputenv("PULSE_SERVER", server);
        QVERIFY(names.isEmpty());
        QCOMPARE(shown, QString::fromLatin1(AudioTestKit::kVoiceMeeterSink));
        // The clock covers both lookups, so a dead server may cost less than two seconds for the
        // pair.
        QVERIFY(clock.elapsed() < 2000);
    }
};

VORNELLE_TEST_MAIN_AUDIO(QCoreApplication, TestAudioDeviceNames)
#include "tst_audiodevicenames.moc"
