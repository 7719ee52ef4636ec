#include "chatbothandler.h"
#include "pcmtone.h"
#include "speechsegmenter.h"
#include "standinroute.h"
#include "testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// Turns events into text such as "2 FIN", the segment number followed by whether the event closes
// that segment. Comparing string lists checks number, kind and order at once, and lets a failed
// QCOMPARE print readable values.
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
        // Bytes handed to one feed() call, which need not match how the tone and silence were put
        // together.
        QTest::addColumn<int>("chunk");
        QTest::addColumn<QStringList>("events");
        const QByteArray quiet400 = PcmTone::silence(400);
        QTest::newRow("silence") << PcmTone::silence(2000) << 1280 << QStringList();
        QTest::newRow("noise below the threshold") << PcmTone::tone(1000, 440, 300) << 1280 << QStringList();
        QTest::newRow("one loud frame") << PcmTone::tone(40) + quiet400 << 1280 << QStringList({ "1 MID", "1 FIN" });
        // 360 ms of silence is short of the 400 ms that ends a segment, so the segment is still
        // open when the input runs out and no FIN is expected.
        QTest::newRow("not over before 400 ms")
            << PcmTone::tone(40) + PcmTone::silence(360) << 1280 << QStringList({ "1 MID" });
        // Longer speech repeats MID for the same segment while it grows. Chunks of 999 bytes cut
        // the stream at uneven places, so the result must not depend on where one call ends and
        // the next begins.
        QTest::newRow("growing, odd chunk sizes")
            << PcmTone::tone(480) + quiet400 << 999 << QStringList({ "1 MID", "1 MID", "1 MID", "1 FIN" });
        QTest::newRow("two segments") << PcmTone::tone(80) + quiet400 + PcmTone::tone(80) + quiet400 << 1280
                                      << QStringList({ "1 MID", "1 FIN", "2 MID", "2 FIN" });
        // The 360 ms pause neither closes segment 1 nor makes the second tone count as segment 2.
        // Only the final 400 ms of silence gives the FIN.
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
        // mid() returns a shorter piece at the end, so the tail is fed as well. finish() is not
        // called here, which means an expected FIN has to come from the silence in the data.
        for (int offset = 0; offset < pcm.size(); offset += chunk)
            seen += segmenter.feed(pcm.mid(offset, chunk));
        QCOMPARE(describe(seen), events);
    }

    void segmenterFinishEndsAnOpenSegmentOnce()
    {
        SpeechSegmenter segmenter;
        QCOMPARE(describe(segmenter.feed(PcmTone::tone(40))), QStringList({ "1 MID" }));
        QVERIFY(segmenter.inSegment());
        // finish() closes the open segment without waiting for silence. A second call finds
        // nothing open and returns no events, and the next tone opens segment 2 instead of reusing
        // number 1.
        QCOMPARE(describe(segmenter.finish()), QStringList({ "1 FIN" }));
        QVERIFY(segmenter.finish().isEmpty());
        QCOMPARE(describe(segmenter.feed(PcmTone::tone(40))), QStringList({ "2 MID" }));
    }

    // Frames with their arrival times ("tone@ms": 40 ms of tone, "quiet@ms":
    // 400 ms of silence), and "idle@ms" for a look at the clock with no frame.
    void segmenterEndsWhenFramesStop_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("events");
        // The last frame arrived at 40, so at 440 exactly 400 ms have passed and the segment ends.
        // The next row asks at 439, after 399 ms, and must still find it open.
        QTest::newRow("gap ends the segment")
            << QStringList({ "tone@0", "tone@40", "idle@440" }) << QStringList({ "1 MID", "1 FIN" });
        QTest::newRow("not before the span")
            << QStringList({ "tone@0", "tone@40", "idle@439" }) << QStringList({ "1 MID" });
        // The frame at 1000 both reveals the gap and starts new speech, so a single feed() call
        // has to return the FIN of segment 1 before the MID of segment 2.
        QTest::newRow("late frame ends the old one first")
            << QStringList({ "tone@0", "tone@1000" }) << QStringList({ "1 MID", "1 FIN", "2 MID" });
        // The gap is measured from the latest frame, not from the start of the segment: 900 is
        // only 300 ms after the frame at 600.
        QTest::newRow("steady frames keep it open")
            << QStringList({ "tone@0", "tone@300", "tone@600", "idle@900" }) << QStringList({ "1 MID" });
        // Frames arrive just 40 ms apart here, so the end comes from the 400 ms of silence inside
        // the first quiet frame and not from a gap in arrival.
        QTest::newRow("quiet frames still count")
            << QStringList({ "tone@0", "quiet@40", "quiet@80" }) << QStringList({ "1 MID", "1 FIN" });
        QTest::newRow("idle without a segment") << QStringList({ "quiet@0", "idle@5000" }) << QStringList();
        QTest::newRow("ends once") << QStringList({ "tone@0", "idle@500", "idle@900" })
                                   << QStringList({ "1 MID", "1 FIN" });
    }

    void segmenterEndsWhenFramesStop()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, events);
        SpeechSegmenter segmenter;
        QList<SpeechSegmenter::Event> seen;
        for (const QString &step : steps) {
            // A step splits at the "@": "tone@40" gives the kind "tone" and the arrival time 40. A
            // kind other than idle or tone is fed as silence.
            const QString kind = step.section(QLatin1Char('@'), 0, 0);
            const qint64 at = step.section(QLatin1Char('@'), 1).toLongLong();
            if (kind == QLatin1String("idle"))
                seen += segmenter.idle(at);
            else if (kind == QLatin1String("tone"))
                seen += segmenter.feed(PcmTone::tone(40), at);
            else
                seen += segmenter.feed(PcmTone::silence(400), at);
        }
        QCOMPARE(describe(seen), events);
        // The deadline is negative exactly when no segment is open. The rows cover both cases,
        // since some end with segment 1 or 2 still open and others with nothing open.
        QCOMPARE(segmenter.quietDeadline() >= 0, segmenter.inSegment());
    }

    void chatPiecesKeepSurrogatePairsWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << QStringLiteral("The quick brown fox jumps over the lazy dog");
        // Eleven letters fill indexes 0 to 10, so the two UTF-16 units of the first emoji sit at
        // 11 and 12. A cut after 12 units would fall between them.
        QTest::newRow("emoji at the cut") << QString(11, QLatin1Char('a')) + QStringLiteral("🙂🙂 and more");
        QTest::newRow("chinese") << QStringLiteral("这是一个很长的中文回答，用来检查分段是否正确。");
    }

    void chatPiecesKeepSurrogatePairsWhole()
    {
        QFETCH(QString, text);
        const QStringList pieces = ChatBotHandler::pieces(text);
        // Joining the pieces must give back the exact text, so nothing may be dropped, added or
        // trimmed at a cut.
        QCOMPARE(pieces.join(QString()), text);
        for (const QString &piece : pieces) {
            // Also guards the back() call below, which needs a non-empty string. For the empty
            // text it means the list must hold no pieces at all.
            QVERIFY(!piece.isEmpty());
            QVERIFY(piece.size() <= ChatBotHandler::kPieceLength);
            QVERIFY(!piece.back().isHighSurrogate());
        }
    }

    // Every paged list of the stand-in answers through one helper.
    void listsPageAsTheServiceDoes_data()
    {
        QTest::addColumn<int>("rows");
        // Two numbers in the records column are the first and last value expected on the page; a
        // pages value of -1 marks a request that must be refused.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<int>>("records"); // empty and code 400 for refused paging
        QTest::addColumn<int>("pages");
        QTest::newRow("first page") << 25 << QByteArray(R"({"pageNo":1,"pageSize":10})") << QList<int> { 0, 9 } << 3;
        QTest::newRow("short last page") << 25 << QByteArray(R"({"pageNo":3,"pageSize":10})") << QList<int> { 20, 24 }
                                         << 3;
        // Asking past the end is no error: the answer is still code 200 with 3 pages, only without
        // records.
        QTest::newRow("beyond the last") << 25 << QByteArray(R"({"pageNo":4,"pageSize":10})") << QList<int>() << 3;
        QTest::newRow("empty list") << 0 << QByteArray(R"({"pageNo":1,"pageSize":10})") << QList<int>() << 0;
        QTest::newRow("page size 0") << 25 << QByteArray(R"({"pageNo":1,"pageSize":0})") << QList<int>() << -1;
        QTest::newRow("no page number") << 25 << QByteArray(R"({"pageSize":10})") << QList<int>() << -1;
        // The start offset, 2147483646 times 2147483647, does not fit an int. The page must still
        // come back empty, and the 25 rows count as one page of that size.
        QTest::newRow("page far beyond int")
            << 25 << QByteArray(R"({"pageNo":2147483647,"pageSize":2147483647})") << QList<int>() << 1;
    }

    void listsPageAsTheServiceDoes()
    {
        QFETCH(int, rows);
        QFETCH(QByteArray, body);
        QFETCH(QList<int>, records);
        QFETCH(int, pages);
        // Row i holds the number i, so the values on a page show which rows were picked.
        QJsonArray list;
        for (int i = 0; i < rows; ++i)
            list.append(i);
        StandinRequest request;
        request.body = body;
        const QJsonObject reply = QJsonDocument::fromJson(StandinRoute::page(list, request).body).object();
        if (pages < 0) {
            QCOMPARE(reply.value("code").toInt(), 400);
            QCOMPARE(reply.value("msg").toString(), QStringLiteral("Invalid paging parameters"));
            return;
        }
        const QJsonObject data = reply.value("data").toObject();
        const QJsonObject asked = QJsonDocument::fromJson(body).object();
        QCOMPARE(reply.value("code").toInt(), 200);
        QCOMPARE(data.value("total").toInt(), rows);
        QCOMPARE(data.value("pages").toInt(), pages);
        QCOMPARE(data.value("current").toInt(), asked.value("pageNo").toInt());
        QCOMPARE(data.value("size").toInt(), asked.value("pageSize").toInt());
        const QJsonArray got = data.value("records").toArray();
        // Returns early because first() and last() below must not be called on an empty list.
        if (records.isEmpty()) {
            QVERIFY(got.isEmpty());
            return;
        }
        // For the short last page this is 24 - 20 + 1 = 5 records, with 20 first and 24 last.
        QCOMPARE(got.size(), records.last() - records.first() + 1);
        QCOMPARE(got.first().toInt(), records.first());
        QCOMPARE(got.last().toInt(), records.last());
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after the class.
VORNELLE_TEST_MAIN_CORE(TestStandinBehaviour)
#include "tst_standinbehaviour.moc"
