// The Voice AI pages on the test daemon's real devices: what the device
// lists show, a microphone test that follows what the microphone hears, and
// a sample address of the stand-in played to its end.

#include "testmain.h"

#include "audiotestkit.h"
#include "qaudioplayer.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "testenvironment.h"
#include "wsoundline.h"
#include "wsoundsourcepage.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestSoundSourceAudio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        VORNELLE_REQUIRE_PULSEAUDIO();
        QFile file(TestEnvironment::root() + QStringLiteral("/system.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(SystemConfig::instance()->init(file.fileName()));
    }

    void realDevicesAndAMicrophoneTest()
    {
        SystemConfig::instance()->setInputDeviceName(QString::fromLatin1(AudioTestKit::kMicSource));
        SystemConfig::instance()->setOutputDeviceName(QString::fromLatin1(AudioTestKit::kVoiceMeeterSink));
        const int streamsBefore = AudioTestKit::sourceOutputCount();
        {
            WSoundSourcePage page;
            page.show();
            auto *mic = page.findChild<QComboBox *>(QStringLiteral("cbMic"));
            QCOMPARE(mic->currentData().toString(), QString::fromLatin1(AudioTestKit::kMicSource));
            QCOMPARE(mic->currentText(), QStringLiteral("Test Microphone"));
            auto *monitor = page.findChild<QComboBox *>(QStringLiteral("cbMonitor"));
            QCOMPARE(monitor->currentText(), QString::fromLatin1(AudioTestKit::kVoiceMeeterDescription));

            QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("pbMic")), Qt::LeftButton);
            QVERIFY(page.micCapture().isRunning());
            auto *meter = page.findChild<WSoundLine *>(QStringLiteral("slMic"));
            // The highest the meter showed, read as each level has reached it:
            // the tone may be over by the time a loaded machine delivers them.
            int highest = 0;
            connect(
                &page.micCapture(), &AudioCapture::volumeLevel, &page,
                [&highest, meter] { highest = qMax(highest, meter->level()); }, Qt::QueuedConnection);
            QVERIFY(AudioTestKit::playInto(QString::fromLatin1(AudioTestKit::kMicFeedSink),
                                           AudioTestKit::sine(1500, 440, 20000)));
            QTRY_VERIFY(highest > 5);

            page.hide();
            QVERIFY(!page.micCapture().isRunning());
            QVERIFY(!meter->isActive());
        }
        // Every capture the page started is released.
        QTRY_COMPARE(AudioTestKit::sourceOutputCount(), streamsBefore);
    }

    void aSampleAddressPlaysToItsEnd()
    {
        StandinServer service;
        QVERIFY(service.start());
        QSignalSpy stops(QAudioPlayer::instance(), &QAudioPlayer::sig_playStop);
        QAudioPlayer::instance()->play(service.baseUrl() + QStringLiteral("/static/voice-sample.wav?library=2000"));
        QTRY_COMPARE_WITH_TIMEOUT(stops.count(), 1, 10000);
        QVERIFY(service.requestCount(QStringLiteral("/static/voice-sample.wav")) >= 1);
    }
};

VORNELLE_TEST_MAIN_AUDIO(QApplication, TestSoundSourceAudio)
#include "tst_soundsourceaudio.moc"
