/*
 * Checks the level in whole decibels that PcmLevel computes for 16-bit little-endian samples, from
 * 0 at full scale down to a floor of -96.
 */
#include "pcmlevel.h"
#include "testmain.h"

#include <QtEndian>
#include <QtTest>

namespace {

// Repeats the pattern until the frame is full. The pattern must not be empty, as its size is the
// divisor; the loop writes both bytes of every sample, so the buffer can start uninitialised.
QByteArray frameOf(std::initializer_list<qint16> pattern, int samples = 640)
{
    QByteArray pcm(samples * 2, Qt::Uninitialized);
    const QVector<qint16> values(pattern);
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(values.at(i % values.size()), pcm.data() + 2 * i);
    return pcm;
}

} // namespace

class TestPcmLevel : public QObject
{
    Q_OBJECT

private slots:
    void level_data()
    {
        QTest::addColumn<QByteArray>("pcm");
        QTest::addColumn<int>("expected");

        QTest::newRow("640 zero samples read as the floor") << frameOf({ 0 }) << -96;
        QTest::newRow("empty") << QByteArray() << -96;
        QTest::newRow("full scale negative") << frameOf({ -32768 }) << 0;
        QTest::newRow("full scale positive") << frameOf({ 32767 }) << 0;
        // Swinging around zero: the old unsigned reading gave -6 for all three.
        QTest::newRow("alternating +100/-100") << frameOf({ 100, -100 }) << -50;
        QTest::newRow("alternating +1000/-1000") << frameOf({ 1000, -1000 }) << -30;
        QTest::newRow("alternating +10000/-10000") << frameOf({ 10000, -10000 }) << -10;
        QTest::newRow("constant -1") << frameOf({ -1 }) << -90;
        // A constant 1 reads about -90; a single 1 in eight samples falls below -96 and is held
        // there.
        QTest::newRow("quieter than the floor") << frameOf({ 1, 0, 0, 0, 0, 0, 0, 0 }) << -96;
        // 20*log10(3276/32768) is -20.002 and 3277 gives -19.9995. The fraction is cut off toward
        // zero, hence -20 and -19.
        QTest::newRow("just below -20 dB (3276)") << frameOf({ 3276, -3276 }) << -20;
        QTest::newRow("just above -20 dB (3277)") << frameOf({ 3277, -3277 }) << -19;
        QTest::newRow("silence gate edge, mean 32") << frameOf({ 32, -32 }) << -60;
        QTest::newRow("silence gate edge, mean 33") << frameOf({ 33, -33 }) << -59;
        // Three bytes: one sample of -100 and a loose byte, which must not affect the level.
        QTest::newRow("odd byte left over") << frameOf({ -100 }, 1) + QByteArray(1, '\x7f') << -50;
    }

    void level()
    {
        QFETCH(QByteArray, pcm);
        QFETCH(int, expected);
        QCOMPARE(PcmLevel::level(pcm), expected);
    }
};

VORNELLE_TEST_MAIN_CORE(TestPcmLevel)
#include "tst_pcmlevel.moc"
