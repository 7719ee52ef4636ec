/*
 * Drives one interpretation window and its suggestion window through real clicks and signals while
 * a local server plays the service. Messages pushed at the server travel through the shared
 * Translation client into subtitle entries and, if saving is on, into record files, and the tests
 * compare both ends with what was sent. The two windows are built once in initTestCase and shared,
 * so state such as filled language lists carries over; Qt Test runs the slots in declaration order
 * and some tests depend on that. After each test or data row, cleanup ends the conversation and
 * drops scripts, captured messages, records and tips, so counts start from zero again.
 */
#include "accountrequests.h"
#include "aidebug.h"
#include "conformpointsdlg.h"
#include "modalanswer.h"
#include "audiotestkit.h"
#include "conversationid.h"
#include "navigator.h"
#include "sessionstate.h"
#include "standinfixture.h"
#include "standinwsreply.h"
#include "streamingclients.h"
#include "subtitleoptionsnotifier.h"
#include "systemconfig.h"
#include "testenvironment.h"
#include "requiredchild.h"
#include "testmain.h"
#include "translation.h"
#include "wconversationsuggestion.h"
#include "wsubtitle.h"
#include "wsubtitleautoscroll.h"
#include "wtip.h"
#include "wtranslationmain.h"
#include "wtranslationtimer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QJsonObject>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Pushes, scripts, connection counts and message lookups must agree on this path, or a test would
// wait on a channel the client doesn't use.
const QString kSt = QString::fromLatin1(Translation::kPath);

// A "MID" result may still be replaced by a later one; "FIN" settles the pair. On the client's
// side the settled kind arrives as type 1 in translationReceived.
QByteArray tran(const QString &src, const QString &dst, bool final)
{
    return StandinWsReply::result(QStringLiteral("TRAN"),
                                  QJsonObject { { QStringLiteral("src"), src },
                                                { QStringLiteral("dst"), dst },
                                                { QStringLiteral("type"), final ? "FIN" : "MID" } });
}

// Same envelope for the assistant's text. The message of a "MID" piece is displayed, while that of
// a "FIN" is dropped and only ends the line, as assistantSwitchesSuggestions checks.
QByteArray guide(const QString &message, bool final)
{
    return StandinWsReply::result(
        QStringLiteral("CG"),
        QJsonObject { { QStringLiteral("message"), message }, { QStringLiteral("type"), final ? "FIN" : "MID" } });
}

// A missing or unreadable file gives an empty array, the same as an empty file. Comparing with
// non-empty text therefore also proves the file exists, but proving absence needs QFile::exists or
// a listing of the data folder.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The interpretation window against the stand-in service: what Start sends,
// how results become subtitle entries and the conversation record, the
// assistant's switch, the toolbar and the window's end of a conversation.
class TestWTranslationMain : public QObject
{
    Q_OBJECT

private:
    // Declared first, so that the reference below can bind to its server and so that it is
    // destroyed after the windows that talk to it.
    StandinFixture m_fixture;
    StandinServer &m_server = m_fixture.server;
    // Stays above m_window: members are destroyed in reverse order, and the window holds a plain
    // pointer to the assistant.
    std::unique_ptr<WConversationSuggestion> m_assistant;
    std::unique_ptr<WTranslationMain> m_window;

    // Belongs to the process-wide StreamingClients, not to the window, so it outlives
    // m_window.reset().
    Translation *client() const { return StreamingClients::instance()->translation(); }
    template <typename T>
    T *child(const char *name) const
    {
        return requiredChild<T>(m_window.get(), name);
    }
    QPushButton *stopBtn() const { return child<QPushButton>("stopBtn"); }
    QCheckBox *saveBox() const { return child<QCheckBox>("checkBox"); }
    QComboBox *cbSrc() const { return child<QComboBox>("cbSrc"); }
    QComboBox *cbDest() const { return child<QComboBox>("cbDest"); }
    // Refers to the live list, so a QTRY macro that evaluates it again sees entries added in the
    // meantime.
    const std::vector<SubtitleItem> &entries() const { return m_window->subtitle()->entries(); }
    // Root for the "nothing was written" checks. Listing everything below it also catches a record
    // stored under an unexpected name.
    QString dataHome() const { return qEnvironmentVariable("XDG_DATA_HOME"); }
    QString textRecord(const QString &id) const { return ConversationId::recordPath(id, QStringLiteral(".txt")); }
    QString audioRecord(const QString &id) const { return ConversationId::recordPath(id, QStringLiteral(".pcm")); }

    // Gives the first START captured since the last cleanup, so it suits tests that start once.
    // Payloads that are no JSON object parse to an empty object and are passed over. With no START
    // the result is empty, and the comparisons on its fields then fail instead of crashing.
    QJsonObject startMessage() const
    {
        for (const StandinWsMessage &message : m_server.wsMessages(kSt)) {
            const QJsonObject object = QJsonDocument::fromJson(message.payload).object();
            if (object.value(QStringLiteral("type")).toString() == QLatin1String("START"))
                return object;
        }
        return {};
    }

    // Keeps the order of wsMessages, which lets callers use first() and last() for the earlier and
    // later of two CONFIG messages. The messages are parsed anew on each call, so it can be polled
    // inside a wait.
    QList<QJsonObject> messagesOfType(const QString &type) const
    {
        QList<QJsonObject> found;
        for (const StandinWsMessage &message : m_server.wsMessages(kSt)) {
            const QJsonObject object = QJsonDocument::fromJson(message.payload).object();
            if (object.value(QStringLiteral("type")).toString() == type)
                found << object;
        }
        return found;
    }

    // Start with the box as given; true once the service's id has arrived.
    bool startConversation(bool save)
    {
        // Set before the click, because START carries the box's state and the box is locked while
        // the conversation runs.
        saveBox()->setChecked(save);
        QTest::mouseClick(stopBtn(), Qt::LeftButton);
        // The id comes from the service's reply, so it proves a round trip; the label shows that
        // the window has switched too. The second wait runs only if the first succeeded, so a
        // start without an id fails after five seconds.
        return QTest::qWaitFor([this] { return !m_window->conversationId().isEmpty(); }, 5000)
            && QTest::qWaitFor([this] { return stopBtn()->text() == QLatin1String("Stop Translate"); }, 5000);
    }

    bool stopConversation()
    {
        // The same button starts and stops, so clicking it while idle would open a new
        // conversation. The check makes this method harmless to call twice, which happens whenever
        // a test stops by itself and cleanup follows.
        if (client()->isRunning())
            QTest::mouseClick(stopBtn(), Qt::LeftButton);
        // Waiting for the connection to go as well means the server has received what was sent,
        // and the next start is not counted together with an old connection.
        return QTest::qWaitFor([this] { return stopBtn()->text() == QLatin1String("Start Translate"); }, 5000)
            && m_server.waitForConnectionCount(kSt, 0);
    }

    // Returns before the window has handled the message, so callers wait with a QTRY macro for the
    // visible effect before checking anything else.
    void push(const QByteArray &message) { m_server.push(kSt, message); }

private slots:
    void initTestCase()
    {
        // Comes before the windows are built, so the server and the worker threads are there when
        // they first need them.
        QVERIFY(m_fixture.start(StandinFixture::AccountRequestsWorker | StandinFixture::StreamingClientsThreads));
        m_assistant = std::make_unique<WConversationSuggestion>();
        m_window = std::make_unique<WTranslationMain>();
        m_window->setAssistant(m_assistant.get());
        m_window->subtitleView()->setFollowInterval(1);
        QVERIFY(m_window->isHidden());
    }

    void cleanupTestCase()
    {
        // Teardown goes from user to used: the client stops, then the window goes before the
        // assistant it points to, then the shared points dialog, and the fixture ends last.
        if (client()->isRunning())
            client()->stop();
        m_window.reset();
        m_assistant.reset();
        ConformPointsDlg::releaseShared();
        m_fixture.stop();
    }

    void cleanup()
    {
        // Runs before the folder is removed, since stopping can still append an unfinished pair to
        // the record.
        QVERIFY(stopConversation());
        m_server.clearWsScripts();
        m_server.clearWsMessages();
        m_assistant->hide();
        // The records path can be a folder or, after aFailedWriteIsShownOnceAndStreamingGoesOn, a
        // plain file. The first call handles the folder, the second the file.
        QDir(ConversationId::dataFolder()).removeRecursively();
        QFile::remove(ConversationId::dataFolder());
        // Deleted at once and not with deleteLater, so the next test's findChildren counts only
        // its own tips.
        qDeleteAll(m_window->findChildren<WTip *>());
    }

    // Has to run before any refreshData call: the lists are filled by the next test and stay
    // filled. Moved further down, it would fail at its first comparison.
    void startWithEmptyListsDoesNothing()
    {
        m_window->show();
        QCOMPARE(cbSrc()->count(), 0);
        QTest::mouseClick(stopBtn(), Qt::LeftButton);
        QVERIFY(!client()->isRunning());
        QCOMPARE(stopBtn()->text(), QStringLiteral("Start Translate"));
        QVERIFY(saveBox()->isEnabled());
    }

    void refreshingNeverListsALanguageTwice()
    {
        // Taken as a base because the server's count covers the whole run. Two refreshes follow,
        // so the wait below is for before + 2.
        const int before = m_server.requestCount(QStringLiteral("/api/config/getTargetLanguaueList"));
        m_window->refreshData();
        QTRY_VERIFY(cbSrc()->count() > 0 && cbDest()->count() > 0);
        const int languages = cbSrc()->count();
        // A selection other than the first, to show that the second refresh restores it; a plain
        // clear and refill would lose index 3.
        cbDest()->setCurrentIndex(3);
        m_window->refreshData();
        QVERIFY(m_server.waitForRequest(QStringLiteral("/api/config/getTargetLanguaueList"), before + 2));
        // The server has seen the request at this point, but the answer still has to reach the
        // window. Without the pause the counts could be read before a faulty append happened.
        QTest::qWait(100);
        QCOMPARE(cbSrc()->count(), languages);
        QCOMPARE(cbDest()->count(), int(AccountRequests::instance()->targetLanguages().size()));
        QCOMPARE(cbDest()->currentIndex(), 3);
        // A set drops repeated codes, so its size equals the list's length only if no code occurs
        // twice.
        QSet<QString> codes;
        for (int i = 0; i < cbSrc()->count(); ++i)
            codes.insert(cbSrc()->itemData(i).toString());
        QCOMPARE(codes.size(), languages);
        // English interface: the English names.
        TranslationLanguage first;
        QVERIFY(AccountRequests::instance()->findSourceLanguage(cbSrc()->itemData(0).toString(), first));
        QCOMPARE(cbSrc()->itemText(0), first.nameEn);
    }

    // The two rows differ in every column, so a field of START that was fixed or swapped would
    // fail in at least one of them.
    void startCarriesTheChoices_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("assistant");
        QTest::addColumn<int>("transType");
        QTest::addColumn<int>("language");
        QTest::newRow("box on, assistant closed, high precision") << true << false << 1 << 0;
        QTest::newRow("box off, assistant open, AI, Chinese") << false << true << 3 << 1;
    }

    void startCarriesTheChoices()
    {
        QFETCH(bool, save);
        QFETCH(bool, assistant);
        QFETCH(int, transType);
        QFETCH(int, language);
        // Settings and language are process-wide and are read when the conversation starts, so
        // they are set first and put back below for the tests that follow.
        SystemConfig::instance()->setTransTT(transType);
        SessionState::setLanguage(language);
        cbSrc()->setCurrentIndex(1);
        cbDest()->setCurrentIndex(2);
        // cleanup leaves the assistant hidden, so one click opens it. It happens before the start,
        // so guideFlag has to come from the window's state and not from a later CONFIG.
        if (assistant)
            QTest::mouseClick(child<QPushButton>("pbAssistant"), Qt::LeftButton);
        QCOMPARE(m_assistant->isVisible(), assistant);
        QVERIFY(startConversation(save));
        // Back to English once START is out; the captured message keeps the language it was built
        // with.
        SessionState::setLanguage(0);

        const QJsonObject start = startMessage();
        QCOMPARE(start.value("from").toString(), cbSrc()->itemData(1).toString());
        QCOMPARE(start.value("to").toString(), cbDest()->itemData(2).toString());
        // toInt gives 0 for a JSON string, so this also checks that the value was sent as a
        // number.
        QCOMPARE(start.value("transType").toInt(), transType);
        QCOMPARE(start.value("saveFlag").toBool(), save);
        QCOMPARE(start.value("guideFlag").toBool(), assistant);
        QCOMPARE(start.value("systemLanguaue").toString(),
                 language == 1 ? QStringLiteral("zh_cn") : QStringLiteral("en_us"));

        // Running: languages and the box locked, the strip counting.
        QVERIFY(!cbSrc()->isEnabled());
        QVERIFY(!cbDest()->isEnabled());
        QVERIFY(!saveBox()->isEnabled());
        QVERIFY(m_window->timerWidget()->isRunning());
        QCOMPARE(stopBtn()->property("play").toBool(), true);
        QCOMPARE(m_window->subtitle()->srcLabel(), cbSrc()->currentText());
        QCOMPARE(m_window->subtitle()->dstLabel(), cbDest()->currentText());
        // Stopped here and not left to cleanup, because the unlocked controls and the reset clock
        // are part of the test.
        QVERIFY(stopConversation());
        QVERIFY(cbSrc()->isEnabled());
        QVERIFY(saveBox()->isEnabled());
        QCOMPARE(m_window->timerWidget()->text(), QStringLiteral("00:00"));
        SystemConfig::instance()->setTransTT(1);
    }

    void partialResultsGrowOneEntryAndAFinalOneClosesIt()
    {
        // Subtitles survive from one conversation to the next, so the absolute entry counts below
        // need an empty list.
        m_window->clearSubtitle();
        QVERIFY(startConversation(true));
        const QString id = m_window->conversationId();
        push(tran(QStringLiteral("Good"), QStringLiteral("Gut"), false));
        QTRY_COMPARE(entries().size(), size_t(1));
        push(tran(QStringLiteral("Good morning"), QStringLiteral("Guten Morgen"), false));
        push(tran(QStringLiteral("Good morning, all."), QStringLiteral("Guten Morgen, alle."), true));
        // Waits for the final text before counting: three results have gone through by then, and
        // one entry means they replaced each other in place.
        QTRY_COMPARE(entries().back().dst, QStringLiteral("Guten Morgen, alle."));
        QCOMPARE(entries().size(), size_t(1));
        QCOMPARE(entries().back().src, QStringLiteral("Good morning, all."));
        // The next result opens the next entry.
        push(tran(QStringLiteral("Next"), QStringLiteral("Weiter"), false));
        QTRY_COMPARE(entries().size(), size_t(2));
        QCOMPARE(entries().back().dst, QStringLiteral("Weiter"));
        // Only the final pair is in the record while the conversation runs.
        QCOMPARE(contents(textRecord(id)), QByteArray("Good morning, all.\nGuten Morgen, alle.\n"));
        // A new conversation begins with an entry of its own.
        QVERIFY(stopConversation());
        // The list holds two entries here, the second still partial when the conversation stopped.
        // A third entry shows that stopping closed it; otherwise "Other" would overwrite "Next"
        // and the count would stay at 2.
        QVERIFY(startConversation(false));
        push(tran(QStringLiteral("Other"), QStringLiteral("Andere"), false));
        QTRY_COMPARE(entries().size(), size_t(3));
    }

    void stopDuringAPartialResult_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("byClose");
        QTest::newRow("box on, Stop") << true << false;
        QTest::newRow("box off, Stop") << false << false;
        QTest::newRow("box on, window closed") << true << true;
    }

    // A pair that is still partial at the end must not get lost: with the box on it is appended to
    // the record after the final ones, whether the end comes from the button or from closing the
    // window.
    void stopDuringAPartialResult()
    {
        QFETCH(bool, save);
        QFETCH(bool, byClose);
        m_window->show();
        QVERIFY(startConversation(save));
        const QString id = m_window->conversationId();
        push(tran(QStringLiteral("Done."), QStringLiteral("Fertig."), true));
        push(tran(QStringLiteral("Half a"), QStringLiteral("Ein halber"), false));
        QTRY_COMPARE(entries().back().src, QStringLiteral("Half a"));
        // Closing the window ends the conversation too. stopConversation then clicks only if the
        // client is still running, and otherwise just waits for the end.
        if (byClose) {
            child<QPushButton>("closeBtn")->click();
            QVERIFY(m_window->isHidden());
        }
        QVERIFY(stopConversation());
        if (save) {
            QCOMPARE(contents(textRecord(id)), QByteArray("Done.\nFertig.\nHalf a\nEin halber\n"));
        } else {
            // The first check covers the expected name, the second anything else below the data
            // folder.
            QVERIFY(!QFile::exists(textRecord(id)));
            QCOMPARE(TestEnvironment::filesBelow(dataHome()), QStringList());
        }
        m_window->show();
    }

    // The counterpart of the case above: once a final result has closed the pair nothing is
    // pending, so stopping must not write it a second time.
    void stopRightAfterAFinalResultWritesNothingMore()
    {
        QVERIFY(startConversation(true));
        const QString id = m_window->conversationId();
        push(tran(QStringLiteral("All."), QStringLiteral("Alle."), true));
        QTRY_COMPARE(entries().back().src, QStringLiteral("All."));
        QVERIFY(stopConversation());
        QCOMPARE(contents(textRecord(id)), QByteArray("All.\nAlle.\n"));
    }

    // The rows with slashes could lead to another folder. The double dot holds no slash, so a test
    // for separators alone would let it through.
    void conversationIdsThatAreNoPlainName_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("slash") << "../outside/st-9";
        QTest::newRow("double dot") << "..";
        QTest::newRow("absolute") << "/tmp/st-9";
    }

    void conversationIdsThatAreNoPlainName()
    {
        QFETCH(QString, id);
        // Has to be in place before the start, because the id arrives in the reply to START.
        // cleanup removes the script again.
        m_server.scriptWs(kSt, QByteArray("\"START\""),
                          { StandinWsReply::result(QStringLiteral("START"),
                                                   QJsonObject { { QStringLiteral("conversationId"), id } }) });
        QObject view;
        AiDebug::attachView(&view);
        // Created before the start, so lines logged at any point of the conversation are caught.
        QSignalSpy debug(AiDebug::instance(), &AiDebug::addText);
        QVERIFY(startConversation(true));
        // The id is kept unchanged for display and protocol; only writing files under it is
        // refused.
        QCOMPARE(m_window->conversationId(), id);
        // One final and one partial result cover both ways into the record: the write during the
        // conversation and the one at the stop.
        push(tran(QStringLiteral("Kept out."), QStringLiteral("Draußen."), true));
        push(tran(QStringLiteral("Half"), QStringLiteral("Halb"), false));
        QTRY_COMPARE(entries().back().src, QStringLiteral("Half"));
        QVERIFY(stopConversation());
        AiDebug::attachView(nullptr);
        // Shown, but nothing written anywhere, and the debug hub says why.
        QCOMPARE(TestEnvironment::filesBelow(dataHome()), QStringList());
        // This path lies outside the data folder, so the listing above would not reveal it.
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/st-9.txt")));
        // Searches all lines for the reason and doesn't fix how many are logged or in which order.
        bool said = false;
        for (const QList<QVariant> &line : debug)
            said = said || line.first().toString().contains(QLatin1String("no plain name"));
        QVERIFY(said);
    }

    void recordHoldsExactlyTheFramesSent_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("box on") << true;
        QTest::newRow("box off") << false;
    }

    void recordHoldsExactlyTheFramesSent()
    {
        QFETCH(bool, save);
        VORNELLE_REQUIRE_PULSEAUDIO();
        // Capture listens to the same sink the sentences are played into; entry 0 of the sound
        // list selects system sound over the microphone.
        SystemConfig::instance()->setLoopbackDeviceName(QString::fromLatin1(AudioTestKit::kSpeakerSink));
        child<QComboBox>("cbSound")->setCurrentIndex(0);
        QList<QStringList> finals;
        // With this object as context the lambda runs in the test's thread even if the client
        // emits from another one, so finals needs no lock. It refers to a local list, hence the
        // disconnect after the stop.
        const QMetaObject::Connection watch = connect(client(), &Translation::translationReceived, this,
                                                      [&finals](const QString &src, const QString &dst, int type) {
                                                          if (type == 1)
                                                              finals << QStringList { src, dst };
                                                      });
        QVERIFY(startConversation(save));
        const QString id = m_window->conversationId();
        // Two spoken sentences on the system sound; the service finishes each.
        const QByteArray sentence = AudioTestKit::sine(1000, 440.0, 8000) + AudioTestKit::noise(800, 200);
        QVERIFY(AudioTestKit::playInto(QString::fromLatin1(AudioTestKit::kSpeakerSink), sentence + sentence));
        QTRY_VERIFY_WITH_TIMEOUT(finals.size() >= 2, 10000);
        QVERIFY(stopConversation());
        disconnect(watch);

        QByteArray sent;
        int frames = 0;
        // Read after the stop, when the connection is closed and no further frame can arrive.
        // RESULT messages without audio are skipped.
        for (const QJsonObject &message : messagesOfType(QStringLiteral("RESULT"))) {
            if (message.contains(QStringLiteral("audio"))) {
                sent += QByteArray::fromBase64(message.value(QStringLiteral("audio")).toString().toLatin1());
                ++frames;
            }
        }
        // Guards against a test that passes on next to no audio: 51 frames are already 65,280
        // bytes.
        QVERIFY(frames > 50);
        // The frame size is 1280 bytes, so 60 frames must add up to 76,800.
        QCOMPARE(sent.size(), frames * 1280);
        if (!save) {
            QCOMPARE(TestEnvironment::filesBelow(dataHome()), QStringList());
            return;
        }
        // Byte for byte, so a frame that was lost, doubled or written out of order would show.
        QCOMPARE(contents(audioRecord(id)), sent);
        // The expected text is rebuilt from the signals, source line then target line for each
        // pair, in order of arrival.
        QByteArray text;
        for (const QStringList &pair : finals)
            text += pair.at(0).toUtf8() + '\n' + pair.at(1).toUtf8() + '\n';
        QCOMPARE(contents(textRecord(id)), text);
    }

    void aFailedWriteIsShownOnceAndStreamingGoesOn()
    {
        // Something else took the records folder's place.
        QDir().mkpath(QFileInfo(ConversationId::dataFolder()).absolutePath());
        // A plain file at the folder's path makes it impossible to create the folder or anything
        // in it, so each record write fails whatever rights the user has.
        QFile blocker(ConversationId::dataFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(startConversation(true));
        for (int i = 0; i < 3; ++i)
            push(tran(QStringLiteral("s%1").arg(i), QStringLiteral("d%1").arg(i), true));
        // "s2" is the last of three results, so three writes have been tried by the time the tips
        // are counted. One tip shows that the message isn't repeated.
        QTRY_COMPARE(entries().back().src, QStringLiteral("s2"));
        QVERIFY(client()->isRunning());
        const QList<WTip *> tips = m_window->findChildren<WTip *>();
        QCOMPARE(tips.size(), 1);
        QVERIFY2(tips.first()->text().contains(QLatin1String("cannot be saved")), qPrintable(tips.first()->text()));
    }

    void theServiceEndingTheConversationRestoresStart()
    {
        QVERIFY(startConversation(true));
        push(tran(QStringLiteral("Cut"), QStringLiteral("Schnitt"), false));
        QTRY_COMPARE(entries().back().src, QStringLiteral("Cut"));
        // Noted before the connection closes, as the record is looked up by it afterwards.
        const QString id = m_window->conversationId();
        // 1000 is the WebSocket code for a normal closure. The window must end as it does after a
        // click on Stop, including the write of the partial pair.
        m_server.closeConnections(kSt, 1000);
        QTRY_COMPARE(stopBtn()->text(), QStringLiteral("Start Translate"));
        QTRY_VERIFY(!client()->isRunning());
        QVERIFY(saveBox()->isEnabled());
        QVERIFY(cbSrc()->isEnabled());
        QCOMPARE(contents(textRecord(id)), QByteArray("Cut\nSchnitt\n"));
    }

    void serviceMessagesBecomeToasts()
    {
        QVERIFY(startConversation(false));
        // An error reply is shown with the service's own wording and doesn't end the conversation.
        push(StandinWsReply::failure(10001, QStringLiteral("Too fast")));
        QTRY_COMPARE(m_window->findChildren<WTip *>().size(), 1);
        QCOMPARE(m_window->findChildren<WTip *>().first()->text(), QStringLiteral("Too fast"));
        QVERIFY(client()->isRunning());
    }

    void switchingTheSourceKeepsTheConversation()
    {
        QComboBox *sound = child<QComboBox>("cbSound");
        // Starts from a known entry, because setCurrentIndex with the current index emits nothing
        // and the switch below would then not take place.
        sound->setCurrentIndex(0);
        QVERIFY(startConversation(false));
        const QString id = m_window->conversationId();
        sound->setCurrentIndex(1);
        QTest::qWait(100);
        sound->setCurrentIndex(0);
        QTest::qWait(100);
        QVERIFY(client()->isRunning());
        QCOMPARE(m_window->conversationId(), id);
        // One START and one connection show that the switch changed only the audio source and
        // didn't reconnect behind the scenes.
        QCOMPARE(messagesOfType(QStringLiteral("START")).size(), 1);
        QCOMPARE(m_server.connectionCount(kSt), 1);
    }

    void subtitleOptionsFollowTheSettings()
    {
        m_window->show();
        m_window->clearSubtitle();
        // An entry is needed for the layout check: srcRect of the last entry can be non-empty only
        // if there is one.
        m_window->subtitle()->addSubtitle(QStringLiteral("source"), QStringLiteral("target"));
        // 2 shows the source line and 1 hides it. Changing the setting is not enough; the notifier
        // tells the window to read it again.
        SystemConfig::instance()->setTransSD(2);
        SubtitleOptionsNotifier::instance()->notifyShowSourceChanged();
        QVERIFY(m_window->subtitle()->showSource());
        QVERIFY(!entries().back().srcRect.isEmpty());
        SystemConfig::instance()->setTransSD(1);
        SubtitleOptionsNotifier::instance()->notifyShowSourceChanged();
        QVERIFY(!m_window->subtitle()->showSource());

        QFrame *frame = child<QFrame>("frame");
        SystemConfig::instance()->setTransBk(2);
        SubtitleOptionsNotifier::instance()->notifyColoursChanged();
        // Compared character by character, including the missing space before 204 in the second
        // colour. An alpha of 204 out of 255 is 80 per cent opaque.
        QVERIFY(frame->styleSheet().contains(QLatin1String("rgba(155, 155, 155, 204)")));
        SystemConfig::instance()->setTransBk(1);
        SubtitleOptionsNotifier::instance()->notifyColoursChanged();
        QVERIFY(frame->styleSheet().contains(QLatin1String("rgba(19, 19, 19,204)")));
        m_window->clearSubtitle();
    }

    void pointsUsedUpAsksTheQuestionAndTheConversationGoesOn()
    {
        QVERIFY(startConversation(false));
        QString asked;
        // Armed before the push, since the question is a modal dialog and has to be answered while
        // it is open. The text is read before reject() closes it.
        answerWhenShown([] { return static_cast<QWidget *>(ConformPointsDlg::shared()); },
                        [&asked](QWidget *dialog) {
                            asked = dialog->findChild<QLabel *>(QStringLiteral("label_content"))->text();
                            static_cast<QDialog *>(dialog)->reject();
                        });
        push(StandinWsReply::failure(30001, QStringLiteral("Your points are used up")));
        QTRY_VERIFY(asked.contains(QLatin1String("Your points are used up")));
        // Waits for the dialog to close, so that it doesn't stay open into the next test.
        QTRY_VERIFY(!ConformPointsDlg::shared()->isVisible());
        QVERIFY(client()->isRunning());
        QCOMPARE(stopBtn()->text(), QStringLiteral("Stop Translate"));
    }

    void exchange_data()
    {
        QTest::addColumn<bool>("targetListed");
        QTest::newRow("both listed") << true;
        QTest::newRow("target code missing from the source list") << false;
    }

    // Exchange works on codes, not positions, because the two lists may differ. If the source list
    // lacks the target's code, the source falls back to entry 0 while the target still takes the
    // old source.
    void exchange()
    {
        QFETCH(bool, targetListed);
        QComboBox *src = cbSrc();
        QComboBox *dst = cbDest();
        src->setCurrentIndex(2);
        // Adds a code that only the target list has. The findData guard avoids a second copy, and
        // the entry is removed at the end so later tests see the real list.
        if (!targetListed && dst->findData(QStringLiteral("xx")) < 0)
            dst->addItem(QStringLiteral("Nowhere"), QStringLiteral("xx"));
        dst->setCurrentIndex(targetListed ? 4 : dst->findData(QStringLiteral("xx")));
        // Both codes are taken before the click, since the click changes both selections.
        const QString srcCode = src->currentData().toString();
        const QString dstCode = dst->currentData().toString();
        QTest::mouseClick(child<QPushButton>("pbExchange"), Qt::LeftButton);
        QCOMPARE(src->currentIndex(), targetListed ? src->findData(dstCode) : 0);
        QCOMPARE(dst->currentData().toString(), srcCode);
        if (!targetListed)
            dst->removeItem(dst->findData(QStringLiteral("xx")));
    }

    void assistantSwitchesSuggestions_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("during a conversation") << true;
        QTest::newRow("idle") << false;
    }

    // Opening or closing the assistant tells a running conversation through CONFIG. While idle it
    // only changes the windows, and the next START would carry the flag.
    void assistantSwitchesSuggestions()
    {
        QFETCH(bool, running);
        QPushButton *button = child<QPushButton>("pbAssistant");
        if (running)
            QVERIFY(startConversation(false));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(m_assistant->isVisible());
        QCOMPARE(button->property("show").toBool(), true);
        if (running) {
            QVERIFY(QTest::qWaitFor([this] { return messagesOfType(QStringLiteral("CONFIG")).size() == 1; }));
            QCOMPARE(messagesOfType(QStringLiteral("CONFIG")).first().value("guideFlag").toBool(), true);
            // Suggestions stream in: pieces join, the end breaks the line, the
            // next suggestion replaces the last.
            push(guide(QStringLiteral("Say "), false));
            push(guide(QStringLiteral("hello."), false));
            // Its text must not appear: "Say " and "hello." join to "Say hello." and the end adds
            // just the line break.
            push(guide(QStringLiteral("ignored"), true));
            QTRY_COMPARE(m_assistant->text(), QStringLiteral("Say hello.\n"));
            push(guide(QStringLiteral("Next"), false));
            QTRY_COMPARE(m_assistant->text(), QStringLiteral("Next"));
        }
        // Its own close button: cleared, hidden, the window's button follows.
        m_assistant->findChild<QPushButton *>(QStringLiteral("closeBtn"))->click();
        QVERIFY(m_assistant->isHidden());
        QVERIFY(m_assistant->text().isEmpty());
        QCOMPARE(button->property("show").toBool(), false);
        if (running) {
            QVERIFY(QTest::qWaitFor([this] { return messagesOfType(QStringLiteral("CONFIG")).size() == 2; }));
            QCOMPARE(messagesOfType(QStringLiteral("CONFIG")).last().value("guideFlag").toBool(), false);
        } else {
            // Absence can't be waited for, so an unwanted message gets a short time to arrive
            // before the count is taken.
            QTest::qWait(50);
            QCOMPARE(messagesOfType(QStringLiteral("CONFIG")).size(), 0);
            QCOMPARE(m_server.connectionCount(kSt), 0);
        }
    }

    void assistantStartsOnTopAndTogglesIt()
    {
        QPushButton *lock = m_assistant->findChild<QPushButton *>(QStringLiteral("pb_lock"));
        QVERIFY(m_assistant->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(lock->property("lock").toBool(), true);
        // click() works on a hidden button as long as it is enabled, which matters because cleanup
        // has hidden the assistant. The second click below restores the flag for later tests.
        lock->click();
        QVERIFY(!m_assistant->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(lock->property("lock").toBool(), false);
        lock->click();
        QVERIFY(m_assistant->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // The "lock" property reads the other way round from what one may expect: true means the
    // toolbar stays visible and usable, false means its controls are disabled and it hides when
    // the pointer leaves the frame.
    void toolbarLock()
    {
        m_window->show();
        QPushButton *head = child<QPushButton>("head_btn");
        QFrame *frame = child<QFrame>("frame");
        QFrame *tools = child<QFrame>("frame_tools");
        QFrame *controls = child<QFrame>("frame_ctl");
        QTest::mouseClick(head, Qt::LeftButton);
        QCOMPARE(head->property("lock").toBool(), false);
        QVERIFY(!cbSrc()->isEnabled());
        QVERIFY(!child<QComboBox>("cbSound")->isEnabled());
        QVERIFY(!child<QPushButton>("pb_speech")->isEnabled());
        // Sent straight to the frame, so the result doesn't depend on the real pointer. sendEvent
        // returns after the event is handled, so no waiting is needed.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(frame, &leave);
        QVERIFY(tools->isHidden());
        QVERIFY(controls->isHidden());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(frame, &enter);
        QVERIFY(tools->isVisible());
        QVERIFY(controls->isVisible());
        // Hides the toolbar once more, so that finding it visible after the window is reopened
        // proves that closing brought it back.
        QApplication::sendEvent(frame, &leave);
        // Closing locks the toolbar again.
        m_window->close();
        QVERIFY(m_window->isHidden());
        QCOMPARE(head->property("lock").toBool(), true);
        QVERIFY(cbSrc()->isEnabled());
        m_window->show();
        QVERIFY(tools->isVisible());
    }

    void windowPin()
    {
        QPushButton *pin = child<QPushButton>("lockButton");
        QVERIFY(m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        pin->click();
        QVERIFY(!m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(pin->property("lock").toBool(), false);
        // Changing window flags hides a widget in Qt, so the window has to be shown again after
        // the pin is toggled.
        QVERIFY(m_window->isVisible());
        pin->click();
        QVERIFY(m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void fontSizeReachesSubtitlesAndAssistant()
    {
        // One notification has to reach both windows directly, since the sizes are compared
        // without waiting. 12 is set again at the end.
        Navigator::instance()->notifyFontChange(20);
        QCOMPARE(m_window->subtitle()->fontSize(), 20);
        QCOMPARE(m_window->subtitle()->textFont().pointSize(), 20);
        QCOMPARE(m_assistant->fontSize(), 20);
        Navigator::instance()->notifyFontChange(12);
    }

    void refreshClearsSubtitlesAndTheClock()
    {
        m_window->subtitle()->addSubtitle(QStringLiteral("a"), QStringLiteral("b"));
        m_window->refreshData();
        // Checked right after the call: entries and clock are cleared at once and don't wait for
        // the new language lists.
        QVERIFY(entries().empty());
        QCOMPARE(m_window->timerWidget()->text(), QStringLiteral("00:00"));
        QVERIFY(cbSrc()->isEnabled());
    }

    void aRefusedConnectionRestoresStart()
    {
        m_server.refuseWebSocket(kSt, true);
        saveBox()->setChecked(true);
        QTest::mouseClick(stopBtn(), Qt::LeftButton);
        // The controls lock at the click, before it is known whether the connection succeeds, so a
        // refusal has to unlock them again.
        QVERIFY(!saveBox()->isEnabled());
        QTRY_VERIFY(!client()->isRunning());
        // The end of the attempt arrives queued after the thread has ended.
        QTRY_VERIFY(saveBox()->isEnabled());
        // Lifted before the remaining checks, so that one failing there doesn't leave the server
        // refusing later tests.
        m_server.refuseWebSocket(kSt, false);
        QCOMPARE(stopBtn()->text(), QStringLiteral("Start Translate"));
        QVERIFY(cbSrc()->isEnabled());
        QCOMPARE(TestEnvironment::filesBelow(dataHome()), QStringList());
    }

    void languageSwitchRelabelsFromTheCache()
    {
        TranslationLanguage first;
        const QString code = cbSrc()->itemData(0).toString();
        QVERIFY(AccountRequests::instance()->findSourceLanguage(code, first));
        // A code the account data doesn't know. Relabelling has to leave its text alone instead of
        // blanking it.
        cbSrc()->addItem(QStringLiteral("Unlisted"), QStringLiteral("zz"));
        // Counts requests to any address. The same number at the end proves that the new names
        // came from data already loaded.
        const int requests = m_server.requestCount();
        SessionState::setLanguage(1);
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(m_window.get(), &change);
        QCOMPARE(cbSrc()->itemText(0), first.name);
        QCOMPARE(cbSrc()->itemText(cbSrc()->count() - 1), QStringLiteral("Unlisted"));
        // The way back is tested too, and it leaves the window in English for the tests below.
        SessionState::setLanguage(0);
        QApplication::sendEvent(m_window.get(), &change);
        QCOMPARE(cbSrc()->itemText(0), first.nameEn);
        QCOMPARE(child<QComboBox>("cbSound")->itemText(1), QStringLiteral("Microphone"));
        QCOMPARE(m_server.requestCount(), requests);
        cbSrc()->removeItem(cbSrc()->count() - 1);
    }

    void languageDataRelabelsTheListsAndTheSubtitlePrefixes()
    {
        cbSrc()->setCurrentIndex(1);
        cbDest()->setCurrentIndex(2);
        const QString source = cbSrc()->currentData().toString();
        const QString target = cbDest()->currentData().toString();
        // A start copies the chosen names into the subtitle prefixes, and they remain after the
        // stop. That gives the relabelling below something to change while no conversation runs.
        QVERIFY(startConversation(false));
        QVERIFY(stopConversation());
        // Chinese first and English second, so the session ends in the language the other tests
        // expect.
        for (const int language : { 1, 0 }) {
            // The lists asked again in the new language, as a switch does.
            SessionState::setLanguage(language);
            int answers = 0;
            // The arguments are ignored because the lists are read back through AccountRequests.
            // The counter is a local of this pass, so both answers are awaited before going on.
            const auto answered = [&answers](int, const QString &, std::vector<TranslationLanguage>) { ++answers; };
            AccountRequests::instance()->getSourceLanguageList(answered);
            AccountRequests::instance()->getTargetLanguageList(answered);
            QVERIFY(QTest::qWaitFor([&answers] { return answers == 2; }));
            // Emitted only after both answers are in; earlier, the window would relabel from the
            // previous lists.
            emit Navigator::instance()->languageDataChanged();

            // Looked up afresh in each pass by code, as the codes stay the same while the names
            // come from the reloaded lists.
            TranslationLanguage from;
            TranslationLanguage to;
            QVERIFY(AccountRequests::instance()->findSourceLanguage(source, from));
            QVERIFY(AccountRequests::instance()->findTargetLanguage(target, to));
            const QString fromName = language == 1 ? from.name : from.nameEn;
            const QString toName = language == 1 ? to.name : to.nameEn;
            QCOMPARE(cbSrc()->currentText(), fromName);
            QCOMPARE(cbDest()->currentText(), toName);
            QCOMPARE(m_window->subtitle()->srcLabel(), fromName);
            QCOMPARE(m_window->subtitle()->dstLabel(), toName);
        }
    }

    // Moving needs both a running strip and sound. Sound reported while idle isn't remembered:
    // after setRunning(true) the strip still stands until the next onSoundPlay(true).
    void animationMovesOnlyWhileSoundFlows()
    {
        WTranslationTimer *strip = m_window->timerWidget();
        strip->onSoundPlay(true);
        QVERIFY(!strip->isAnimating()); // not running
        strip->setRunning(true);
        QVERIFY(!strip->isAnimating());
        strip->onSoundPlay(true);
        QVERIFY(strip->isAnimating());
        strip->onSoundPlay(false);
        QVERIFY(!strip->isAnimating());
        strip->onSoundPlay(true);
        // Called while the animation moves, to show that a reset stops it as well as clearing the
        // time.
        strip->resetTimer();
        QVERIFY(!strip->isAnimating());
        QCOMPARE(strip->text(), QStringLiteral("00:00"));
    }

    // Milliseconds are cut off, not rounded, so 999 is still 00:00. 65000 is 65 seconds, shown as
    // 01:05. The last row is 3665 seconds, or 61 minutes and 5 seconds; the minutes wrap at 60 and
    // the hour isn't shown, which gives 01:05 again.
    void timerFormat_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("just under a second") << qint64(999) << "00:00";
        QTest::newRow("a minute and five") << qint64(65000) << "01:05";
        QTest::newRow("within the hour") << qint64((61 * 60 + 5) * 1000) << "01:05";
    }

    void timerFormat()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, shown);
        QCOMPARE(WTranslationTimer::formatElapsed(ms), shown);
    }

    void animationIsReadable()
    {
        // Debian's Qt has no APNG reader: the animation under that name is
        // one Qt recognises by its content.
        QVERIFY(m_window->timerWidget()->animation()->isValid());
        // A still image would also be valid, so more than one frame is required. QMovie reports 0
        // if the format can't tell its frame count.
        QVERIFY(m_window->timerWidget()->animation()->frameCount() > 1);
    }
};

// Widgets need a full QApplication. The include below it is required because a class with Q_OBJECT
// is defined in this source file and not in a header.
VORNELLE_TEST_MAIN_AUDIO(QApplication, TestWTranslationMain)
#include "tst_wtranslationmain.moc"
