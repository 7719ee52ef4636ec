#include "chatfixture.h"
#include "robotchatmainui.h"
#include "testmain.h"
#include "wconformdlg.h"
#include "wname.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

// The chat window and its panel against the stand-in's chat bot: a new chat,
// streamed answers, the keys, the refusals, the time rows, a saved chat
// loaded page by page, saving and closing.
class TestRobotChat : public QObject
{
    Q_OBJECT

    ChatFixture f;
    std::unique_ptr<RobotChatMainUI> m_window;
    // The panel's time in seconds. It moves only where init() or a test adds to it, so rows added
    // in between carry the same time.
    qint64 m_now = 1717243200;
    // Read only in init()'s failure text, where it helps to tell a missing connection from a
    // missing greeting.
    int m_newConnects = 0;

    WRobotChat *panel() const { return m_window->chatPanel(); }
    QTextEdit *input() const { return panel()->findChild<QTextEdit *>(QStringLiteral("textEdit")); }
    QPushButton *sendButton() const { return panel()->findChild<QPushButton *>(QStringLiteral("pb_send")); }
    QWidget *waiting() const { return panel()->findChild<QWidget *>(QStringLiteral("frame_load")); }
    QWidget *reconnectButton() const { return panel()->findChild<QWidget *>(QStringLiteral("reconnect_btn")); }

    // A new chat as the navigation opens it, connected and greeted.
    bool openNewChat()
    {
        m_newConnects = 0;
        m_window->openFromNavigation(0);
        // Exactly one robot row also means that the rows of the chat before are gone. qWaitFor()
        // keeps the event loop running and returns false when its time is up, which lets init()
        // report the state it got stuck in.
        return QTest::qWaitFor([this] {
            return panel()->link() == WRobotChat::Link::Up && ChatFixture::texts(panel(), ChatItem_Robot).size() == 1;
        });
    }

    void type(const QString &text)
    {
        input()->setFocus();
        // Replaces the whole text and leaves the cursor at its start, so a test that cares where a
        // key lands has to move it first.
        input()->setPlainText(text);
    }

    void closeAnswering(int answer)
    {
        // Armed before the click, because the click returns only when the question has been
        // answered; the other way round nobody would be there to answer it.
        answerWhenShown([this] { return panel()->closeQuestion(); },
                        [answer](QWidget *dialog) { static_cast<WConformDlg *>(dialog)->done(answer); });
        QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("pb_close")), Qt::LeftButton);
    }

    // Closes the window, answering Cancel to the close question if it comes;
    // true when it came.
    bool closeNotingQuestion()
    {
        bool asked = false;
        QTimer watch;
        // The timer fires from the event loop that an open question runs inside the click. With no
        // question the click returns, the timer goes out of scope and asked stays false.
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, this, [this, &asked] {
            if (panel()->closeQuestion()->isVisible()) {
                asked = true;
                panel()->closeQuestion()->done(0);
            }
        });
        watch.start();
        QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("pb_close")), Qt::LeftButton);
        return asked;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.start());
        // The 3 comes back as "template 3" in the answers and as templateId in the save request.
        SystemConfig::instance()->setRobotModel(3);
        m_window = std::make_unique<RobotChatMainUI>();
        connect(ChatFixture::bot(), &ChatBot::newConnect, this, [this] { ++m_newConnects; });
        // The lambda reads m_now at each call, so a test only has to change the field to move the
        // panel's time.
        panel()->setClock([this] { return m_now; });
    }

    void cleanupTestCase()
    {
        m_window.reset();
        f.stop();
    }

    void init()
    {
        // 1000 s is far beyond the minute after which a time row is due, so the rows of one test
        // are never close in time to those of the next.
        m_now += 1000;
        f.chat()->setPieceInterval(0);
        // Scripts left by the test before have to go before the chat is opened, or they could
        // answer the opening itself.
        f.server.clearWsScripts();
        f.server.clearScripts();
        QVERIFY2(openNewChat(),
                 qPrintable(QStringLiteral("link %1, robot rows %2, running %3, visible %4")
                                .arg(int(panel()->link()))
                                .arg(ChatFixture::texts(panel(), ChatItem_Robot).join(QLatin1Char('|')))
                                .arg(ChatFixture::bot()->isRunning())
                                .arg(m_window->isVisible())
                            + QStringLiteral(" connects %1 greetings %2")
                                  .arg(m_newConnects)
                                  .arg(f.server.requestCount(QStringLiteral("/api/config/getChatbotTemplate")))));
        // Cleared only now, so that the messages and the template request of the opening do not
        // count in the test.
        f.server.clearWsMessages();
        f.server.clearRequests();
    }

    void cleanup()
    {
        panel()->markSaved();
        m_window->close();
        QTRY_VERIFY(!ChatFixture::bot()->isRunning());
        // What the stopped connection still signalled belongs to this test.
        QTest::qWait(50);
        // Taken after the wait, so that a toast raised late is gone too before the next test
        // compares its own.
        ChatFixture::takeToasts(m_window.get());
        f.navigator.clear();
    }

    void newChatStartsWithATimeRowThenTheGreeting()
    {
        QCOMPARE(ChatFixture::kinds(panel()), (QList<int> { ChatItem_Time, ChatItem_Robot }));
        QCOMPARE(ChatFixture::texts(panel(), ChatItem_Robot),
                 QStringList { QStringLiteral("Hello! I am your Travel Guide 1. How can I help?") });
        QCOMPARE(f.server.requests(QStringLiteral("/api/config/getChatbotTemplate")).size(), 0); // cleared after
        // The greeting counts as unsaved.
        QVERIFY(panel()->isUnsaved());
    }

    void piecesGrowOneBubbleInOrder()
    {
        // Paced so that a slow build still handles a piece before the next
        // arrives: the streaming state is seen between them.
        f.chat()->setPieceInterval(120);
        type(QStringLiteral("hi"));
        QTest::keyClick(input(), Qt::Key_Return);
        QCOMPARE(input()->toPlainText(), QString());
        // Waiting lasts from the Return key to the first piece, Streaming from there to the final
        // one. The indicator belongs to Waiting alone.
        QCOMPARE(panel()->answerState(), WRobotChat::AnswerState::Waiting);
        QVERIFY(waiting()->isVisible());
        QVERIFY(!sendButton()->isEnabled());
        QTRY_COMPARE(panel()->answerState(), WRobotChat::AnswerState::Streaming);
        QVERIFY(!waiting()->isVisible());
        QTRY_COMPARE(panel()->answerState(), WRobotChat::AnswerState::Idle);

        const QString answer = QStringLiteral("Answer 1 of template 3: you said \"hi\".");
        QCOMPARE(ChatFixture::texts(panel(), ChatItem_Robot).last(), answer);
        QCOMPARE(ChatFixture::texts(panel(), ChatItem_User), QStringList { QStringLiteral("hi") });
        // mid(2) skips the new chat's time row and greeting. The clock has not moved since, so no
        // time row comes before the question, and the pieces together make a single robot row.
        QCOMPARE(ChatFixture::kinds(panel()).mid(2), (QList<int> { ChatItem_User, ChatItem_Robot }));
        // The bubble's row in the list has the height the row measured.
        const int last = panel()->rows()->count() - 1;
        QCOMPARE(panel()->rows()->rowHeight(last), panel()->row(last)->height());
        QCOMPARE(panel()->rows()->verticalScrollBar()->value(), panel()->rows()->verticalScrollBar()->maximum());
    }

    void finalPieceAloneAddsNothing()
    {
        const int rows = panel()->rows()->count();
        // No answer is under way here, so the final piece has no bubble to finish, and its own
        // text is not shown.
        f.server.push(QLatin1String(ChatFixture::kChat), ChatFixture::piece(QStringLiteral("not shown"), true));
        // Nothing is expected to happen, so there is no state to wait for; the pause gives the
        // piece time to arrive.
        QTest::qWait(50);
        QCOMPARE(panel()->rows()->count(), rows);
        QVERIFY(panel()->isReady());
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("sends");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << true;
        // Keypad Enter is another key code than Return and only adds a line break. The modifiers
        // make no difference to Return.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, sends);
        type(QStringLiteral("line"));
        // With the cursor still at the start, keypad Enter would give "\nline" instead of
        // "line\n".
        input()->moveCursor(QTextCursor::End);
        QTest::keyClick(input(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (sends) {
            QVERIFY(f.server.waitForWsMessage(QLatin1String(ChatFixture::kChat), "\"message\":\"line\""));
            QCOMPARE(input()->toPlainText(), QString());
        } else {
            QCOMPARE(input()->toPlainText(), QStringLiteral("line\n"));
            QTest::qWait(30);
            QCOMPARE(f.questions(), QStringList());
        }
        // After a sent line this waits until its answer has ended, so that cleanup() does not
        // close the chat in the middle of it.
        QTRY_VERIFY(panel()->isReady() && panel()->answerState() == WRobotChat::AnswerState::Idle);
    }

    void blanksAreSentAsTypedAndEmptySendsNothing()
    {
        type(QString());
        QTest::keyClick(input(), Qt::Key_Return);
        type(QStringLiteral("  "));
        QTest::keyClick(input(), Qt::Key_Return);
        QVERIFY(f.server.waitForWsMessage(QLatin1String(ChatFixture::kChat), "\"type\":\"RESULT\""));
        // One wait covers both keys: messages arrive in order, so an empty question would stand in
        // this list before the two blanks.
        QCOMPARE(f.questions(), QStringList { QStringLiteral("  ") });
    }

    void sendingWhileAnAnswerStreamsIsRefused()
    {
        // The bot answers with one piece and holds the rest.
        f.server.scriptWs(QLatin1String(ChatFixture::kChat), "\"type\":\"RESULT\"",
                          { ChatFixture::piece(QStringLiteral("Part"), false) });
        type(QStringLiteral("first"));
        QTest::keyClick(input(), Qt::Key_Return);
        QTRY_COMPARE(panel()->answerState(), WRobotChat::AnswerState::Streaming);

        type(QStringLiteral("second"));
        QTest::keyClick(input(), Qt::Key_Return);
        QCOMPARE(ChatFixture::takeToasts(m_window.get()),
                 QStringList { QStringLiteral("Please wait for AI response to be completed before sending") });
        // The refused text stays in the field, which lets the Return key further down send it
        // without typing it again.
        QCOMPARE(input()->toPlainText(), QStringLiteral("second"));

        f.server.push(QLatin1String(ChatFixture::kChat), ChatFixture::piece(QStringLiteral(" two"), false));
        // The final piece carries the whole text, not a last part. "Part" and " two" have already
        // made "Part two"; adding this one as well would give "Part twoPart two".
        f.server.push(QLatin1String(ChatFixture::kChat), ChatFixture::piece(QStringLiteral("Part two"), true));
        QTRY_VERIFY(panel()->isReady());
        QCOMPARE(ChatFixture::texts(panel(), ChatItem_Robot).last(), QStringLiteral("Part two"));
        QCOMPARE(f.questions(), QStringList { QStringLiteral("first") });
        f.server.clearWsScripts();
        QTest::keyClick(input(), Qt::Key_Return);
        QVERIFY(f.server.waitForWsMessage(QLatin1String(ChatFixture::kChat), "\"message\":\"second\""));
        // The three robot rows are the greeting, "Part two" and the answer to "second".
        QTRY_COMPARE(ChatFixture::texts(panel(), ChatItem_Robot).size(), 3);
        QTRY_VERIFY(panel()->isReady());
    }

    void returnBeforeTheFirstPieceSendsAgain()
    {
        // An empty list of replies keeps the bot silent, so the panel stays in Waiting.
        f.server.scriptWs(QLatin1String(ChatFixture::kChat), "\"type\":\"RESULT\"", {});
        type(QStringLiteral("one"));
        QTest::keyClick(input(), Qt::Key_Return);
        QVERIFY(!sendButton()->isEnabled());
        type(QStringLiteral("two"));
        // The disabled button does not hold back the Return key, and the refusal seen during
        // Streaming does not apply in Waiting, so "two" goes out with "one" still unanswered.
        QTest::keyClick(input(), Qt::Key_Return);
        QTRY_COMPARE(f.questions(), (QStringList { QStringLiteral("one"), QStringLiteral("two") }));
        QCOMPARE(panel()->answerState(), WRobotChat::AnswerState::Waiting);
    }

    void serviceRefusalIsShownAndTheChatKeepsWaiting()
    {
        f.server.scriptWs(QLatin1String(ChatFixture::kChat), "\"type\":\"RESULT\"",
                          { StandinWsReply::failure(30001, QStringLiteral("Your points are used up")) });
        type(QStringLiteral("one more"));
        QTest::keyClick(input(), Qt::Key_Return);
        // The reply comes in its own time and takeToasts() does not wait for it, so the toast has
        // to be there first.
        QTRY_VERIFY(!m_window->findChildren<WTip *>().isEmpty());
        QCOMPARE(ChatFixture::takeToasts(m_window.get()), QStringList { QStringLiteral("Your points are used up") });
        QCOMPARE(panel()->answerState(), WRobotChat::AnswerState::Waiting);
        QVERIFY(waiting()->isVisible());
    }

    void sendButtonComesBackAfterTheLock()
    {
        // The regular interval is checked before it is cut to 40 ms. It is put back at the end
        // because later tests use the same panel.
        QCOMPARE(panel()->sendTimer()->interval(), WRobotChat::kSendLockMs);
        panel()->setSendLockInterval(40);
        f.server.scriptWs(QLatin1String(ChatFixture::kChat), "\"type\":\"RESULT\"", {});
        type(QStringLiteral("anyone?"));
        QTest::keyClick(input(), Qt::Key_Return);
        QVERIFY(!sendButton()->isEnabled());
        QTRY_VERIFY(sendButton()->isEnabled());
        // The waiting indicator stays until an answer comes.
        QVERIFY(waiting()->isVisible());
        panel()->setSendLockInterval(WRobotChat::kSendLockMs);
    }

    void timeRowsOnlyAfterAMinute_data()
    {
        QTest::addColumn<int>("gap");
        QTest::addColumn<bool>("separated");
        // The gap counts from the greeting. At 60 s it is not yet more than a minute and only the
        // message is added; at 61 s a time row comes first.
        QTest::newRow("60 s") << 60 << false;
        QTest::newRow("61 s") << 61 << true;
    }

    void timeRowsOnlyAfterAMinute()
    {
        QFETCH(int, gap);
        QFETCH(bool, separated);
        // The count is also the index of the first row added, so row(before) is the time row when
        // there is one.
        const int before = panel()->rows()->count();
        m_now += gap;
        panel()->addRobotMessage(QStringLiteral("later"));
        const QList<int> added = ChatFixture::kinds(panel()).mid(before);
        QCOMPARE(added, separated ? (QList<int> { ChatItem_Time, ChatItem_Robot }) : QList<int> { ChatItem_Robot });
        if (separated)
            QCOMPARE(panel()->row(before)->time(), QString::number(m_now));
    }

    void notConnectedKeepsTheText()
    {
        f.server.dropConnections(QLatin1String(ChatFixture::kChat));
        QTRY_VERIFY(panel()->link() == WRobotChat::Link::Down);
        QTRY_VERIFY(reconnectButton()->isVisible());
        // Without a link the Return key must change nothing but raise one toast: a new row would
        // show a question that never went out.
        const int rows = panel()->rows()->count();
        type(QStringLiteral("lost?"));
        QTest::keyClick(input(), Qt::Key_Return);
        QCOMPARE(input()->toPlainText(), QStringLiteral("lost?"));
        QCOMPARE(panel()->rows()->count(), rows);
        QCOMPARE(ChatFixture::takeToasts(m_window.get()).size(), 1);

        // Reconnecting keeps the rows and greets below them.
        QTest::mouseClick(reconnectButton(), Qt::LeftButton);
        QVERIFY(!reconnectButton()->isVisible());
        QTRY_VERIFY(panel()->link() == WRobotChat::Link::Up);
        // The old greeting and the new one. The text kept in the field then needs only another
        // Return to be sent.
        QTRY_COMPARE(ChatFixture::texts(panel(), ChatItem_Robot).size(), 2);
        QTest::keyClick(input(), Qt::Key_Return);
        QVERIFY(f.server.waitForWsMessage(QLatin1String(ChatFixture::kChat), "\"message\":\"lost?\""));
    }

    void savedChatLoadsPageByPage()
    {
        // The greeting is still unsaved here and nothing is armed to answer a question, so the
        // test relies on close() not asking one, unlike a click on pb_close.
        m_window->close();
        QTRY_VERIFY(!ChatFixture::bot()->isRunning());
        // With the first connection's messages gone, only the new connection can satisfy the wait
        // for "chat-301".
        f.server.clearWsMessages();
        // Opened while hidden: shown, loaded and connected to that conversation.
        m_window->showConversation(QStringLiteral("chat-301"));
        QVERIFY(m_window->isVisible());
        QVERIFY(f.server.waitForWsMessage(QLatin1String(ChatFixture::kChat), "\"conversationId\":\"chat-301\""));
        // At least 20, not exactly: the greeting and its time row may already stand below the
        // stored page.
        QTRY_COMPARE(panel()->rows()->count() >= 20, true);
        QCOMPARE(panel()->pages(), 3);
        QScrollBar *bar = panel()->rows()->verticalScrollBar();
        QTRY_COMPARE(bar->value(), bar->maximum());

        const QString path = QStringLiteral("/api/chatbot/load");
        for (int page = 2; page <= 3; ++page) {
            bar->setValue(0);
            // One request until its page is in, however often the top is reached.
            bar->setValue(30);
            bar->setValue(1);
            QTRY_COMPARE(panel()->currentPage(), page);
            // init() cleared the requests and opening the chat made the first, so the count equals
            // the page number: 2 once page 2 is in, 3 after page 3.
            QCOMPARE(f.server.requestCount(path), page);
            // The view is back at the bottom after each page, so setValue(0) in the next round is
            // again a real move to the top.
            QCOMPARE(bar->value(), bar->maximum());
        }
        // Page 3 is the last, so reaching the top once more must not ask for a fourth.
        bar->setValue(0);
        QTest::qWait(50);
        QCOMPARE(f.server.requestCount(path), 3);

        // 55 stored messages, oldest at the top, then the new connection's greeting.
        const QVector<StandinChat::Message> said = f.chat()->messages(QStringLiteral("chat-301"));
        // 55 stored messages, a time row and the greeting make 57.
        QTRY_VERIFY(panel()->rows()->count() >= 57);
        for (int i = 0; i < 55; ++i) {
            // The order holds across the pages only if each older page goes in above the rows
            // already shown, with the greeting staying below them all.
            QCOMPARE(panel()->row(i)->text(), said.at(i).content);
            QCOMPARE(panel()->row(i)->kind(),
                     said.at(i).role == QLatin1String("user") ? int(ChatItem_User) : int(ChatItem_Robot));
            QCOMPARE(panel()->row(i)->time(), QString());
        }
        QCOMPARE(panel()->row(55)->kind(), int(ChatItem_Time));

        // What is typed now reaches the saved conversation.
        QTRY_VERIFY(panel()->link() == WRobotChat::Link::Up);
        type(QStringLiteral("continue"));
        QTest::keyClick(input(), Qt::Key_Return);
        // The 55 stored messages plus this question and its answer. The greeting is not among
        // them.
        QTRY_VERIFY(f.chat()->messages(QStringLiteral("chat-301")).size() == 57);
    }

    void latePagesOfAnotherConversationAreDropped()
    {
        m_window->showConversation(QStringLiteral("chat-302"));
        // Once its own page is in, the panel awaits none, so both pages emitted below come
        // unasked.
        QTRY_VERIFY(!panel()->isPageRequestOutstanding());
        const int rows = panel()->rows()->count();
        strc_PageInfo page;
        page.current = 2;
        // The page claims to be one of 3 while chat-302 has a single page, so pages() staying at 1
        // shows that the page info is dropped along with the rows.
        page.pages = 3;
        page.total = 55;
        const QVector<strc_chatRecord> stale { { QStringLiteral("user"), QStringLiteral("from chat 301") } };
        emit SettingInterfaceBussiness::instance()->sig_chatRecordPageReplay(QStringLiteral("chat-301"), 2, true, 200,
                                                                             page, stale);
        // Nor is a page nobody asked for.
        emit SettingInterfaceBussiness::instance()->sig_chatRecordPageReplay(QStringLiteral("chat-302"), 2, true, 200,
                                                                             page, stale);
        QCOMPARE(panel()->rows()->count(), rows);
        QCOMPARE(panel()->pages(), 1);
    }

    void saveNamesTheChat()
    {
        type(QStringLiteral("remember this"));
        QTest::keyClick(input(), Qt::Key_Return);
        QTRY_VERIFY(panel()->isReady() && ChatFixture::texts(panel(), ChatItem_Robot).size() == 2);
        bool nameFocused = false;
        // The second lambda runs inside the click on pbSave, while the dialog is open, so
        // nameFocused is set by the time the click returns.
        answerWhenShown([this] { return m_window->saveDialog(); },
                        [&nameFocused](QWidget *dialog) {
                            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("edName"));
                            nameFocused = dialog->focusWidget() == name;
                            QTest::keyClicks(name, QStringLiteral("My chat"));
                            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pbConfirm")),
                                              Qt::LeftButton);
                        });
        QTest::mouseClick(panel()->findChild<QPushButton *>(QStringLiteral("pbSave")), Qt::LeftButton);
        // The name field takes the typing at once.
        QVERIFY(nameFocused);
        QVERIFY(f.server.waitForRequest(QStringLiteral("/api/chatbot/saveConversation")));
        const QJsonObject body = f.server.requests(QStringLiteral("/api/chatbot/saveConversation")).last().jsonObject();
        QCOMPARE(body.value(QStringLiteral("chatName")).toString(), QStringLiteral("My chat"));
        QCOMPARE(body.value(QStringLiteral("conversationId")).toString(), ChatFixture::bot()->conversationId());
        QCOMPARE(body.value(QStringLiteral("templateId")).toInt(), 3);
        // The request has reached the server, but its reply may still be on the way; the chat
        // counts as saved only after that.
        QTRY_VERIFY(!panel()->isUnsaved());
        // Saved: closing asks nothing.
        QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("pb_close")), Qt::LeftButton);
        QVERIFY(m_window->isHidden());

        // Reopened from the saved chats, it shows what was said.
        const QString conversation = body.value(QStringLiteral("conversationId")).toString();
        QCOMPARE(f.chat()->savedChats().first().chatName, QStringLiteral("My chat"));
        m_window->showConversation(conversation);
        QTRY_VERIFY(ChatFixture::texts(panel(), ChatItem_User).contains(QStringLiteral("remember this")));
        // Row 0 is the question and row 1 its answer: the stored conversation lacks the time row
        // and greeting that stood above them in the live chat.
        QCOMPARE(panel()->row(1)->text(), QStringLiteral("Answer 1 of template 3: you said \"remember this\"."));
    }

    void saveRefusedKeepsTheChatUnsaved()
    {
        f.server.scriptReply(QStringLiteral("/api/chatbot/saveConversation"),
                             StandinReply::failure(10040, QStringLiteral("Nothing to save")));
        answerWhenShown([this] { return m_window->saveDialog(); },
                        [](QWidget *dialog) {
                            // No name is typed. The request goes out all the same, and the refusal
                            // comes from the server.
                            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pbConfirm")),
                                              Qt::LeftButton);
                        });
        QTest::mouseClick(panel()->findChild<QPushButton *>(QStringLiteral("pbSave")), Qt::LeftButton);
        QVERIFY(f.server.waitForRequest(QStringLiteral("/api/chatbot/saveConversation")));
        QTRY_VERIFY(!m_window->findChildren<WTip *>().isEmpty());
        QCOMPARE(ChatFixture::takeToasts(m_window.get()), QStringList { QStringLiteral("Nothing to save") });
        QVERIFY(panel()->isUnsaved());
    }

    void savePanelIsOpaque()
    {
        // White bubbles behind the whole panel.
        const QString line = QStringLiteral("A long answer that fills the bubble from one side to the other. ");
        for (int i = 0; i < 4; ++i)
            panel()->addRobotMessage(line.repeated(6));
        QImage shot;
        QList<QPoint> inside; // in the window, where nothing but the panel or the empty field draws
        answerWhenShown([this] { return m_window->saveDialog(); },
                        [&](QWidget *dialog) {
                            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("edName"));
                            // Only the inner part of the empty field counts. The left margin is
                            // wider because a focused empty field draws its cursor there.
                            const QRect field = name->rect().adjusted(24, 6, -6, -6);
                            const QRect body = dialog->rect().adjusted(16, 16, -16, -16);
                            for (int x = body.left(); x <= body.right(); x += 3) {
                                for (int y = body.top(); y <= body.bottom(); y += 3) {
                                    const QPoint point(x, y);
                                    QWidget *under = dialog->childAt(point);
                                    // childAt() gives null where the dialog alone draws. Its other
                                    // children have colours of their own and are left out.
                                    if (!under || (under == name && field.contains(name->mapFrom(dialog, point))))
                                        inside.append(dialog->mapTo(m_window.get(), point));
                                }
                            }
                            // The picture has to be taken before reject(), which closes the dialog
                            // and lets saveChatRecord() return.
                            shot = m_window->grab().toImage();
                            static_cast<QDialog *>(dialog)->reject();
                        });
        m_window->saveChatRecord();
        QVERIFY(!shot.isNull());
        // Makes sure that the loop below compares enough points to mean something.
        QVERIFY(inside.size() > 1000);
        const QRgb colour = shot.pixel(inside.first());
        QCOMPARE(qAlpha(colour), 255);
        for (const QPoint &point : qAsConst(inside)) {
            if (shot.pixel(point) != colour)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is #%3, not the panel's #%4")
                                     .arg(point.x())
                                     .arg(point.y())
                                     .arg(shot.pixel(point), 8, 16, QLatin1Char('0'))
                                     .arg(colour, 8, 16, QLatin1Char('0'))));
        }
    }

    void closingAnUnsavedChatAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        // The number is the result code that closeAnswering() passes to the question's done().
        QTest::newRow("Cancel") << 0 << false;
        QTest::newRow("Sure") << 1 << true;
    }

    void closingAnUnsavedChatAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        // No message is needed first: the greeting from init() has already made the chat unsaved.
        closeAnswering(answer);
        QCOMPARE(m_window->isHidden(), closes);
        QCOMPARE(panel()->isUnsaved(), !closes);
        // Whatever the answer, the floating window's chat mark goes.
        QVERIFY(f.navigator.marks.contains(qMakePair(false, 0)));
        if (closes) {
            QTRY_VERIFY(!ChatFixture::bot()->isRunning());
            QVERIFY(f.chatTypes().contains(QStringLiteral("FINISH")));
        }
    }

    void reopenedSavedChatIsSavedUntilAMessageIsSent_data()
    {
        QTest::addColumn<bool>("send");
        QTest::newRow("untouched") << false;
        QTest::newRow("message sent") << true;
    }

    void reopenedSavedChatIsSavedUntilAMessageIsSent()
    {
        QFETCH(bool, send);
        m_window->close();
        QTRY_VERIFY(!ChatFixture::bot()->isRunning());
        m_window->showConversation(QStringLiteral("chat-301"));
        // The stored page, then the new connection's greeting below it.
        QTRY_VERIFY(panel()->link() == WRobotChat::Link::Up && panel()->rows()->count() > 20
                    && ChatFixture::texts(panel(), ChatItem_Robot).last().startsWith(QLatin1String("Hello!")));
        // In a new chat the greeting counts as unsaved, here it does not. The wait above includes
        // the greeting so that this is checked after it came.
        QVERIFY(!panel()->isUnsaved());
        if (send) {
            type(QStringLiteral("one more"));
            QTest::keyClick(input(), Qt::Key_Return);
            // Checked without waiting, because sending marks the chat as unsaved at once and not
            // only when the answer is in.
            QVERIFY(panel()->isUnsaved());
            QTRY_VERIFY(panel()->answerState() == WRobotChat::AnswerState::Idle
                        && ChatFixture::texts(panel(), ChatItem_Robot).last().contains(QLatin1String("one more")));
        }
        // The question gets Cancel for an answer, so the window stays open when it was asked and
        // hides when it was not.
        QCOMPARE(closeNotingQuestion(), send);
        QCOMPARE(m_window->isHidden(), !send);
    }

    void lockTogglesStayOnTop()
    {
        auto *lock = m_window->findChild<QPushButton *>(QStringLiteral("pb_lock"));
        QVERIFY(m_window->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(lock->property("lock").toBool(), true);
        QTest::mouseClick(lock, Qt::LeftButton);
        QVERIFY(!(m_window->windowFlags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(lock->property("lock").toBool(), false);
        // Qt hides a window when its flags are changed, so the toggle has to show it again.
        QVERIFY(m_window->isVisible());
        // The second click puts the shared window back on top, as the test found it.
        QTest::mouseClick(lock, Qt::LeftButton);
        QCOMPARE(lock->property("lock").toBool(), true);
    }

    void settingsLinkOpensTheLibrary()
    {
        QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("pb_link")), Qt::LeftButton);
        QCOMPARE(f.navigator.settingPages, QList<int> { 0 });
    }

    void fontChangeReachesNewRowsOnly()
    {
        const int rows = panel()->rows()->count();
        Navigator::instance()->notifyFontChange(18);
        QCOMPARE(input()->font().pointSize(), 18);
        // 100 s is more than a minute, so a time row is added before the message. The new bubble
        // is therefore looked up as the last row and not at index rows.
        m_now += 100;
        panel()->addRobotMessage(QStringLiteral("bigger"));
        QCOMPARE(panel()->row(rows - 1)->fontSize(), 12);
        QCOMPARE(panel()->row(panel()->rows()->count() - 1)->fontSize(), 18);
        // The size goes back to 12 because later tests use the same panel.
        Navigator::instance()->notifyFontChange(12);
    }
};

VORNELLE_TEST_MAIN_GUI(TestRobotChat)
#include "tst_robotchat.moc"
