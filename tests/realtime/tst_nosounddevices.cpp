/*
 * Checks the device lookups of AudioDevices in an environment without sound devices; with a
 * reachable sound server the lists would not be empty and the tests would fail.
 */
#include "audiodevices.h"
#include "testmain.h"

#include <QAudioDeviceInfo>
#include <QCoreApplication>
#include <QtTest>

// With no sound server the device lists are empty and the default device is
// null, and the lookups say so.
class TestNoSoundDevices : public QObject
{
    Q_OBJECT

private slots:
    void nothingToOffer()
    {
        QVERIFY(AudioDevices::inputDevices().isEmpty());
        QVERIFY(AudioDevices::outputDevices().isEmpty());
        // Even the name "default" does not count as existing when there is no device behind it.
        QVERIFY(!AudioDevices::audioDeviceExists(true, QString(), QStringLiteral("default")));
        QVERIFY(!AudioDevices::audioDeviceExists(false, QString(), QStringLiteral("default")));
    }

    void fallbackIsNullAndSaid()
    {
        // Has to precede the call that warns. Qt Test also fails the test if the announced message
        // never comes, so the warning itself is checked.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^No capture device")));
        QVERIFY(AudioDevices::findInputDevice(QString(), QStringLiteral("default")).isNull());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^No playback device")));
        QVERIFY(
            AudioDevices::findOutputDevice(QStringLiteral("VoiceMeeter_Input"), QStringLiteral("default")).isNull());
    }
};

VORNELLE_TEST_MAIN_AUDIO(QCoreApplication, TestNoSoundDevices)
#include "tst_nosounddevices.moc"
