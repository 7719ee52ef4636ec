// The AI Talk panel alone in a host window, against the stand-in's speech
// synthesis: the route check, the click gap, the conversation's looks, Send
// and its waits.

#include "dialoganswers.h"
#include "fakeaudioroute.h"
#include "installeraudioroute.h"
#include "recordingprocesslauncher.h"
#include "speechfixture.h"
#include "testmain.h"
#include "voicechoice.h"
#include "voicecompositor.h"
#include "voicemeeterroute.h"
#include "waitalkpanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using Device = VoiceMeeterRoute::Device;
using Devices = QList<Device>;
// Lets a whole device list be a column in the data of routeCheck.
Q_DECLARE_METATYPE(Devices)

namespace {

const QString kTts = QStringLiteral("/service/v1/tts");

// The default for each test: one plain device and one with the marker, so the route check passes
// without a question. Tests about a missing route put in a lister of their own.
Devices routeDevices()
{
    return { { QStringLiteral("speaker"), QStringLiteral("Test Speaker") },
             { QStringLiteral("VoiceMeeter_Input"), QStringLiteral("VoiceMeeter Input (VB-Audio VoiceMeeter VAIO)") } };
}

} // namespace

class TestAiTalkPanel : public QObject
{
    Q_OBJECT

    SpeechFixture m_fixture;

    // The panel in a window of its own, with the target language box of the
    // interpretation window beside it and a clock the test moves.
    struct Host
    {
        // Declared before the window because the panel inside the window keeps a pointer to it:
        // members are destroyed in reverse, so the panel goes first. The destructor's release()
        // runs earlier still, while both exist.
        VoiceCompositor client;
        QWidget window;
        QComboBox *target = nullptr;
        WAiTalkPanel *panel = nullptr;
        qint64 now = 1'000'000;

        Host()
        {
            // Done before the panel is built on top of the client.
            client.init();
            // As the frameless interpretation window has it.
            window.setMouseTracking(true);
            target = new QComboBox(&window);
            panel = new WAiTalkPanel(&window, &client);
            auto *layout = new QVBoxLayout(&window);
            layout->addWidget(target);
            layout->addWidget(panel);
            panel->setClock([this] { return now; });
            // Made at the panel's creation: the first click is a gap later.
            now += 1300;
            panel->setTargetLanguageBox(target);
        }
        ~Host() { client.release(); }

        template <typename T>
        T *child(const char *name) const
        {
            // Gives null when the panel has no child of that name and type, and most callers use
            // the result unchecked.
            return panel->findChild<T *>(QLatin1String(name));
        }
        QPushButton *start() const { return child<QPushButton>("pb_start"); }
        QPushButton *send() const { return child<QPushButton>("pb_send"); }
        QCheckBox *autoSend() const { return child<QCheckBox>("cbAutoSend"); }
        QTextEdit *text() const { return child<QTextEdit>("textEdit"); }
        // The states as the tests below see them: "1" is ready to send, "2" is disabled, "3" is
        // waiting for a sent text to be spoken.
        QString sendState() const { return send()->property("enable").toString(); }
        // Null until a click on Start has got past the route check. Some tests use this to show
        // that a click ended before anything was prepared.
        QTimer *talkClock() const { return panel->findChild<QTimer *>(QStringLiteral("talkClock")); }
        QTimer *sendWait() const { return panel->findChild<QTimer *>(QStringLiteral("sendWaitTimer")); }
        void click(QAbstractButton *button, qint64 afterMs)
        {
            // The time moves before the click, so afterMs is the gap the panel sees since the
            // previous one.
            now += afterMs;
            QTest::mouseClick(button, Qt::LeftButton);
        }
    };

    // Voices and languages filled as the interpretation window has them.
    bool fillChoices(Host &host)
    {
        // Two voices, of which the first, Amy with code 301, becomes the current one. The tests of
        // the START message expect that code.
        m_fixture.scriptSpeakers(
            { { 1, 301, "Amy", 2, "English", 1, "Female" }, { 2, 302, "Brian", 2, "English", 2, "Male" } });
        bool languages = false;
        AccountRequests::instance()->getTargetLanguageList(
            [&](int, const QString &, std::vector<TranslationLanguage>) { languages = true; });
        host.panel->refreshVoiceList();
        // The languages and the voices arrive in separate replies, and both are needed before a
        // talk can start.
        if (!QTest::qWaitFor([&] { return languages && host.panel->voiceChoice()->currentVoiceCode() == 301; }, 5000))
            return false;
        for (const TranslationLanguage &language : AccountRequests::instance()->targetLanguages())
            host.target->addItem(language.nameEn);
        // The box has already selected item 0 by itself. Taking item 1 makes sure that the
        // language sent in START was really read from the box.
        host.target->setCurrentIndex(1);
        return host.target->count() > 1;
    }

    QString targetCode(int index) const
    {
        // The box was filled in the order of this list, so a box index is also an index here.
        return AccountRequests::instance()->targetLanguages().at(size_t(index)).language;
    }

    bool talking(Host &host)
    {
        // Starting takes a while and shows in two places, the client and the button's look. Tests
        // go on once both agree.
        return QTest::qWaitFor([&] { return host.client.isRunning() && host.start()->property("play").toBool(); },
                               5000);
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.start()); }
    void cleanupTestCase() { m_fixture.stop(); }

    void init()
    {
        VoiceMeeterRoute::setDeviceLister([](bool) { return routeDevices(); });
        // The conversation runs without sound: the real-audio road has a
        // test of its own.
        VoiceMeeterRoute::setDeviceResolver([](bool, const QString &) { return QAudioDeviceInfo(); });
        // Messages from an earlier test would satisfy a wait for "START" at once, so the record
        // begins empty each time.
        m_fixture.server.clearWsMessages();
        m_fixture.server.clearRequests();
        m_fixture.server.clearScripts();
    }
    void cleanup()
    {
        // Some listers refer to locals of the test that set them, so they must not stay in place
        // after it. cleanup() runs after a failed test as well.
        VoiceMeeterRoute::setDeviceLister({});
        VoiceMeeterRoute::setDeviceResolver({});
    }

    void atCreation()
    {
        Host host;
        QVERIFY(host.panel->isPanelOpen());
        QCOMPARE(host.start()->text(), QStringLiteral("Start Talk"));
        QCOMPARE(host.start()->property("play").toBool(), false);
        // Send starts out disabled, since no talk is there to send into.
        QCOMPARE(host.sendState(), QStringLiteral("2"));
        QVERIFY(!host.send()->isEnabled());
        QVERIFY(!host.autoSend()->isChecked());
        QVERIFY(host.autoSend()->isEnabled());
        QCOMPARE(host.child<QComboBox>("comboBox_vector")->count(), 0);
    }

    void routeCheck_data()
    {
        QTest::addColumn<Devices>("devices");
        QTest::addColumn<bool>("found");
        QTest::newRow("no devices") << Devices() << false;
        QTest::newRow("none carries the marker")
            << Devices { { "speaker", "Test Speaker" }, { "alsa_output.pci", "Built-in Audio" } } << false;
        QTest::newRow("the marker in the name") << Devices { { "VoiceMeeter_Input", "" } } << true;
        QTest::newRow("the marker in the description")
            << Devices { { "vm_sink", "VoiceMeeter Input (VB-Audio VoiceMeeter VAIO)" } } << true;
        // The marker is compared with its capitals, in the name and in the description alike.
        QTest::newRow("lower case is no route")
            << Devices { { "voicemeeter_input", "voicemeeter input (vb-audio voicemeeter vaio)" } } << false;
    }

    void routeCheck()
    {
        QFETCH(Devices, devices);
        QFETCH(bool, found);
        // The same list is returned for inputs and outputs, so the check's result depends on the
        // row alone.
        VoiceMeeterRoute::setDeviceLister([devices](bool) { return devices; });
        FakeAudioRoute route;
        ConfirmAnswers answers(false);
        Host host;
        host.click(host.start(), 0);
        // With a route present there is no question, and the click then ends for want of a voice.
        QCOMPARE(answers.questions.size(), found ? 0 : 1);
        if (!found) {
            QVERIFY(answers.questions.constFirst().contains(QLatin1String("not installed the audio driver")));
            // The question tells that the route made here is temporary.
            QVERIFY(answers.warnings.constFirst().contains(QLatin1String("until it restarts")));
            // Declining must not touch the route at all.
            QCOMPARE(route.installs, 0);
            // Declined: nothing started, nothing prepared.
            QVERIFY(host.talkClock() == nullptr);
            QVERIFY(host.autoSend()->isEnabled());
            // The next click asks again.
            host.click(host.start(), 1300);
            QCOMPARE(answers.questions.size(), 2);
        }
    }

    // A yes uses up the click: the route is made once, but no clock, client or connection follows.
    // Talking takes another click.
    void yesMakesTheRouteAndTheClickEnds()
    {
        VoiceMeeterRoute::setDeviceLister([](bool) { return Devices(); });
        FakeAudioRoute route;
        ConfirmAnswers answers(true);
        Host host;
        host.click(host.start(), 0);
        QCOMPARE(route.installs, 1);
        QVERIFY(host.talkClock() == nullptr);
        QVERIFY(!host.client.isRunning());
        QCOMPARE(m_fixture.server.connectionCount(kTts), 0);
    }

    void aRefusedRouteSaysWhyAndStartsNothing()
    {
        VoiceMeeterRoute::setDeviceLister([](bool) { return Devices(); });
        // The reason given by the route has to reach the user unchanged, as the single toast
        // checked below.
        FakeAudioRoute route(
            { VirtualAudioRoute::Outcome::Failed, QStringLiteral("The sound server cannot be reached") });
        ConfirmAnswers answers(true);
        Host host;
        host.window.show();
        host.click(host.start(), 0);
        QCOMPARE(route.installs, 1);
        QCOMPARE(waitForToasts(&host.window), QStringList { "The sound server cannot be reached" });
        QVERIFY(!host.client.isRunning());
    }

    void theInstallerStartsDetachedWithItsOwnPath_data()
    {
        QTest::addColumn<bool>("sure");
        QTest::addColumn<bool>("launches");
        QTest::newRow("yes") << true << true;
        QTest::newRow("no") << false << false;
    }

    void theInstallerStartsDetachedWithItsOwnPath()
    {
        QFETCH(bool, sure);
        QFETCH(bool, launches);
        VoiceMeeterRoute::setDeviceLister([](bool) { return Devices(); });
        RecordingProcessLauncher launcher;
        InstallerAudioRoute installer(QStringLiteral("/opt/vornelle"));
        // The installer has to be registered by hand to become the route that the click uses.
        VirtualAudioRoute::setInstance(&installer);
        ConfirmAnswers answers(sure);
        Host host;
        host.click(host.start(), 0);
        // Taken back before the first check, since a failing check returns at once and would leave
        // the shared pointer aimed at a local that is gone.
        VirtualAudioRoute::setInstance(nullptr);
        // The installer's own question keeps the vendor's note.
        QVERIFY(answers.warnings.constFirst().contains(QLatin1String("default device will become")));
        // The launcher records the start instead of carrying it out, so the test needs no such
        // program on the disk.
        QCOMPARE(launcher.starts.size(), launches ? 1 : 0);
        if (launches) {
            QCOMPARE(launcher.starts[0].program, QStringLiteral("/opt/vornelle/VoicemeeterProSetup.exe"));
            // The program's own path is also its single argument.
            QCOMPARE(launcher.starts[0].arguments, QStringList { "/opt/vornelle/VoicemeeterProSetup.exe" });
        }
    }

    void aFoundRouteIsNotLookedForAgain()
    {
        Devices devices = routeDevices();
        // Held by reference, so clearing the list below changes what a further lookup would find.
        VoiceMeeterRoute::setDeviceLister([&devices](bool) { return devices; });
        FakeAudioRoute route;
        ConfirmAnswers answers(false);
        Host host;
        host.click(host.start(), 0); // found; no voice yet, so nothing starts
        devices.clear();
        host.click(host.start(), 1300);
        // The second click is late enough to be taken. A fresh lookup would now find nothing and
        // ask, so no question means that the first finding was kept.
        QCOMPARE(answers.questions.size(), 0);
    }

    void clickGap_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("taken");
        QTest::newRow("1.0 s: ignored") << 1000 << false;
        QTest::newRow("1.199 s: ignored") << 1199 << false;
        // The limit itself counts as late enough: 1199 ms is ignored, 1200 ms is taken.
        QTest::newRow("1.2 s: taken") << 1200 << true;
        QTest::newRow("1.3 s: taken") << 1300 << true;
    }

    void clickGap()
    {
        QFETCH(int, gapMs);
        QFETCH(bool, taken);
        // Without a route each taken click asks; the questions count them.
        VoiceMeeterRoute::setDeviceLister([](bool) { return Devices(); });
        FakeAudioRoute route;
        ConfirmAnswers answers(false);
        Host host;
        // Host has already moved the clock on after creating the panel, so this first click is
        // always taken and asks once. The second one adds a question only if its gap is long
        // enough.
        host.click(host.start(), 0);
        host.click(host.start(), gapMs);
        QCOMPARE(int(answers.questions.size()), taken ? 2 : 1);
    }

    void clickGapAfterSend_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("taken");
        QTest::newRow("1.0 s after Send: ignored") << 1000 << false;
        QTest::newRow("1.3 s after Send: taken") << 1300 << true;
    }

    void clickGapAfterSend()
    {
        QFETCH(int, gapMs);
        QFETCH(bool, taken);
        Host host;
        QVERIFY(fillChoices(host));
        host.click(host.start(), 0);
        QVERIFY(talking(host));
        host.text()->setPlainText(QStringLiteral("hello"));
        // A click on Send starts the gap anew. Start was clicked 5000 ms earlier, so in the first
        // row its next click comes 6000 ms after its own last one and is still ignored, being just
        // 1000 ms after Send.
        host.click(host.send(), 5000);
        // A taken click stops the conversation.
        host.click(host.start(), gapMs);
        QCOMPARE(host.client.isRunning(), !taken);
        // After an ignored click the talk is still on and has to be ended before the Host goes.
        if (host.client.isRunning())
            host.client.stop();
    }

    void startTalk_data()
    {
        QTest::addColumn<bool>("autoSend");
        QTest::addColumn<QString>("sendState");
        QTest::addColumn<bool>("sendEnabled");
        // With Auto on, sentences go out by themselves, so Send keeps its disabled look even while
        // talking.
        QTest::newRow("Auto on: Send stays disabled") << true << "2" << false;
        QTest::newRow("Auto off: Send ready") << false << "1" << true;
    }

    void startTalk()
    {
        QFETCH(bool, autoSend);
        Host host;
        QVERIFY(fillChoices(host));
        host.autoSend()->setChecked(autoSend);
        host.click(host.start(), 0);
        // Prepared at once: clock running, the box locked.
        QVERIFY(host.talkClock() && host.talkClock()->isActive());
        QVERIFY(!host.autoSend()->isEnabled());
        QVERIFY(talking(host));
        // The button doubles as the clock while the talk is on.
        QCOMPARE(host.start()->text(), QStringLiteral("00:00"));
        QTEST(host.sendState(), "sendState");
        QTEST(host.send()->isEnabled(), "sendEnabled");

        QVERIFY(m_fixture.server.waitForWsMessage(kTts, "\"START\""));
        QJsonObject start;
        // The service may have received other messages too, so the START object is picked out by
        // its type.
        for (const StandinWsMessage &message : m_fixture.server.wsMessages(kTts)) {
            const QJsonObject object = QJsonDocument::fromJson(message.payload).object();
            if (object.value(QLatin1String("type")).toString() == QLatin1String("START"))
                start = object;
        }
        // The language being spoken comes from the target language box of the interpretation
        // window, item 1 as set by fillChoices().
        QCOMPARE(start.value(QLatin1String("from")).toString(), targetCode(1));
        QCOMPARE(start.value(QLatin1String("ttsSpeaker")).toInt(), 301);
        QCOMPARE(start.value(QLatin1String("isAutoSend")).toBool(), autoSend);

        // The clock counts on each tick.
        for (int i = 0; i < 61; ++i)
            host.panel->onTalkClockTick();
        QCOMPARE(host.start()->text(), QStringLiteral("01:01"));

        // Stop Talk: everything back to idle.
        host.text()->setPlainText(QStringLiteral("left over"));
        // The same button stops the talk, and this click too must keep the gap.
        host.click(host.start(), 1300);
        QTRY_VERIFY(!host.start()->property("play").toBool());
        QCOMPARE(host.start()->text(), QStringLiteral("Start Talk"));
        QVERIFY(!host.talkClock()->isActive());
        QVERIFY(host.text()->toPlainText().isEmpty());
        QCOMPARE(host.sendState(), QStringLiteral("2"));
        QVERIFY(host.autoSend()->isEnabled());
        QVERIFY(!host.client.isRunning());
    }

    void nothingToStartGoesBackToIdle_data()
    {
        QTest::addColumn<bool>("voice");
        QTest::addColumn<QString>("toast");
        // Here the language is missing as well, because nothing was filled. The toast names the
        // voice, so the voice is checked first.
        QTest::newRow("no voice") << false << "Please choose a voice first.";
        QTest::newRow("no talk language") << true << "Please choose the language to speak first.";
    }

    void nothingToStartGoesBackToIdle()
    {
        QFETCH(bool, voice);
        Host host;
        host.window.show();
        if (voice) {
            QVERIFY(fillChoices(host));
            // The languages stay in the box but none is selected.
            host.target->setCurrentIndex(-1);
        }
        host.click(host.start(), 0);
        // value(0) gives an empty string if no toast came, so the comparison fails cleanly instead
        // of reading past the end.
        QTEST(waitForToasts(&host.window).value(0), "toast");
        // The clock exists here, unlike after a declined route: the click got as far as preparing
        // the talk and was then undone.
        QVERIFY(!host.talkClock()->isActive());
        QCOMPARE(host.start()->text(), QStringLiteral("Start Talk"));
        QVERIFY(host.autoSend()->isEnabled());
        QCOMPARE(host.sendState(), QStringLiteral("2"));
        QCOMPARE(m_fixture.server.connectionCount(kTts), 0);
    }

    void recognisedText_data()
    {
        QTest::addColumn<bool>("autoSend");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Auto on: the last final sentence only") << true << "second.";
        QTest::newRow("Auto off: final sentences pile up") << false << "first.second.";
    }

    void recognisedText()
    {
        QFETCH(bool, autoSend);
        Host host;
        host.window.show();
        // The toasts and the mouse events below need a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        // "Auto" is read at Start Talk; without a voice nothing starts.
        host.autoSend()->setChecked(autoSend);
        host.click(host.start(), 0);
        // Removes the message about the missing voice, which the click was bound to raise.
        takeToasts(&host.window);
        // The first text is the one that goes to the box, and the last argument marks a final
        // sentence. The partial one with 0 appears in neither expected result.
        host.panel->Sp_TranslationReceived(QStringLiteral("first."), QStringLiteral("FIRST."), 1);
        host.panel->Sp_TranslationReceived(QStringLiteral("partial"), QStringLiteral("PARTIAL"), 0);
        host.panel->Sp_TranslationReceived(QStringLiteral("second."), QStringLiteral("SECOND."), 1);
        QTEST(host.text()->toPlainText(), "shown");

        // A press in the box holds further text back until the pointer leaves.
        QTest::mousePress(host.text()->viewport(), Qt::LeftButton);
        host.panel->Sp_TranslationReceived(QStringLiteral("held."), QString(), 1);
        // The box is unchanged while the button is held, whichever mode is on.
        QTEST(host.text()->toPlainText(), "shown");
        // Sent straight to the window at a point near its corner, outside the box. The panel
        // therefore has to notice moves in its host window, not just in its own area.
        QMouseEvent away(QEvent::MouseMove, QPoint(1, 1), host.window.mapToGlobal(QPoint(1, 1)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&host.window, &away);
        host.panel->Sp_TranslationReceived(QStringLiteral("third."), QString(), 1);
        QVERIFY(host.text()->toPlainText().endsWith(QLatin1String("third.")));
        // Text that arrived during the press is dropped, not kept for later.
        QVERIFY(!host.text()->toPlainText().contains(QLatin1String("held.")));
    }

    void sendWaits_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("waitMs");
        // Up to 10 units wait one second, 11 to 29 wait three, and 30 or more wait five. The rows
        // sit on both sides of each step.
        QTest::newRow("9 characters") << 9 << 1000;
        QTest::newRow("10 characters") << 10 << 1000;
        QTest::newRow("11 characters") << 11 << 3000;
        QTest::newRow("29 characters") << 29 << 3000;
        QTest::newRow("30 characters") << 30 << 5000;
        // The -1 is not a length but selects the text with the emoji in the test below.
        QTest::newRow("a surrogate pair counts twice") << -1 << 3000;
    }

    void sendWaits()
    {
        QFETCH(int, length);
        // Ten letters and a pair of UTF-16 units: 12 units.
        const QString text = length < 0 ? QStringLiteral("abcdefghij") + QString::fromUcs4(U"\U0001F600")
                                        : QString(length, QLatin1Char('a'));
        Host host;
        QVERIFY(fillChoices(host));
        host.click(host.start(), 0);
        QVERIFY(talking(host));
        QVERIFY(m_fixture.server.waitForWsMessage(kTts, "\"START\""));

        host.text()->setPlainText(text);
        // Sent 0 ms after the click on Start and still taken: the gap holds back Start, not Send.
        host.click(host.send(), 0);
        QCOMPARE(host.sendState(), QStringLiteral("3"));
        // Although the state is "3", the button stays clickable, because a click during the wait
        // cuts the speech.
        QVERIFY(host.send()->isEnabled());
        QVERIFY(host.text()->toPlainText().isEmpty());
        QVERIFY(host.sendWait()->isActive());
        QTEST(host.sendWait()->interval(), "waitMs");
        // The whole object is compared, so a missing or an additional field fails as well.
        QJsonObject expected { { "isSend", true }, { "message", text }, { "type", "RESULT" } };
        QVERIFY(m_fixture.server.waitFor([&] {
            for (const StandinWsMessage &message : m_fixture.server.wsMessages(kTts)) {
                if (QJsonDocument::fromJson(message.payload).object() == expected)
                    return true;
            }
            return false;
        }));

        // The wait ends by itself: ready again.
        host.sendWait()->start(1);
        QTRY_COMPARE(host.sendState(), QStringLiteral("1"));
        host.client.stop();
    }

    void sendDuringTheWaitCutsTheSpeech()
    {
        Host host;
        QVERIFY(fillChoices(host));
        host.click(host.start(), 0);
        QVERIFY(talking(host));
        // Forty characters bring the longest wait, five seconds, so the next click surely falls
        // into it.
        host.text()->setPlainText(QString(40, QLatin1Char('x')));
        host.click(host.send(), 0);
        QCOMPARE(host.sendState(), QStringLiteral("3"));
        // The same button now means stop: no text is sent, the wait ends and Send is ready again.
        host.click(host.send(), 0);
        QCOMPARE(host.sendState(), QStringLiteral("1"));
        QVERIFY(!host.sendWait()->isActive());
        // Dropped what was queued, then playing again for what comes next.
        QVERIFY(host.client.isPlayEnabled());

        // An empty box sends nothing and starts no wait.
        const auto texts = [this] {
            int count = 0;
            // The quotes belong to the search, so that "isAutoSend" in the START message is not
            // counted as a sent text.
            for (const StandinWsMessage &message : m_fixture.server.wsMessages(kTts))
                count += message.payload.contains("\"isSend\"") ? 1 : 0;
            return count;
        };
        // The first text must have arrived before the empty click, or its late arrival could be
        // mistaken for a second one.
        QVERIFY(m_fixture.server.waitFor([&] { return texts() == 1; }));
        host.click(host.send(), 0);
        QCOMPARE(host.sendState(), QStringLiteral("1"));
        QVERIFY(!host.sendWait()->isActive());
        // Gives a message sent by mistake time to arrive before the count is checked again.
        QTest::qWait(100);
        QCOMPARE(texts(), 1);
        host.client.stop();
    }

    void windowCloseEndsTheTalk()
    {
        Host host;
        QVERIFY(fillChoices(host));
        host.autoSend()->setChecked(true);
        host.click(host.start(), 0);
        QVERIFY(talking(host));
        // Closing the window must stop the client before the call returns, without a further click
        // on Start. The button's text may follow later, so that one is polled.
        host.panel->windowClosed();
        QVERIFY(!host.client.isRunning());
        QVERIFY(host.autoSend()->isEnabled());
        QTRY_COMPARE(host.start()->text(), QStringLiteral("Start Talk"));
    }

    void clockText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "00:00";
        QTest::newRow("59") << 59 << "00:59";
        QTest::newRow("61") << 61 << "01:01";
        QTest::newRow("3599") << 3599 << "59:59";
        // Hours appear from 3600 seconds on; below that the text has just minutes and seconds.
        QTest::newRow("3600") << 3600 << "01:00:00";
        // Ten hours are 36000 seconds, and the remaining 61 are one minute and one second.
        QTest::newRow("36061") << 36061 << "10:01:01";
    }

    void clockText()
    {
        QFETCH(int, seconds);
        QTEST(WAiTalkPanel::clockText(seconds), "text");
    }

    void panelOpeningFitsTheWindow_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("openedHeight");
        QTest::addColumn<int>("closedHeight");
        // Opening raises a window that is too low to 530, and closing brings it down to 330, not
        // back to the 315 it had.
        QTest::newRow("a low window grows, then shrinks") << 315 << 530 << 330;
        // Tall enough for the open panel, so opening changes nothing, yet closing still shrinks it
        // to 330. At 600 the height is left alone both times.
        QTest::newRow("550 px keeps its size") << 550 << 550 << 330;
        QTest::newRow("600 px keeps it open and closed") << 600 << 600 << 600;
    }

    void panelOpeningFitsTheWindow()
    {
        QFETCH(int, height);
        Host host;
        host.window.setMinimumSize(0, 0);
        host.window.show();
        host.panel->togglePanel(); // as the host does once: closed
        QVERIFY(host.panel->isHidden());
        // Resized while the panel is closed, so the row's height is what the next opening starts
        // from.
        host.window.resize(1034, height);
        // Attached after the first toggle, so that one is not counted and the two signals below
        // belong to the opening and the closing.
        QSignalSpy opened(host.panel, &WAiTalkPanel::panelOpenChanged);
        host.panel->togglePanel();
        QVERIFY(host.panel->isVisible());
        QTEST(host.window.height(), "openedHeight");
        host.panel->togglePanel();
        QVERIFY(host.panel->isHidden());
        QTEST(host.window.height(), "closedHeight");
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0][0].toBool(), true);
        QCOMPARE(opened[1][0].toBool(), false);
    }
};

// The talk client loads Qt's PulseAudio plug-in even without sound: the audio
// tests' ending.
VORNELLE_TEST_MAIN_AUDIO(QApplication, TestAiTalkPanel)
#include "tst_waitalkpanel.moc"
