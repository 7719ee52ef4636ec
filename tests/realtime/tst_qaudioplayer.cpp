/*
 * Plays generated WAV files through QAudioPlayer and counts its stop signals: one at the natural
 * end, one for media that cannot be played, none for a playback that another one replaces.
 */
#include "audiotestkit.h"
#include "qaudioplayer.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

class TestQAudioPlayer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Writes the file on first use and returns its URL. The name alone identifies it, so asking
    // for the same name with another length gives the earlier file.
    QString sample(const QString &name, int ms)
    {
        const QString path = m_dir.filePath(name + QStringLiteral(".wav"));
        if (!QFile::exists(path))
            AudioTestKit::writeWav(path, AudioTestKit::sine(ms, 500.0, 6000));
        return QUrl::fromLocalFile(path).toString();
    }

private slots:
    void initTestCase()
    {
        VORNELLE_REQUIRE_PULSEAUDIO();
        QVERIFY(m_dir.isValid());
    }

    void naturalEndSignalsOnce()
    {
        QAudioPlayer player;
        QSignalSpy stops(&player, &QAudioPlayer::sig_playStop);
        player.play(sample(QStringLiteral("short"), 300));
        QVERIFY(stops.wait(5000));
        // wait() returns at the first stop; a surplus one would arrive during this pause.
        QTest::qWait(200);
        QCOMPARE(stops.count(), 1);
    }

    void replacedPlaybackSignalsNothing()
    {
        QAudioPlayer player;
        QSignalSpy stops(&player, &QAudioPlayer::sig_playStop);
        const QString longSample = sample(QStringLiteral("long"), 3000);
        player.play(longSample);
        // Lets the first sample get going, so that the next play() really interrupts it.
        QTest::qWait(500);
        QCOMPARE(stops.count(), 0);
        QElapsedTimer clock;
        // About 2500 ms of the long sample are left here, so a stop within 2000 ms cannot be its
        // natural end.
        clock.start();
        player.play(sample(QStringLiteral("short"), 300));
        QVERIFY(stops.wait(5000));
        // The stop is the second sample's end, long before the first would end.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QStringLiteral("after %1 ms").arg(clock.elapsed())));
        QTest::qWait(200);
        QCOMPARE(stops.count(), 1);
    }

    void unplayableMediaSignalsStop()
    {
        // The player gives up; the page must not wait for an end forever.
        QAudioPlayer player;
        QSignalSpy stops(&player, &QAudioPlayer::sig_playStop);
        // A well-formed URL in the temporary directory for which no file is ever written.
        player.play(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("missing.wav"))).toString());
        QVERIFY(stops.wait(5000));
        QCOMPARE(stops.count(), 1);
    }
};

VORNELLE_TEST_MAIN_AUDIO(QCoreApplication, TestQAudioPlayer)
#include "tst_qaudioplayer.moc"
