#include "chatbothandler.h"
#include "pcmtone.h"
#include "speechsegmenter.h"
#include "testmain.h"

#include <QtTest>

namespace {

QStringList describe(const QList<SpeechSegmenter::Event> &events)
{
    QStringList lines;
    for (const SpeechSegmenter::Event &event : events)
        lines << QStringLiteral("%1 %2").arg(event.segment).arg(event.final ? "FIN" : "MID");
    return lines;
}

} // namespace

class TestStandinBehaviour : public QObject
{
    Q_OBJECT

private slots:
    void segmenterFindsSpeech_data()
    {
        QTest::addColumn<QByteArray>("pcm");
        QTest::addColumn<int>("chunk");
        QTest::addColumn<QStringList>("events");
        const QByteArray quiet400 = PcmTone::silence(400);
        QTest::newRow("silence") << PcmTone::silence(2000) << 1280 << QStringList();
        QTest::newRow("noise below the threshold") << PcmTone::tone(1000, 440, 300) << 1280 << QStringList();
        QTest::newRow("one loud frame") << PcmTone::tone(40) + quiet400 << 1280 << QStringList({ "1 MID", "1 FIN" });
        QTest::newRow("not over before 400 ms")
            << PcmTone::tone(40) + PcmTone::silence(360) << 1280 << QStringList({ "1 MID" });
        QTest::newRow("growing, odd chunk sizes")
            << PcmTone::tone(480) + quiet400 << 999 << QStringList({ "1 MID", "1 MID", "1 MID", "1 FIN" });
        QTest::newRow("two segments") << PcmTone::tone(80) + quiet400 + PcmTone::tone(80) + quiet400 << 1280
                                      << QStringList({ "1 MID", "1 FIN", "2 MID", "2 FIN" });
        QTest::newRow("short pause keeps the segment") << PcmTone::tone(80) + PcmTone::silence(360) + PcmTone::tone(80)
                + quiet400 << 1280 << QStringList({ "1 MID", "1 FIN" });
    }

    void segmenterFindsSpeech()
    {
        QFETCH(QByteArray, pcm);
        QFETCH(int, chunk);
        QFETCH(QStringList, events);
        SpeechSegmenter segmenter;
        QList<SpeechSegmenter::Event> seen;
        for (int offset = 0; offset < pcm.size(); offset += chunk)
            seen += segmenter.feed(pcm.mid(offset, chunk));
        QCOMPARE(describe(seen), events);
    }

    void segmenterFinishEndsAnOpenSegmentOnce()
    {
        SpeechSegmenter segmenter;
        QCOMPARE(describe(segmenter.feed(PcmTone::tone(40))), QStringList({ "1 MID" }));
        QVERIFY(segmenter.inSegment());
        QCOMPARE(describe(segmenter.finish()), QStringList({ "1 FIN" }));
        QVERIFY(segmenter.finish().isEmpty());
        QCOMPARE(describe(segmenter.feed(PcmTone::tone(40))), QStringList({ "2 MID" }));
    }

    void chatPiecesKeepSurrogatePairsWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << QStringLiteral("The quick brown fox jumps over the lazy dog");
        QTest::newRow("emoji at the cut") << QString(11, QLatin1Char('a')) + QStringLiteral("🙂🙂 and more");
        QTest::newRow("chinese") << QStringLiteral("这是一个很长的中文回答，用来检查分段是否正确。");
    }

    void chatPiecesKeepSurrogatePairsWhole()
    {
        QFETCH(QString, text);
        const QStringList pieces = ChatBotHandler::pieces(text);
        QCOMPARE(pieces.join(QString()), text);
        for (const QString &piece : pieces) {
            QVERIFY(!piece.isEmpty());
            QVERIFY(piece.size() <= ChatBotHandler::kPieceLength);
            QVERIFY(!piece.back().isHighSurrogate());
        }
    }
};

VORNELLE_TEST_MAIN_CORE(TestStandinBehaviour)
#include "tst_standinbehaviour.moc"
