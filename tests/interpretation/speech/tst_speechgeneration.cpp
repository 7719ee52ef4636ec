// The speech generation window against the stand-in: the text limit, the
// voice export written only when it is audio, Play on its own temporary
// file, and the hot key's route check and device choice.

#include "answeringfiledialogs.h"
#include "conformpointsdlg.h"
#include "dialoganswers.h"
#include "fakeaudioroute.h"
#include "fakemediaplayer.h"
#include "speechfixture.h"
#include "testmain.h"
#include "voicechoice.h"
#include "voicecompositor.h"
#include "voicemeeterroute.h"
#include "wspeechgenerationui.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using Device = VoiceMeeterRoute::Device;
using Devices = QList<Device>;

namespace {

// Play and export both post here, and isPlay in the body tells them apart.
const QString kExport = QStringLiteral("/business/voiceGen/export");

// A file that cannot be opened reads as "<missing>", so a comparison fails with a telling text and
// an absent file is not taken for an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Answers the points question with "Cancel" and keeps its text.
class PointsAnswers
{
public:
    PointsAnswers()
    {
        // A modal dialog runs its own event loop and holds up the code that opened it, but timers
        // still fire there. So a 5 ms poll can answer it from inside.
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<ConformPointsDlg *>(QApplication::activeModalWidget());
            // No modal window, or one of another kind, is left alone until the next tick.
            if (!dialog)
                return;
            // Kept before the dialog is rejected, while its label can still be read.
            messages << dialog->findChild<QLabel *>(QStringLiteral("label_content"))->text();
            dialog->reject();
        });
        m_timer.start();
    }
    QStringList messages;

private:
    // As a member it stops with the object, so the callback never runs on a destroyed this.
    QTimer m_timer;
};

} // namespace

// Each test builds a Window of its own, while server and temporary folder last for the whole run.
// init empties the request log and the scripts, so counts and constFirst refer to the running test
// alone.
class TestSpeechGeneration : public QObject
{
    Q_OBJECT

    SpeechFixture m_fixture;
    QTemporaryDir m_dir;

    // The window under test with its talk client and the fakes for players and file dialogs.
    // Members are built from top to bottom, so the fakes stand before the constructor creates ui.
    struct Window
    {
        VoiceCompositor client;
        FakeMediaPlayers players;
        AnsweringFileDialogs files;
        std::unique_ptr<WSpeechGenerationUi> ui;

        Window()
        {
            // The client is initialized before the window gets its pointer. The window has no
            // parent, so the unique_ptr alone owns it.
            client.init();
            ui = std::make_unique<WSpeechGenerationUi>(nullptr, &client);
        }
        ~Window()
        {
            // The window was given a pointer to the client, so it has to go before the client is
            // released.
            ui.reset();
            client.release();
        }
        template <typename T>
        T *child(const char *name) const
        {
            return ui->findChild<T *>(QLatin1String(name));
        }
        QTextEdit *text() const { return child<QTextEdit>("textEdit"); }
        QString counter() const { return child<QLabel>("label_tail")->text(); }
        QPushButton *play() const { return child<QPushButton>("play_btn"); }
        QPushButton *exportButton() const { return child<QPushButton>("pb_export"); }
    };

    // Leaves the window with one voice, code 301, selected. The list arrives some time after
    // refreshData, hence the wait of up to 5 seconds. Tests that expect an export call this first,
    // as the request carries the voice code as ttsSpeaker.
    bool fillVoices(Window &window)
    {
        m_fixture.scriptSpeakers({ { 1, 301, "Amy", 2, "English", 1, "Female" } });
        window.ui->refreshData();
        return QTest::qWaitFor([&] { return window.ui->voiceChoice()->currentVoiceCode() == 301; }, 5000);
    }

    int exports() const { return m_fixture.server.requestCount(kExport); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_fixture.start());
    }
    void cleanupTestCase() { m_fixture.stop(); }
    void init()
    {
        m_fixture.server.clearRequests();
        m_fixture.server.clearScripts();
    }

    void atCreation()
    {
        Window window;
        QVERIFY(window.ui->isHidden());
        QCOMPARE(window.ui->objectName(), QStringLiteral("WSpeechGenerationUiClass"));
        QCOMPARE(window.ui->size(), QSize(1078, 297));
        QCOMPARE(window.counter(), QStringLiteral("0/1000"));
        // The property follows the playback: false at rest, true while audio plays.
        QCOMPARE(window.play()->property("play").toBool(), false);
        QCOMPARE(window.ui->windowTitle(), QStringLiteral("Talvero Generation&Talk"));
        QCOMPARE(window.text()->placeholderText(), QStringLiteral("Generated text will appear here"));
    }

    void textLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kept");
        // This character lies beyond U+FFFF, so a QString stores it as two units, a surrogate
        // pair, and it counts as 2 towards the limit.
        const QString pair = QString::fromUcs4(U"\U0001F3B5");
        QTest::newRow("999") << QString(999, 'a') << 999;
        QTest::newRow("1000") << QString(1000, 'a') << 1000;
        QTest::newRow("1500 pasted") << QString(1500, 'a') << 1000;
        // 999 + 2 = 1001 passes the limit, and a cut at 1000 would leave half a pair, so the text
        // ends at 999.
        QTest::newRow("a pair across the limit goes whole") << QString(999, 'a') + pair + "tail" << 999;
        // 998 + 2 = 1000 fits exactly, so only "tail" is dropped.
        QTest::newRow("a pair that ends at the limit stays") << QString(998, 'a') + pair + "tail" << 1000;
    }

    void textLimit()
    {
        QFETCH(QString, typed);
        QFETCH(int, kept);
        Window window;
        window.text()->setPlainText(QString());
        // Inserts the whole text in one edit, as a paste does, so the limit has to cut a long
        // surplus and not just single keys.
        window.text()->insertPlainText(typed);
        const QString text = window.text()->toPlainText();
        QCOMPARE(text.size(), kept);
        QCOMPARE(text, typed.left(kept));
        // The check for an empty text comes first because back() needs a character. A high
        // surrogate at the end would be half a pair.
        QVERIFY(!text.isEmpty() && !text.back().isHighSurrogate());
        QVERIFY(window.text()->textCursor().position() <= kept);
        QCOMPARE(window.counter(), QStringLiteral("%1/1000").arg(kept));
    }

    void typingPastTheLimitKeepsTheCursor()
    {
        Window window;
        window.ui->show();
        window.text()->setPlainText(QString(1000, 'a'));
        QTextCursor cursor = window.text()->textCursor();
        // The cursor stands inside a full text. Typing "bc" there has to push two letters off the
        // end, keeping 1000, and leave the cursor at 10 + 2 = 12 rather than at the end.
        cursor.setPosition(10);
        window.text()->setTextCursor(cursor);
        QTest::keyClicks(window.text(), QStringLiteral("bc"));
        QCOMPARE(window.text()->toPlainText().size(), 1000);
        QVERIFY(window.text()->toPlainText().startsWith(QString(10, 'a') + "bc"));
        QCOMPARE(window.text()->textCursor().position(), 12);
        // One letter less shows that the counter also follows a text that falls below the limit.
        QTest::keyClick(window.text(), Qt::Key_Backspace);
        QCOMPARE(window.counter(), QStringLiteral("999/1000"));
    }

    void emptyTextSendsNothing()
    {
        Window window;
        // A usable answer is ready, so a dialog opened by mistake would lead to an export and not
        // pass as cancelled.
        window.files.answer = m_dir.filePath(QStringLiteral("never.mp3"));
        window.play()->click();
        window.exportButton()->click();
        QTest::qWait(200);
        QCOMPARE(exports(), 0);
        QVERIFY(window.files.questions.isEmpty());
    }

    void cancellingTheSaveDialogSendsNothing()
    {
        Window window;
        window.text()->setPlainText(QStringLiteral("hello"));
        // An empty path is how the fake dialog reports a cancel.
        window.files.answer.clear();
        window.exportButton()->click();
        QCOMPARE(window.files.questions.size(), 1);
        const AnsweringFileDialogs::Question asked = window.files.questions.constFirst();
        QCOMPARE(asked.caption, QStringLiteral("Save Mp3 File"));
        QCOMPARE(asked.filter, QStringLiteral("mp3(*.mp3)"));
        // Only the beginning of the suggested path is compared; what follows the prefix is left
        // open.
        QVERIFY2(asked.path.startsWith(QDir::homePath() + QStringLiteral("/out-put-")), qPrintable(asked.path));
        QTest::qWait(200);
        QCOMPARE(exports(), 0);
    }

    void exportReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("written");
        // At most one of toast and points is filled. When both are empty and nothing is written,
        // the window has to stay silent.
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("points");
        QTest::newRow("MP3") << "mp3" << true << ""
                             << "";
        QTest::newRow("points used up") << "30001" << false << ""
                                        << "Points used up, recharge please";
        QTest::newRow("a refusal") << "500" << false << "The service is busy"
                                   << "";
        QTest::newRow("a refusal without a text") << "silent" << false << ""
                                                  << "";
        QTest::newRow("HTTP failure") << "http500" << false << "Speech generation failed, please try again later."
                                      << "";
        QTest::newRow("time-out") << "timeout" << false << "Speech generation timed out, please try again later."
                                  << "";
    }

    // An outcome can show in three places: the file, a toast or the points question. Each row
    // checks the place it expects, then that no further toast came and that a failure left the
    // earlier file as it was.
    void exportReplies()
    {
        QFETCH(QString, reply);
        QFETCH(bool, written);
        QFETCH(QString, toast);
        QFETCH(QString, points);
        if (reply == QLatin1String("30001"))
            m_fixture.server.scriptReply(kExport, StandinReply::failure(30001, points));
        else if (reply == QLatin1String("500"))
            m_fixture.server.scriptReply(kExport, StandinReply::failure(500, toast));
        else if (reply == QLatin1String("silent"))
            m_fixture.server.scriptReply(kExport, StandinReply::failure(500, QString()));
        else if (reply == QLatin1String("http500"))
            m_fixture.server.scriptReply(kExport, StandinReply::raw("Internal error", 500));
        else if (reply == QLatin1String("timeout"))
            m_fixture.server.scriptReply(kExport, StandinReply::raw("late audio", 200, "audio/mpeg").delayed(2500));

        // A file the user already has at the chosen path.
        const QString path
            = m_dir.filePath(QStringLiteral("export-%1.mp3").arg(QTest::currentDataTag()).replace(' ', '_'));
        {
            // The block closes this file before the window writes to the same path.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the user's earlier file");
        }
        Window window;
        window.ui->show();
        QVERIFY(fillVoices(window));
        // Has to live before the click: the points question is modal and would wait for an answer
        // with nobody there to give one.
        PointsAnswers answers;
        // Set before the click, as the click opens the dialog that returns it.
        window.files.answer = path;
        window.text()->setPlainText(QStringLiteral("Hello there"));
        window.exportButton()->click();
        QVERIFY(m_fixture.server.waitForRequest(kExport, 1));
        const QJsonObject body = m_fixture.bodies(kExport).constFirst();
        // Compares the whole body, so an additional field fails as well as a wrong value.
        QCOMPARE(body, (QJsonObject { { "isPlay", false }, { "message", "Hello there" }, { "ttsSpeaker", 301 } }));

        if (written) {
            // The path exists from the start, so the sign of success is changed content and not
            // the file's existence.
            QTRY_VERIFY(readFile(path) != "the user's earlier file");
            const QByteArray mp3 = readFile(path);
            // MPEG audio frames (LAME writes no ID3 tag here).
            QVERIFY(mp3.size() > 1000);
            // An MPEG audio frame starts with eleven set bits: the byte FF and the top three bits
            // of the next one. The mask E0 keeps those three, so FB, for example, gives E0.
            QCOMPARE(quint8(mp3[0]), quint8(0xFF));
            QCOMPARE(quint8(mp3[1]) & 0xE0, 0xE0);
        } else if (!points.isEmpty()) {
            QTRY_COMPARE(answers.messages.size(), 1);
            QVERIFY2(answers.messages[0].contains(points), qPrintable(answers.messages[0]));
        } else if (!toast.isEmpty()) {
            QCOMPARE(waitForToasts(window.ui.get()), QStringList { toast });
        } else {
            // A silent refusal gives no sign to wait for, so a fixed time passes before the checks
            // below.
            QTest::qWait(300);
        }
        // The expected toast has been taken by now, so anything found here is one too many.
        QCOMPARE(takeToasts(window.ui.get()), QStringList());
        if (!written)
            QCOMPARE(readFile(path), QByteArray("the user's earlier file"));
        // Nothing of the write is left beside it.
        QCOMPARE(QDir(m_dir.path()).entryList({ QFileInfo(path).fileName() + "*" }, QDir::Files),
                 QStringList { QFileInfo(path).fileName() });
    }

    void anUnwritableTargetSaysSo()
    {
        Window window;
        window.ui->show();
        QVERIFY(fillVoices(window));
        // The folder does not exist, so the audio arrives but cannot be written. The number of
        // toasts is checked, not their text.
        window.files.answer = m_dir.filePath(QStringLiteral("no-such-folder/out.mp3"));
        window.text()->setPlainText(QStringLiteral("Hello"));
        window.exportButton()->click();
        QCOMPARE(waitForToasts(window.ui.get()).size(), 1);
    }

    void playUsesAFileOfItsOwn()
    {
        Window window;
        QVERIFY(fillVoices(window));
        window.text()->setPlainText(QStringLiteral("Play me"));
        window.play()->click();
        FakeMediaPlayer *player = nullptr;
        // The player may appear only after the answer has come, so the pointer is read anew at
        // each try, and the assignment keeps the one that passed.
        QTRY_VERIFY((player = window.players.last) && !player->playbacks.isEmpty());
        const FakeMediaPlayer::Playback playback = player->playbacks.constFirst();
        // The same path as an export, but marked as meant for playing.
        QCOMPARE(m_fixture.bodies(kExport).constFirst().value("isPlay").toBool(), true);
        QCOMPARE(playback.volume, 100);
        QCOMPARE(quint8(playback.bytes.at(0)), quint8(0xFF));
        QVERIFY(!playback.path.endsWith(QLatin1String("_tempMedia.mp3")));
        // The mask picks reading by group and others and writing by others; none of these bits may
        // be set on the temporary file.
        QCOMPARE(QFileInfo(playback.path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                 QFileDevice::Permissions());
        // The button is locked while its audio plays. Once the player finishes, the file is gone
        // and the button is back at rest.
        QVERIFY(!window.play()->isEnabled());
        QCOMPARE(window.play()->property("play").toBool(), true);

        player->finish();
        QVERIFY(!QFile::exists(playback.path));
        QVERIFY(window.play()->isEnabled());
        QCOMPARE(window.play()->property("play").toBool(), false);
    }

    void aSecondReplyReplacesThePlayback()
    {
        Window window;
        QVERIFY(fillVoices(window));
        window.text()->setPlainText(QStringLiteral("One"));
        // Both requests leave before the first answer plays.
        window.play()->click();
        // The text changes between the clicks, so the two requests ask for different audio.
        window.text()->setPlainText(QStringLiteral("Two, longer"));
        window.play()->click();
        // Both playbacks are counted on the same player: a count of 2 means that the second answer
        // has taken over.
        QTRY_VERIFY(window.players.last && window.players.last->playbacks.size() == 2);
        FakeMediaPlayer *player = window.players.last;
        const QString first = player->playbacks[0].path;
        const QString second = player->playbacks[1].path;
        QVERIFY(first != second);
        // The first file is gone although finish was never called for it; being replaced is
        // enough. The second has to stay until its own playback ends.
        QVERIFY(!QFile::exists(first));
        QVERIFY(QFile::exists(second));
        QCOMPARE(window.ui->playingFile(), second);
        player->finish();
        QVERIFY(!QFile::exists(second));
    }

    void playFailuresPlayNothing_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("toast");
        QTest::newRow("a refusal") << "refusal"
                                   << "No voice for this text";
        QTest::newRow("HTTP failure") << "http500"
                                      << "Speech generation failed, please try again later.";
        QTest::newRow("time-out") << "timeout"
                                  << "Speech generation timed out, please try again later.";
    }

    void playFailuresPlayNothing()
    {
        QFETCH(QString, reply);
        QFETCH(QString, toast);
        if (reply == QLatin1String("refusal"))
            m_fixture.server.scriptReply(kExport, StandinReply::failure(10051, toast));
        else if (reply == QLatin1String("http500"))
            m_fixture.server.scriptReply(kExport, StandinReply::raw("Internal error", 500));
        else
            m_fixture.server.scriptReply(kExport, StandinReply::raw("late", 200, "audio/mpeg").delayed(2500));
        Window window;
        window.ui->show();
        QVERIFY(fillVoices(window));
        window.text()->setPlainText(QStringLiteral("Play me"));
        window.play()->click();
        QCOMPARE(waitForToasts(window.ui.get()), QStringList { toast });
        // A failure may come before a player exists, so both no player and one without playbacks
        // are right.
        QVERIFY(!window.players.last || window.players.last->playbacks.isEmpty());
        // A failed request must not leave the button locked, or the user could not try again.
        QVERIFY(window.play()->isEnabled());
    }

    void pointsReportOfTheTalkClient()
    {
        Window window;
        // Created before the signal, so the modal question finds an answer as soon as it opens.
        PointsAnswers answers;
        // Also while the window is hidden.
        emit window.client.ShowRechargePointsWindow(QStringLiteral("AI Talk used your points up"));
        QTRY_COMPARE(answers.messages.size(), 1);
        QVERIFY(answers.messages[0].contains(QLatin1String("AI Talk used your points up")));
    }

    void hotKeyAsksOnceThenChoosesTheDevices()
    {
        Devices outputs { { "speaker", "Test Speaker" } };
        Devices inputs { { "test_mic", "Test Microphone" } };
        // The lambda reads both lists by reference at each call, so changing them later changes
        // which devices the window finds. The lister outlives this test, so it is taken out again
        // at the end, before the lists go out of scope.
        VoiceMeeterRoute::setDeviceLister([&](bool input) { return input ? inputs : outputs; });
        FakeAudioRoute route;
        ConfirmAnswers answers(true);
        Window window;
        // Two ordinary devices as the starting point, so a later choice of the VoiceMeeter ones is
        // visible in the configuration.
        SystemConfig::instance()->setInputDeviceName(QStringLiteral("test_mic"));
        SystemConfig::instance()->setOutputDeviceName(QStringLiteral("speaker"));

        // No VoiceMeeter device is listed yet, so this press asks, gets "Sure" and leads to one
        // install.
        window.ui->keyStartTalk();
        QCOMPARE(answers.questions.size(), 1);
        QCOMPARE(route.installs, 1);
        QCOMPARE(window.ui->deviceAutoSelect(), 0);

        // The route is there now: the next press takes its devices.
        outputs << Device { "VoiceMeeter_Input", "VoiceMeeter Input (VB-Audio VoiceMeeter VAIO)" };
        // The names run crosswise: VoiceMeeter's input is a device the system plays to, and its
        // output one that the system records from.
        inputs << Device { "VoiceMeeter_Output", "VoiceMeeter Output (VB-Audio VoiceMeeter VAIO)" };
        window.ui->keyStartTalk();
        QCOMPARE(SystemConfig::instance()->getOutputDeviceName(), QStringLiteral("VoiceMeeter_Input"));
        QCOMPARE(SystemConfig::instance()->getInputDeviceName(), QStringLiteral("VoiceMeeter_Output"));
        QCOMPARE(window.ui->deviceAutoSelect(), -1);

        // Never asked again in this run, even without the route.
        outputs.clear();
        // An ordinary device again, so a press that still chose a device by itself would show.
        SystemConfig::instance()->setOutputDeviceName(QStringLiteral("speaker"));
        window.ui->keyStartTalk();
        window.ui->keyStartTalk();
        QCOMPARE(answers.questions.size(), 1);
        QCOMPARE(SystemConfig::instance()->getOutputDeviceName(), QStringLiteral("speaker"));
        VoiceMeeterRoute::setDeviceLister({});
    }

    void hotKeyWithARouteAsksNothing()
    {
        // The direction is ignored, so the VoiceMeeter device is found among inputs and outputs
        // alike.
        VoiceMeeterRoute::setDeviceLister([](bool) {
            return Devices { { "vm", "VoiceMeeter Input (VB-Audio VoiceMeeter VAIO)" } };
        });
        FakeAudioRoute route;
        // Ready to answer, so a question asked by mistake would be counted and would not block the
        // test.
        ConfirmAnswers answers(true);
        Window window;
        window.ui->keyStartTalk();
        QCOMPARE(answers.questions.size(), 0);
        QCOMPARE(window.ui->deviceAutoSelect(), -1);
        VoiceMeeterRoute::setDeviceLister({});
    }

    void hotKeyAndCloseStopTheTalk()
    {
        VoiceMeeterRoute::setDeviceLister([](bool) {
            return Devices { { "VoiceMeeter_Input", "VoiceMeeter Input (VB-Audio VoiceMeeter VAIO)" } };
        });
        Window window;
        // Round 0 stops the talk with the hot key, round 1 by closing the window. The wait at the
        // end of a round lets the next one start without a connection.
        for (int round = 0; round < 2; ++round) {
            window.client.start(m_fixture.token, QStringLiteral("en"), 301, false, QAudioDeviceInfo(),
                                QAudioDeviceInfo());
            // The connection comes up after start has returned. Stopping earlier would not show
            // that an open one gets closed.
            QTRY_VERIFY(m_fixture.server.connectionCount(QStringLiteral("/service/v1/tts")) == 1);
            window.ui->show();
            if (round == 0)
                window.ui->keyStartTalk();
            else
                window.ui->close();
            QVERIFY(!window.client.isRunning());
            // The client stops at once, but the server notices the closed connection a little
            // later, so this one is waited for.
            QTRY_COMPARE(m_fixture.server.connectionCount(QStringLiteral("/service/v1/tts")), 0);
        }
        QVERIFY(window.ui->isHidden());
        VoiceMeeterRoute::setDeviceLister({});
    }

    void signOutClearsTextAndVoices()
    {
        Window window;
        // Voice and text have to be there first, or the checks for emptiness would hold without
        // signOut doing anything.
        QVERIFY(fillVoices(window));
        window.text()->setPlainText(QStringLiteral("private"));
        window.ui->signOut();
        QVERIFY(window.text()->toPlainText().isEmpty());
        QCOMPARE(window.child<QComboBox>("comboBox_vector")->count(), 0);
        QVERIFY(window.ui->isHidden());
    }
};

// The talk client loads Qt's PulseAudio plug-in even without sound: the audio
// tests' ending.
VORNELLE_TEST_MAIN_AUDIO(QApplication, TestSpeechGeneration)
#include "tst_speechgeneration.moc"
