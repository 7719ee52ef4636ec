/*
 * Plays generated PCM from a QBuffer through a PcmSink and follows the sink's state, its signals
 * and the buffer's read position. The sink reads from the buffer by itself, so that position tells
 * how much it has taken. In both tests the buffer is declared before the sink and so outlives it.
 */
#include "audiotestkit.h"
#include "pcmsink.h"
#include "testmain.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QtTest>

// The system PCM sink on the test sound daemon: it pulls a record as it
// plays, reports progress and goes idle at the end of the data.
class TestPcmSink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VORNELLE_REQUIRE_PULSEAUDIO(); }

    void playsByPullToTheEnd()
    {
        QByteArray pcm = AudioTestKit::sine(600, 440, 8000);
        QBuffer source(&pcm);
        QVERIFY(source.open(QIODevice::ReadOnly));
        std::unique_ptr<PcmSink> sink = PcmSink::create();
        QSignalSpy states(sink.get(), &PcmSink::stateChanged);
        QSignalSpy progress(sink.get(), &PcmSink::notify);
        sink->setNotifyInterval(100);
        sink->start(&source);
        QTRY_VERIFY_WITH_TIMEOUT(sink->state() == PcmSink::IdleState, 10000);
        QCOMPARE(source.pos(), qint64(pcm.size()));
        QVERIFY(progress.count() >= 2);
        // Only the presence of both states is checked; their order and any repeats are left open.
        QList<PcmSink::State> seen;
        for (const QList<QVariant> &change : states)
            seen << change.at(0).value<PcmSink::State>();
        QVERIFY2(seen.contains(PcmSink::ActiveState) && seen.contains(PcmSink::IdleState),
                 qPrintable(QString::number(seen.size())));
        sink->stop();
        QCOMPARE(sink->state(), PcmSink::StoppedState);
    }

    void suspendHoldsTheReadPosition()
    {
        QByteArray pcm = AudioTestKit::silence(3000);
        QBuffer source(&pcm);
        QVERIFY(source.open(QIODevice::ReadOnly));
        std::unique_ptr<PcmSink> sink = PcmSink::create();
        sink->start(&source);
        QTRY_COMPARE(sink->state(), PcmSink::ActiveState);
        sink->suspend();
        QCOMPARE(sink->state(), PcmSink::SuspendedState);
        // Read after suspend(), so data taken before it does not count. Any movement during the
        // wait means that the sink is still pulling.
        const qint64 held = source.pos();
        QTest::qWait(300);
        QCOMPARE(source.pos(), held);
        // Some data must be left, or a position that stands still would only show that the buffer
        // had run out.
        QVERIFY(held < pcm.size());
        sink->resume();
        QTRY_COMPARE(sink->state(), PcmSink::ActiveState);
        sink->stop();
    }
};

VORNELLE_TEST_MAIN_AUDIO(QCoreApplication, TestPcmSink)
#include "tst_pcmsink.moc"
