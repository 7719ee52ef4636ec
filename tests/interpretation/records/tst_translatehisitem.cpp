#include "answeringfiledialogs.h"
#include "conversationid.h"
#include "cwebfunction.h"
#include "fakepcmsink.h"
#include "recordfixture.h"
#include "standinhistory.h"
#include "standinfixture.h"
#include "standinwsreply.h"
#include "streamingclients.h"
#include "requiredchild.h"
#include "testmain.h"
#include "translatehisitem.h"
#include "wtip.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStandardPaths>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// Taken from the client's own constant, so waits and pushes address the connection that the client
// opens.
const QString kPush = QString::fromLatin1(CWebFunction::kPath);
const QString kSummaryPath = QStringLiteral("/api/translate/getTranHistory");

// Builds a summary result as the push channel delivers it. The message holds a status and a text
// but no conversation id, which is why the window has to match it with its own request. The tests
// use status 1 for running and 2 for done.
QByteArray summaryPush(int status, const QString &summary = QString())
{
    return StandinWsReply::result(
        QStringLiteral("GPT_SUMMARY"),
        QJsonObject { { QStringLiteral("summaryStatus"), status }, { QStringLiteral("summary"), summary } });
}

} // namespace

// The record window on records written as the interpretation window writes
// them: transcript, replay through a fake sink, text size, export and the
// summary states from the stand-in service and its push channel.
class TestTranslateHisItem : public QObject
{
    Q_OBJECT

private:
    StandinFixture m_fixture;
    // An alias into m_fixture, valid as long as the fixture is.
    StandinServer &m_server = m_fixture.server;
    // Made once in initTestCase() and kept for all tests, so text size, labels and button states
    // carry over from one test to the next.
    std::unique_ptr<TranslateHisItem> m_window;

    template <typename T>
    T *child(const char *name) const
    {
        return requiredChild<T>(m_window.get(), name);
    }
    QPushButton *playBtn() const { return child<QPushButton>("play_btn"); }
    QPushButton *summaryBtn() const { return child<QPushButton>("btn_summary"); }
    QSlider *slider() const { return child<QSlider>("horizontalSlider"); }
    QString startLabel() const { return child<QLabel>("label_start")->text(); }
    QString totalLabel() const { return child<QLabel>("label_total")->text(); }
    QPlainTextEdit *transcript() const { return child<QPlainTextEdit>("translate_text"); }
    QString summaryShown() const { return child<QTextEdit>("summary_text")->toPlainText(); }
    // The cast is unchecked. It holds because initTestCase() installs the fake before it creates
    // the window.
    FakePcmSink *sink() const { return static_cast<FakePcmSink *>(m_window->sink()); }
    // Reads a dynamic property of the button; a property that was never set counts as false.
    bool playMark() const { return playBtn()->property("play").toBool(); }
    // Null when the sink has no source, so tests use the result only while a replay is active or
    // paused.
    QFile *pcmFile() const { return qobject_cast<QFile *>(sink()->source()); }

    // Loads id and waits for its summary state when it has audio.
    void load(const QString &id)
    {
        // The count is taken before the load, so a request from an earlier test can't satisfy the
        // wait. A record without audio asks for no summary state, and waiting for one would run
        // into the timeout.
        const int before = m_server.requestCount(kSummaryPath);
        m_window->loadHistory(id);
        if (!m_window->pcmPath().isEmpty())
            QVERIFY(m_server.waitForRequest(kSummaryPath, before + 1));
        // The request having arrived doesn't mean its reply has been handled; this lets the event
        // loop deliver it.
        QTest::qWait(50);
    }

    // The user drags the slider to value.
    void userMovesSlider(int value)
    {
        // QAbstractSlider emits sliderMoved only while the slider is down, and sliderReleased when
        // it is let go. Setting the value alone would look like the replay clock moving it, not
        // the user.
        slider()->setSliderDown(true);
        slider()->setSliderPosition(value);
        slider()->setSliderDown(false);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.start(StandinFixture::AccountRequestsWorker | StandinFixture::StreamingClientsThreads));
        StreamingClients::instance()->webFunction()->start(m_fixture.token);
        // Later tests push as soon as they need to, so the channel must be connected before the
        // first of them runs.
        QVERIFY(m_server.waitForConnectionCount(kPush, 1));
        // The fake has to be in place before the window is constructed, as sink() assumes that the
        // window's sink is a FakePcmSink.
        FakePcmSink::install();
        m_window = std::make_unique<TranslateHisItem>();
        QVERIFY(m_window->isHidden());
    }

    void cleanupTestCase()
    {
        // The window goes first, while the fake sink and the service it works with still exist.
        m_window.reset();
        FakePcmSink::uninstall();
        m_fixture.stop();
    }

    // Runs after each test and each data row. Automatic summary answers are off again, unused
    // scripted replies are dropped, and the toasts are deleted so that tests counting them start
    // from zero. The window itself isn't reset.
    void cleanup()
    {
        m_server.setAnswerSummaries(false);
        m_server.clearScripts();
        QDir(ConversationId::dataFolder()).removeRecursively();
        qDeleteAll(m_window->findChildren<WTip *>());
    }

    // The hour field appears from 3600 seconds on and grows past two digits instead of wrapping:
    // 360000 / 3600 is 100. The row with 3725 seconds splits into 1 hour, 2 minutes and 5 seconds.
    void formatDuration_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("59 s") << qint64(59) << "00:59";
        QTest::newRow("a minute") << qint64(60) << "01:00";
        QTest::newRow("last before an hour") << qint64(3599) << "59:59";
        QTest::newRow("an hour") << qint64(3600) << "01:00:00";
        QTest::newRow("3725 s") << qint64(3725) << "01:02:05";
        QTest::newRow("over 99 hours") << qint64(360000) << "100:00:00";
    }

    void formatDuration()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(TranslateHisItem::formatDuration(seconds), text);
    }

    // A record of any length opens at once: its length is the file's size,
    // and nothing reads the audio until it plays.
    void audioOpensWithoutBeingRead_data()
    {
        // The window counts 32000 bytes as one second and drops the rest: 3,725,000 / 32000 is
        // 116.4, so the slider ends at 116 and the label says 01:56. 128,000,000 bytes give
        // exactly 4000 seconds, or 01:06:40.
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("seconds");
        QTest::newRow("3,725,000 bytes") << qint64(3725000) << "01:56" << 116;
        QTest::newRow("128,000,000 bytes, sparse") << qint64(128000000) << "01:06:40" << 4000;
    }

    void audioOpensWithoutBeingRead()
    {
        QFETCH(qint64, size);
        QFETCH(QString, total);
        QFETCH(int, seconds);
        const QString id = QStringLiteral("st-801");
        QVERIFY(RecordFixture::writeAudio(id, size, 64000));
        const qint64 before = RecordFixture::bytesReadByProcess();
        // Called directly, not through load(), whose waits would run the event loop and add
        // unrelated reads to the count. The limit of 256 KiB leaves room for incidental reads and
        // is still far below the smaller record's size.
        m_window->loadHistory(id);
        QVERIFY(RecordFixture::bytesReadByProcess() - before < 256 * 1024);
        QCOMPARE(totalLabel(), total);
        QCOMPARE(slider()->maximum(), seconds);
        QCOMPARE(startLabel(), QStringLiteral("00:00"));
        QVERIFY(playBtn()->isEnabled());
        QCOMPARE(m_window->pcmPath(), ConversationId::recordPath(id, QStringLiteral(".pcm")));
    }

    void transcriptShowsEveryLine()
    {
        const QString id = QStringLiteral("st-802");
        const QStringList lines { QStringLiteral("你好，欢迎参加会议。"),
                                  QStringLiteral("Hello, welcome to the meeting."), QStringLiteral("我们开始吧"),
                                  QStringLiteral("Let's begin") };
        QVERIFY(RecordFixture::writeTranscript(id, lines));
        load(id);
        // writeTranscript() ends every line with a newline, the last one too; four blocks for four
        // lines show that the final newline adds no empty block.
        QCOMPARE(transcript()->blockCount(), lines.size());
        QCOMPARE(transcript()->toPlainText(), lines.join(QLatin1Char('\n')));
        QVERIFY(transcript()->placeholderText().isEmpty());
        QVERIFY(transcript()->isReadOnly());
    }

    // A record made on another computer: no files here.
    void missingFilesSayNoLocalRecord()
    {
        // A record with audio comes first, so the empty state checked below must come from the
        // second load clearing the window and not from its initial state.
        const QString withAudio = QStringLiteral("st-803");
        QVERIFY(RecordFixture::writeAudio(withAudio, 3725000));
        load(withAudio);
        QCOMPARE(totalLabel(), QStringLiteral("01:56"));

        m_window->loadHistory(QStringLiteral("st-804"));
        QCOMPARE(transcript()->toPlainText(), QString());
        QVERIFY(!transcript()->placeholderText().isEmpty());
        QCOMPARE(totalLabel(), QStringLiteral("no local audio"));
        QVERIFY(m_window->pcmPath().isEmpty());
        QVERIFY(!playBtn()->isEnabled());
        QCOMPARE(slider()->maximum(), 0);
        // The disabled button must swallow the click: the sink's start count and the play mark
        // both stay as they were.
        const int starts = sink()->startCount();
        playBtn()->click();
        QCOMPARE(sink()->startCount(), starts);
        QVERIFY(!playMark());
    }

    void replayPausesResumesAndRestartsAtTheEnd()
    {
        const QString id = QStringLiteral("st-805");
        // Five seconds of audio, 160000 bytes, all of them written.
        QVERIFY(RecordFixture::writeAudio(id, 5 * 32000, 5 * 32000));
        load(id);
        const int starts = sink()->startCount();
        QTest::mouseClick(playBtn(), Qt::LeftButton);
        QVERIFY(playMark());
        QCOMPARE(sink()->state(), PcmSink::ActiveState);
        QCOMPARE(sink()->notifyInterval(), 1000);
        QCOMPARE(sink()->startPositions().constLast(), qint64(0));

        // Two seconds plus one buffer, as a device takes data ahead of what is heard. The clock
        // has to read 2 after it.
        sink()->pump(2 * 32000 + FakePcmSink::kBuffer);
        QCOMPARE(slider()->value(), 2);
        QCOMPARE(startLabel(), QStringLiteral("00:02"));

        QTest::mouseClick(playBtn(), Qt::LeftButton);
        QVERIFY(!playMark());
        QCOMPARE(sink()->state(), PcmSink::SuspendedState);
        // A suspended sink takes nothing, so the pump reports zero bytes and the position is kept
        // for the resume.
        QCOMPARE(sink()->pump(32000), qint64(0));
        QTest::mouseClick(playBtn(), Qt::LeftButton);
        QVERIFY(playMark());
        QCOMPARE(sink()->state(), PcmSink::ActiveState);
        // Resuming continues the same run: two clicks after the first start, the start count is
        // still only one higher.
        QCOMPARE(sink()->startCount(), starts + 1);

        // To the end: idle, back to the beginning.
        sink()->pump(10 * 32000);
        // The pump asks for 320000 bytes of a 160000-byte record, so the source runs dry within
        // this one call.
        QVERIFY(!playMark());
        QVERIFY(playBtn()->isEnabled());
        QCOMPARE(slider()->value(), 0);
        QTest::mouseClick(playBtn(), Qt::LeftButton);
        // After the end, a click is a new start from byte 0 and not a resume, so the count rises
        // once more.
        QCOMPARE(sink()->startCount(), starts + 2);
        QCOMPARE(sink()->startPositions().constLast(), qint64(0));
        QCOMPARE(sink()->pump(32000), qint64(32000));
        // Pauses the replay, since the window and its sink live on into the next test.
        QTest::mouseClick(playBtn(), Qt::LeftButton);
    }

    // The per-second clock follows the replay; only the user's move repositions it.
    void seekWhilePlayingNeverJumpsBack()
    {
        const QString id = QStringLiteral("st-806");
        QVERIFY(RecordFixture::writeAudio(id, 120 * 32000, 120 * 32000));
        load(id);
        QTest::mouseClick(playBtn(), Qt::LeftButton);
        sink()->pump(3 * 32000);
        userMovesSlider(30);
        QCOMPARE(startLabel(), QStringLiteral("00:30"));
        // Second 30 is byte 30 * 32000 = 960000. The file is repositioned at once, without waiting
        // for the next tick.
        QCOMPARE(pcmFile()->pos(), qint64(960000));

        // Three more seconds heard, the device a buffer ahead.
        qint64 read = 0;
        // The first round reads 32000 bytes plus a buffer, the other two 32000 each. After each
        // round the slider must equal the file position in whole seconds, so it goes on from 30
        // and ends at 33. A clock still counting from before the seek would fall back to the first
        // seconds.
        for (int second = 1; second <= 3; ++second) {
            read += sink()->pump(32000 + (second == 1 ? FakePcmSink::kBuffer : 0));
            QCOMPARE(pcmFile()->pos(), 960000 + read);
            QCOMPARE(slider()->value(), int((960000 + read) / 32000));
        }
        QCOMPARE(slider()->value(), 33);
        QTest::mouseClick(playBtn(), Qt::LeftButton);
    }

    // The output lets go of a record before the next one replaces it.
    void loadingAnotherRecordStopsTheReplayFirst()
    {
        QVERIFY(RecordFixture::writeAudio(QStringLiteral("st-807"), 10 * 32000, 10 * 32000));
        QVERIFY(RecordFixture::writeAudio(QStringLiteral("st-808"), 4 * 32000, 4 * 32000));
        load(QStringLiteral("st-807"));
        QTest::mouseClick(playBtn(), Qt::LeftButton);
        sink()->pump(2 * 32000);
        load(QStringLiteral("st-808"));
        // Checked before the new record is played: the sink is stopped and holds no source, so
        // nothing can still read from the first record's file.
        QCOMPARE(sink()->state(), PcmSink::StoppedState);
        QVERIFY(!sink()->source());
        QVERIFY(!playMark());
        QCOMPARE(totalLabel(), QStringLiteral("00:04"));
        QCOMPARE(startLabel(), QStringLiteral("00:00"));
        QTest::mouseClick(playBtn(), Qt::LeftButton);
        QCOMPARE(sink()->startPositions().constLast(), qint64(0));
        // Ten seconds are asked for and four delivered, 128000 bytes, which is the whole second
        // record read from its start.
        QCOMPARE(sink()->pump(10 * 32000), qint64(4 * 32000));
    }

    void textSizeLeavesTheReplayAlone()
    {
        const QString id = QStringLiteral("st-701"); // summarised on the service
        QVERIFY(RecordFixture::writeTranscript(id, { QStringLiteral("一"), QStringLiteral("one") }));
        // Audio is needed even for a test about text, because the window asks for the summary
        // state only when the record has some.
        QVERIFY(RecordFixture::writeAudio(id, 10 * 32000, 10 * 32000));
        load(id);
        QTRY_VERIFY(!summaryShown().isEmpty());
        auto *sizes = child<QComboBox>("comboBox");
        QStringList texts;
        for (int i = 0; i < sizes->count(); ++i)
            texts << sizes->itemText(i);
        QCOMPARE(texts, (QStringList { "9px", "10px", "11px", "12px", "13px", "14px", "15px", "16px" }));
        QCOMPARE(sizes->currentText(), QStringLiteral("11px"));
        QCOMPARE(transcript()->font().pointSize(), 11);

        QTest::mouseClick(playBtn(), Qt::LeftButton);
        sink()->pump(32000);
        const qint64 position = pcmFile()->pos();
        // The size is changed in mid-replay. Both text views must follow and keep their contents,
        // while the sink stays active and the file position doesn't move by a byte.
        sizes->setCurrentText(QStringLiteral("16px"));
        QCOMPARE(transcript()->font().pointSize(), 16);
        QCOMPARE(child<QTextEdit>("summary_text")->font().pointSize(), 16);
        QCOMPARE(transcript()->blockCount(), 2);
        QVERIFY(summaryShown().contains(id));
        QCOMPARE(sink()->state(), PcmSink::ActiveState);
        QCOMPARE(pcmFile()->pos(), position);
        QTest::mouseClick(playBtn(), Qt::LeftButton);
        // Restores the initial size: the window is shared, and languageChangeKeepsWhatIsShown()
        // expects 11px.
        sizes->setCurrentText(QStringLiteral("11px"));
    }

    void exportWritesUtf8Html()
    {
        const QString id = QStringLiteral("st-809");
        // The third line has characters that are special in HTML. It must appear in the export as
        // "A &lt; B &amp; C"; written raw, it would be read as markup.
        const QStringList lines { QStringLiteral("第一句话"), QStringLiteral("The first sentence"),
                                  QStringLiteral("A < B & C"), QStringLiteral("甲小于乙") };
        QVERIFY(RecordFixture::writeTranscript(id, lines));
        load(id);
        AnsweringFileDialogs dialogs;
        dialogs.answer = QDir(TestEnvironment::root()).filePath(QStringLiteral("out/transcript.doc"));
        // Creates the target's folder, as the export can't write into one that doesn't exist;
        // unwritableExportTarget() covers that case.
        QDir().mkpath(QFileInfo(dialogs.answer).absolutePath());
        QTest::mouseClick(child<QPushButton>("export_btn"), Qt::LeftButton);

        QCOMPARE(dialogs.questions.size(), 1);
        const AnsweringFileDialogs::Question asked = dialogs.questions.constFirst();
        QCOMPARE(asked.caption, QStringLiteral("Save File"));
        QCOMPARE(asked.filter, QStringLiteral("Docxs (*.doc)"));
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The suggested name holds 14 digits that change between runs, so it is matched by
        // pattern. The folder is escaped because its path may contain characters with a meaning in
        // a regular expression.
        QVERIFY2(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(documents)
                                    + QStringLiteral("/DOCX_\\d{14}\\.doc$"))
                     .match(asked.path)
                     .hasMatch(),
                 qPrintable(asked.path));

        QFile written(dialogs.answer);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY(bytes.contains("charset=utf-8"));
        for (const QString &line : lines)
            QVERIFY2(bytes.contains(line.toHtmlEscaped().toUtf8()), qPrintable(line));
        QVERIFY(bytes.contains("\xe7\xac\xac\xe4\xb8\x80")); // 第一 as UTF-8
        // One paragraph per transcript line, so four here; an extra empty paragraph would show up
        // in this count.
        QCOMPARE(bytes.count("<p"), lines.size());
        QVERIFY(m_window->findChildren<WTip *>().isEmpty());
    }

    void exportCancelledOrWithoutTranscriptWritesNothing()
    {
        AnsweringFileDialogs dialogs;
        const QString before = TestEnvironment::root();
        const QStringList files = RecordFixture::tree(before);
        QVERIFY(RecordFixture::writeTranscript(QStringLiteral("st-810"), { QStringLiteral("a"), QStringLiteral("b") }));
        load(QStringLiteral("st-810"));
        // Taken after the transcript is written and loaded, so the comparison below sees only what
        // the export itself adds.
        const QStringList withTranscript = RecordFixture::tree(before);
        m_window->exportTranscript(); // cancelled: the answer is empty
        QCOMPARE(dialogs.questions.size(), 1);
        QCOMPARE(RecordFixture::tree(before), withTranscript);

        load(QStringLiteral("st-811")); // no transcript here: no question
        m_window->exportTranscript();
        // The count is still 1 from the first export: with no transcript loaded, the export
        // returns before it asks for a file name.
        QCOMPARE(dialogs.questions.size(), 1);
        Q_UNUSED(files)
    }

    void unwritableExportTarget()
    {
        QVERIFY(RecordFixture::writeTranscript(QStringLiteral("st-812"), { QStringLiteral("a"), QStringLiteral("b") }));
        load(QStringLiteral("st-812"));
        AnsweringFileDialogs dialogs;
        // The parent folders are never created, so opening the file for writing fails. The user
        // has to be told by exactly one toast.
        dialogs.answer = QDir(TestEnvironment::root()).filePath(QStringLiteral("no/such/folder/x.doc"));
        m_window->exportTranscript();
        QVERIFY(!QFile::exists(dialogs.answer));
        QCOMPARE(m_window->findChildren<WTip *>().size(), 1);
    }

    // Ids that are no plain file name open and read nothing, wherever the
    // files they name would be.
    void hostileIdsReadNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("parent") << QStringLiteral("../x");
        QTest::newRow("sub-folder") << QStringLiteral("a/b");
        QTest::newRow("dot dot") << QStringLiteral("..");
    }

    void hostileIdsReadNothing()
    {
        QFETCH(QString, id);
        const QString data = ConversationId::dataFolder();
        // Real files are put where each id would lead, since an empty window proves nothing if
        // there was nothing to read. "../x" lands beside the data folder, "a/b" in a folder below
        // it, and ".." becomes a file named "...txt" inside it.
        QVERIFY(RecordFixture::writeFile(data + QLatin1Char('/') + id + QStringLiteral(".txt"), "secret\n"));
        QVERIFY(
            RecordFixture::writeFile(data + QLatin1Char('/') + id + QStringLiteral(".pcm"), QByteArray(64000, 'x')));
        // The parent of the data folder, so that the listing also covers the file "../x" leads to.
        const QString home = QFileInfo(data).absolutePath();
        const QStringList before = RecordFixture::tree(home);
        AnsweringFileDialogs dialogs;
        dialogs.answer = QDir(TestEnvironment::root()).filePath(QStringLiteral("hostile.doc"));
        const int summaries = m_server.requestCount(kSummaryPath);
        m_window->loadHistory(id);
        QCOMPARE(transcript()->toPlainText(), QString());
        QCOMPARE(totalLabel(), QStringLiteral("no local audio"));
        m_window->exportTranscript();
        QVERIFY(dialogs.questions.isEmpty());
        QCOMPARE(RecordFixture::tree(home), before);
        // Gives a wrongly sent request time to arrive before the count is compared.
        QTest::qWait(50);
        QCOMPARE(m_server.requestCount(kSummaryPath), summaries);
        // cleanup() removes only the data folder, and the files for "../x" lie outside it.
        QFile::remove(data + QLatin1Char('/') + id + QStringLiteral(".txt"));
        QFile::remove(data + QLatin1Char('/') + id + QStringLiteral(".pcm"));
    }

    // The state the service reports at a load.
    void summaryStateOfALoad_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("summary");
        // A new summary can be asked for when none exists or the last one failed. While one is
        // running or done, the button is disabled, and only the done state shows a text.
        QTest::newRow("0 none yet") << "st-820" << 0 << "Summarise" << true << false;
        QTest::newRow("1 running") << "st-821" << 1 << "Summarising" << false << false;
        QTest::newRow("2 done") << "st-822" << 2 << "Summarised" << false << true;
        QTest::newRow("-1 failed") << "st-823" << -1 << "Summary failed" << true << false;
    }

    void summaryStateOfALoad()
    {
        QFETCH(QString, id);
        QFETCH(int, status);
        QFETCH(QString, label);
        QFETCH(bool, enabled);
        QFETCH(bool, summary);
        // Set before the load, because the window reads the state while loading.
        StandinHistory::setSummaryStatus(id, status);
        QVERIFY(RecordFixture::writeAudio(id, 32000));
        // A window closed after an earlier conversation starts enabled.
        QTest::mouseClick(child<QPushButton>("close_btn"), Qt::LeftButton);
        load(id);
        // The label changes when the reply is handled, so it is polled. The checks after it can be
        // immediate, since the same reply has settled them.
        QTRY_COMPARE(summaryBtn()->text(), label);
        QCOMPARE(summaryBtn()->isEnabled(), enabled);
        QCOMPARE(summaryShown().contains(id), summary);
        const QJsonObject asked = m_server.requests(kSummaryPath).constLast().jsonObject();
        QCOMPARE(asked.value(QStringLiteral("conversationId")).toString(), id);
    }

    void failedSummaryStateChangesNothing()
    {
        const QString id = QStringLiteral("st-824");
        QVERIFY(RecordFixture::writeAudio(id, 32000));
        m_server.scriptReply(kSummaryPath, StandinReply::failure(500, QStringLiteral("busy")));
        load(id);
        // This text is none of the four state labels in summaryStateOfALoad_data(). When the query
        // fails, the window claims no state and leaves the button usable.
        QCOMPARE(summaryBtn()->text(), QStringLiteral("summary"));
        QVERIFY(summaryBtn()->isEnabled());
    }

    void summaryFollowsThePushChannel_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("summary");
        QTest::newRow("done") << "st-830"
                              << "Already Summary" << false << true;
        QTest::newRow("failed") << "st-fail-831"
                                << "Retry Summary" << true << false;
    }

    void summaryFollowsThePushChannel()
    {
        QFETCH(QString, id);
        QFETCH(QString, label);
        QFETCH(bool, enabled);
        QFETCH(bool, summary);
        QVERIFY(RecordFixture::writeAudio(id, 32000));
        load(id);
        QCOMPARE(summaryBtn()->text(), QStringLiteral("Summarise"));
        m_server.setAnswerSummaries(true);
        QTest::mouseClick(summaryBtn(), Qt::LeftButton);
        QVERIFY(m_server.waitForWsMessage(kPush, id.toUtf8()));
        QTRY_COMPARE(summaryBtn()->text(), label);
        QTRY_COMPARE(summaryBtn()->isEnabled(), enabled);
        QTRY_COMPARE(summaryShown().contains(id), summary);
        // summaryText() has to agree with the widget in both outcomes.
        QCOMPARE(m_window->summaryText().contains(id), summary);
    }

    // Pushes name no conversation: those for a conversation no longer shown
    // change nothing, and the shown one's state is read again.
    void pushForAnotherConversationIsIgnored()
    {
        const QString asked = QStringLiteral("st-840");
        const QString shown = QStringLiteral("st-841");
        QVERIFY(RecordFixture::writeAudio(asked, 32000));
        QVERIFY(RecordFixture::writeAudio(shown, 32000));
        load(asked);
        QTest::mouseClick(summaryBtn(), Qt::LeftButton);
        // The request for the first conversation is now open, and automatic answers are off, so
        // its results come only from the pushes below. Loading the second record before this wait
        // could leave the request unsent.
        QVERIFY(m_server.waitForWsMessage(kPush, asked.toUtf8()));
        load(shown);
        // Counted after the second load, so that only the re-read caused by a push can raise it.
        const int reads = m_server.requestCount(kSummaryPath);
        m_server.push(kPush, summaryPush(1));
        // An ignored push leaves no sign to wait for, so a fixed pause lets it be handled before
        // the checks.
        QTest::qWait(100);
        QCOMPARE(summaryBtn()->text(), QStringLiteral("Summarise"));
        QVERIFY(summaryBtn()->isEnabled());
        // The result ends the request made for st-840. Its text must not appear under st-841;
        // instead the window asks the service for the state of st-841, which is still "Summarise".
        m_server.push(kPush, summaryPush(2, QStringLiteral("Summary of st-840")));
        QVERIFY(m_server.waitForRequest(kSummaryPath, reads + 1));
        QTest::qWait(100);
        QCOMPARE(m_server.requests(kSummaryPath).constLast().jsonObject().value("conversationId").toString(), shown);
        QCOMPARE(summaryBtn()->text(), QStringLiteral("Summarise"));
        QVERIFY(summaryBtn()->isEnabled());
        QCOMPARE(summaryShown(), QString());
        QVERIFY(m_window->summaryText().isEmpty());
    }

    void pushWithoutARequestIsIgnored()
    {
        QVERIFY(RecordFixture::writeAudio(QStringLiteral("st-842"), 32000));
        load(QStringLiteral("st-842"));
        // The summary button was never clicked for this record, so no request is open and neither
        // the running state nor the finished text may be taken over.
        m_server.push(kPush, summaryPush(1));
        m_server.push(kPush, summaryPush(2, QStringLiteral("stray")));
        QTest::qWait(100);
        QCOMPARE(summaryBtn()->text(), QStringLiteral("Summarise"));
        QCOMPARE(summaryShown(), QString());
    }

    void pushedFailuresShowOnTheWindow()
    {
        // An error on the channel is shown even though no summary was requested here, with the
        // service's own message as the text. Exactly one toast is expected, as cleanup() has
        // deleted those of earlier tests.
        m_server.push(kPush, QByteArray(R"({"code":500,"msg":"Summary service unavailable"})"));
        QTRY_COMPARE(m_window->findChildren<WTip *>().size(), 1);
        QCOMPARE(m_window->findChildren<WTip *>().constFirst()->text(), QStringLiteral("Summary service unavailable"));
    }

    // A language change says again what is loaded, not the form's placeholders.
    void languageChangeKeepsWhatIsShown()
    {
        const QString id = QStringLiteral("st-860");
        QVERIFY(RecordFixture::writeAudio(id, 3725000, 64000));
        QVERIFY(RecordFixture::writeTranscript(id, { QStringLiteral("一"), QStringLiteral("one") }));
        load(id);
        // Moves the start label off 00:00, so that a reset to the form's text would be noticed
        // below.
        userMovesSlider(42);
        m_server.push(kPush, summaryPush(1)); // no request: ignored
        QEvent change(QEvent::LanguageChange);
        // sendEvent() delivers the event before it returns, so the labels can be compared without
        // waiting.
        QCoreApplication::sendEvent(m_window.get(), &change);
        QCOMPARE(totalLabel(), QStringLiteral("01:56"));
        QCOMPARE(startLabel(), QStringLiteral("00:42"));
        QCOMPARE(summaryBtn()->text(), QStringLiteral("Summarise"));
        QCOMPARE(transcript()->blockCount(), 2);
        QCOMPARE(child<QComboBox>("comboBox")->currentText(), QStringLiteral("11px"));
    }

    void closeStopsTheReplayAndHides()
    {
        QVERIFY(RecordFixture::writeAudio(QStringLiteral("st-850"), 4 * 32000, 4 * 32000));
        load(QStringLiteral("st-850"));
        // The window is created hidden, so without this the isHidden() check after the click would
        // pass even if closing did nothing.
        m_window->show();
        QTest::mouseClick(playBtn(), Qt::LeftButton);
        QCOMPARE(sink()->state(), PcmSink::ActiveState);
        QTest::mouseClick(child<QPushButton>("close_btn"), Qt::LeftButton);
        QVERIFY(m_window->isHidden());
        QCOMPARE(sink()->state(), PcmSink::StoppedState);
        QVERIFY(!playMark());
        // Closing also leaves the summary button enabled. summaryStateOfALoad() relies on this
        // when it closes the window before each row.
        QVERIFY(summaryBtn()->isEnabled());
    }
};

VORNELLE_TEST_MAIN_GUI(TestTranslateHisItem)
#include "tst_translatehisitem.moc"
