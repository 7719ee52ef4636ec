/*
 * Checks which devices AudioDevices lists and which one it finds for a name and realm, on a sound
 * daemon whose devices are known. The lookup is driven by a table that gives the direction, the
 * name and realm asked for, and the expected result. As a lookup without a match returns another
 * device instead of none, each row also checks audioDeviceExists(), which tells a match from such
 * a fallback.
 */
#include "audiodevices.h"
#include "audiotestkit.h"
#include "testmain.h"

#include <QAudioDeviceInfo>
#include <QCoreApplication>
#include <QSet>
#include <QtTest>

// The devices of the test PulseAudio daemon as the windows list and find them.
class TestAudioDevices : public QObject
{
    Q_OBJECT

private:
    static QStringList names(const QList<QAudioDeviceInfo> &devices)
    {
        QStringList list;
        for (const QAudioDeviceInfo &device : devices)
            list << device.deviceName();
        return list;
    }

private slots:
    void deviceLists()
    {
        VORNELLE_REQUIRE_PULSEAUDIO();
        const QStringList inputs = names(AudioDevices::inputDevices());
        const QStringList outputs = names(AudioDevices::outputDevices());
        QVERIFY2(inputs.contains(QLatin1String(AudioTestKit::kMicSource)), qPrintable(inputs.join(',')));
        QVERIFY(inputs.contains(QStringLiteral("VoiceMeeter_Input.monitor")));
        QVERIFY2(outputs.contains(QLatin1String(AudioTestKit::kVoiceMeeterSink)), qPrintable(outputs.join(',')));
        QVERIFY(outputs.contains(QLatin1String(AudioTestKit::kSpeakerSink)));
        // Each device once: the ALSA back end's entries are dropped.
        for (const QList<QAudioDeviceInfo> &list : { AudioDevices::inputDevices(), AudioDevices::outputDevices() }) {
            for (const QAudioDeviceInfo &device : list)
                QCOMPARE(device.realm(), QStringLiteral("default"));
        }
        // A set drops duplicates, so equal sizes mean that no input name is listed twice.
        QCOMPARE(QSet<QString>(inputs.begin(), inputs.end()).size(), inputs.size());
    }

    void findDevice_data()
    {
        QTest::addColumn<bool>("input");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("realm");
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("exists");
        const QString def = QStringLiteral("default");
        QTest::newRow("playback by name") << false << "VoiceMeeter_Input" << def << "VoiceMeeter_Input" << true;
        // PulseAudio offers what is played to a sink as a source named after it with .monitor
        // added, so this is a valid capture device.
        QTest::newRow("capture by name") << true << "speaker.monitor" << def << "speaker.monitor" << true;
        // In the rows without a match, "found" holds the fallback, test_mic for capture and
        // speaker for playback, and "exists" is false.
        QTest::newRow("empty name") << true << "" << def << "test_mic" << false;
        QTest::newRow("gone device") << false << "Headset_7" << def << "speaker" << false;
        QTest::newRow("name of another realm only") << false << "default" << def << "speaker" << false;
        // Name and realm must both match: the first row finds this very name in the default realm,
        // but with alsa the lookup falls back to the speaker.
        QTest::newRow("right name, other realm") << false << "VoiceMeeter_Input"
                                                 << "alsa"
                                                 << "speaker" << false;
        // The device returned looks right but is only the fallback; "exists" being false is what
        // shows that the comparison minds case.
        QTest::newRow("case differs") << true << "TEST_MIC" << def << "test_mic" << false;
    }

    void findDevice()
    {
        VORNELLE_REQUIRE_PULSEAUDIO();
        QFETCH(bool, input);
        QFETCH(QString, name);
        QFETCH(QString, realm);
        QFETCH(QString, found);
        QFETCH(bool, exists);
        const QAudioDeviceInfo device
            = input ? AudioDevices::findInputDevice(name, realm) : AudioDevices::findOutputDevice(name, realm);
        QCOMPARE(device.deviceName(), found);
        // Holds for the row that asks for alsa too, since the fallback also comes from the default
        // realm.
        QCOMPARE(device.realm(), QStringLiteral("default"));
        QCOMPARE(AudioDevices::audioDeviceExists(input, name, realm), exists);
    }
};

VORNELLE_TEST_MAIN_AUDIO(QCoreApplication, TestAudioDevices)
#include "tst_audiodevices.moc"
