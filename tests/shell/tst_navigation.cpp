#include "capturescreen.h"
#include "fakedesktopgrabber.h"
#include "hook.h"
#include "hotkeytype.h"
#include "modalanswer.h"
#include "chatrowlist.h"
#include "robotchatmainui.h"
#include "wrobotchat.h"
#include "settingpagetype.h"
#include "shellwindow.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "testmain.h"
#include "voicecompositor.h"
#include "vornelle.h"
#include "windowregistry.h"
#include "wconversationsuggestion.h"
#include "wloginui.h"
#include "wrobotnavigation.h"
#include "wrobotsettingmenu.h"
#include "wsettingmainui.h"
#include "wspeechgenerationui.h"
#include "wsubtitle.h"
#include "wtranslationmain.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

// A window registered with a code and hot keys of its own: what reached it.
class ProbeWindow
    : public QWidget
    , public ShellWindow
{
    Q_OBJECT

public:
    QList<int> opened;
    QList<int> keys;

    void openFromNavigation(int code) override
    {
        opened << code;
        show();
    }
    void hotKeyPressed(int key) override { keys << key; }
};

// Every way into a feature ends in the controller: the navigation codes, the
// main window's cards and links, and the hot-key types.
class TestNavigation : public QObject
{
    Q_OBJECT

private:
    Vornelle *c = Vornelle::instance();

    WSettingMainUi *settingsWindow() const { return c->windows().ensure<WSettingMainUi>(Navig_SystemSetting); }
    CaptureScreen *captureWindow() const { return c->windows().ensure<CaptureScreen>(Navig_ScreenShot); }

    QList<QWidget *> workWindows() const
    {
        return { c->translationMain(), c->conversationSuggestion(),
                 c->robotChatMainUi(), c->speechGenerationUi(),
                 settingsWindow(),     captureWindow() };
    }

    QStringList visibleWorkWindows() const
    {
        QStringList names;
        for (QWidget *window : workWindows()) {
            if (window->isVisible())
                names << window->objectName();
        }
        return names;
    }

    WSubtitle *subtitles() const { return c->translationMain()->subtitle(); }
    int subtitleCount() const { return int(subtitles()->entries().size()); }
    WRobotChat *chat() const { return c->robotChatMainUi()->chatPanel(); }
    // A greeting is a time row and the bot's row.
    void addMessage(const QString &text) const { chat()->addRobotMessage(text); }
    int messageCount() const { return chat()->rows()->count(); }
    QStackedWidget *mainPages() const
    {
        return settingsWindow()->findChild<QStackedWidget *>("stackedWidget", Qt::FindDirectChildrenOnly);
    }
    // The tab the Voice AI settings show: a page of their own feature with a stack of tabs.
    int voiceTab() const
    {
        QWidget *voice = settingsWindow()->findChild<QWidget *>(QStringLiteral("WSoundBotMainUiClass"));
        return voice->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex();
    }

    void signIn() { c->onLoginSucceeded(200, QString(), QStringLiteral("token-nav")); }
    // Signing in opens the push channel; without a service it fails and signs
    // the user out again while a test waits.
    StandinServer m_server;
    // The offscreen platform has no screen to grab.
    FakeDesktopGrabber m_desktop;
    QTimer m_refuseDriverQuestion;
    int m_driverQuestions = 0;

private slots:
    void initTestCase()
    {
        QVERIFY(SystemConfig::instance()->init(TestEnvironment::configFolder() + QStringLiteral("/system.ini")));
        QVERIFY(m_server.start());
        m_server.acceptToken(QStringLiteral("token-nav"));
        SystemConfig::instance()->setCustomHost(m_server.hostAndPort());
        c->init();
        c->httpAsync()->setTimeout(1);
        // The speech window's hot key asks once whether to make the virtual
        // audio route when the machine has none: these tests say no.
        m_refuseDriverQuestion.setInterval(5);
        connect(&m_refuseDriverQuestion, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog->metaObject()->className() != QByteArray("WConformDlg"))
                return;
            for (const QLabel *label : dialog->findChildren<QLabel *>()) {
                if (label->text().contains(QLatin1String("audio driver"))) {
                    ++m_driverQuestions;
                    dialog->reject();
                    return;
                }
            }
        });
        m_refuseDriverQuestion.start();
    }

    void cleanupTestCase() { c->shutdown(); }

    void init()
    {
        for (QWidget *window : workWindows()) {
            window->showNormal();
            window->hide();
        }
        c->logout(false);
    }

    void windowsExistHiddenAfterInit()
    {
        for (QWidget *window : workWindows()) {
            QVERIFY(window);
            QVERIFY(window->isHidden());
            QVERIFY(!window->parentWidget());
        }
        QVERIFY(c->robotNavigation()->isHidden());
        QVERIFY(!c->isConversationSuggestionVisible());
        QCOMPARE(c->translationMain()->minimumSize(), QSize(1034, 315));
        QCOMPARE(c->robotChatMainUi()->size(), QSize(607, 521));
        QCOMPARE(settingsWindow()->size(), QSize(852, 830));
        QCOMPARE(mainPages()->currentIndex(), int(WSettingMainUi::HomePage));
    }

    void hotKeysNeedAnX11Display()
    {
        // Offscreen: the hook says why it is missing, and nothing else changes.
        QVERIFY(!Hook::isInstalled());
        QVERIFY2(Hook::unavailableReason().contains(QLatin1String("X11")), qPrintable(Hook::unavailableReason()));
    }

    void codes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("opens");
        QTest::newRow("0 AI chat") << int(Navig_AIChat) << "RobotChatMainUIClass";
        QTest::newRow("1 translation and talk") << int(Navig_TranslationTalk) << "translateMain";
        QTest::newRow("2 speech generation") << int(Navig_SpeechGeneration) << "WSpeechGenerationUiClass";
        QTest::newRow("3 system settings") << int(Navig_SystemSetting) << "WSettingMainUiClass";
        QTest::newRow("4 chat-bot settings") << int(Navig_ChatbotSetting) << "WSettingMainUiClass";
        QTest::newRow("6 screen capture") << int(Navig_ScreenShot) << "CaptureScreenClass";
        QTest::newRow("7 unknown") << 7 << "";
        QTest::newRow("-1 unknown") << -1 << "";
    }

    void codes()
    {
        QFETCH(int, code);
        QFETCH(QString, opens);
        const QStringList expected = opens.isEmpty() ? QStringList() : QStringList { opens };

        // Signed out, no code opens anything: the windows would start their
        // streaming clients without a token.
        c->slot_robot_nv_clicked(Navig_Type(code));
        QCOMPARE(visibleWorkWindows(), QStringList());

        signIn();
        c->slot_robot_nv_clicked(Navig_Type(code));
        QCOMPARE(visibleWorkWindows(), expected);
    }

    void mainWindowPage()
    {
        signIn();
        WSettingMainUi *main = settingsWindow();
        main->openPage(SettingPage_VoiceTranslation);
        main->hide();
        c->slot_robot_nv_clicked(Navig_SystemSetting);
        QCOMPARE(mainPages()->currentIndex(), int(WSettingMainUi::VoicePage));

        c->slot_robot_nv_clicked(Navig_ChatbotSetting);
        QCOMPARE(mainPages()->currentIndex(), int(WSettingMainUi::ChatPage));

        c->showSettingPage(SettingPage_VoiceLibrary);
        main->hide();
        // Code 3 keeps the page shown last, whichever way it was chosen.
        c->slot_robot_nv_clicked(Navig_SystemSetting);
        QVERIFY(main->isVisible());
        QCOMPARE(mainPages()->currentIndex(), int(WSettingMainUi::VoicePage));
        QCOMPARE(voiceTab(), 2);

        main->showMinimized();
        c->slot_robot_nv_clicked(Navig_SystemSetting);
        QVERIFY(!main->isMinimized());
        QVERIFY(main->isVisible());
    }

    void settingPages_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("tab");
        // Which tab the Chat AI page opens at: tst_wsettingmainui, with a recording page.
        QTest::newRow("chat library") << int(SettingPage_ChatLibrary) << int(WSettingMainUi::ChatPage) << -1;
        QTest::newRow("voice translation") << int(SettingPage_VoiceTranslation) << int(WSettingMainUi::VoicePage) << 1;
        QTest::newRow("voice library") << int(SettingPage_VoiceLibrary) << int(WSettingMainUi::VoicePage) << 2;
        QTest::newRow("other value keeps the page") << 9 << int(WSettingMainUi::HomePage) << -1;
    }

    void settingPages()
    {
        QFETCH(int, pageType);
        QFETCH(int, page);
        QFETCH(int, tab);
        signIn();
        mainPages()->setCurrentIndex(WSettingMainUi::HomePage);
        settingsWindow()->showMinimized();
        c->showSettingPage(pageType);
        QVERIFY(settingsWindow()->isVisible());
        QVERIFY(!settingsWindow()->isMinimized());
        QCOMPARE(mainPages()->currentIndex(), page);
        if (tab >= 0)
            QCOMPARE(voiceTab(), tab);
    }

    void bringingUpRefreshesOnlyAHiddenWindow()
    {
        signIn();
        WTranslationMain *translation = c->translationMain();
        subtitles()->addSubtitle(QStringLiteral("before"), QString());
        c->slot_robot_nv_clicked(Navig_TranslationTalk);
        QVERIFY(translation->isVisible());
        QCOMPARE(subtitleCount(), 0); // hidden: refreshed

        subtitles()->addSubtitle(QStringLiteral("while open"), QString());
        c->slot_robot_nv_clicked(Navig_TranslationTalk);
        QCOMPARE(subtitleCount(), 1); // visible: only raised

        translation->showMinimized();
        c->slot_robot_nv_clicked(Navig_TranslationTalk);
        QVERIFY(!translation->isMinimized());
        QCOMPARE(subtitleCount(), 1); // minimised: only restored

        // An open chat is raised, never replaced by a new conversation.
        c->slot_robot_nv_clicked(Navig_AIChat);
        addMessage(QStringLiteral("hello"));
        c->slot_robot_nv_clicked(Navig_AIChat);
        QCOMPARE(messageCount(), 2);
        c->robotChatMainUi()->hide();
        c->slot_robot_nv_clicked(Navig_AIChat);
        QCOMPARE(messageCount(), 0);
    }

    void chatPlacedFromThePrimaryScreenCorner()
    {
        signIn();
        c->slot_robot_nv_clicked(Navig_AIChat);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        RobotChatMainUI *chat = c->robotChatMainUi();
        QCOMPARE(chat->pos(),
                 QPoint(screen.right() + 1 - chat->width() - 20, screen.bottom() + 1 - chat->height() - 300));
    }

    void screenCaptureOpensOnceAndRaises()
    {
        signIn();
        CaptureScreen *capture = captureWindow();
        c->slot_robot_nv_clicked(Navig_ScreenShot);
        QVERIFY(capture->isVisible());
        c->slot_robot_nv_clicked(Navig_ScreenShot);
        QVERIFY(capture->isVisible());
        capture->close();
        QVERIFY(capture->isHidden());
    }

    void hotKeys_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("opens");
        QTest::newRow("1 Ctrl+G") << int(HotKey_CtrlG) << "translateMain";
        QTest::newRow("2 Ctrl+Alt+T") << int(HotKey_CtrlAltT) << "WSpeechGenerationUiClass";
        QTest::newRow("3 Ctrl+Alt+S") << int(HotKey_CtrlAltS) << "CaptureScreenClass";
        QTest::newRow("4 Esc") << int(HotKey_Esc) << "";
        QTest::newRow("5 Space") << int(HotKey_Space) << "";
        QTest::newRow("6 unknown") << 6 << "";
    }

    void hotKeys()
    {
        QFETCH(int, type);
        QFETCH(QString, opens);
        c->slot_keyType(type);
        QCOMPARE(visibleWorkWindows(), QStringList());

        signIn();
        c->slot_keyType(type);
        QCOMPARE(visibleWorkWindows(), opens.isEmpty() ? QStringList() : QStringList { opens });
        // Hot keys leave the floating window's marks alone.
        for (int code : { 0, 1, 2, 3, 6 })
            QVERIFY(!c->robotNavigation()->isFeatureChecked(code));
    }

    void hotKeysToggleTheRunningWork()
    {
        signIn();
        WTranslationMain *translation = c->translationMain();
        if (translation->isTranslating())
            translation->keyStartTranslate();
        QComboBox *source = translation->findChild<QComboBox *>("cbSrc");
        QComboBox *target = translation->findChild<QComboBox *>("cbDest");
        // A first opening asks for the language lists: the start finds them
        // empty and does nothing. Lists that an earlier test's event loop
        // already delivered (the account centre's pages wait for replies of
        // their own) let the first key start at once.
        const bool listsArrived = source->count() > 0 && target->count() > 0;
        c->slot_keyType(HotKey_CtrlG);
        QVERIFY(translation->isVisible());
        if (!listsArrived) {
            QVERIFY(!translation->isTranslating());
            QTRY_VERIFY(source->count() > 0 && target->count() > 0);
            c->slot_keyType(HotKey_CtrlG);
        }
        QVERIFY(translation->isTranslating());
        c->slot_keyType(HotKey_CtrlG);
        QVERIFY(!translation->isTranslating());
        QVERIFY(translation->isVisible());

        // Minimised: restored without a refresh, and still toggled.
        subtitles()->addSubtitle(QStringLiteral("kept"), QString());
        translation->showMinimized();
        c->slot_keyType(HotKey_CtrlG);
        QVERIFY(!translation->isMinimized());
        QVERIFY(translation->isTranslating());
        QCOMPARE(subtitleCount(), 1);
        c->slot_keyType(HotKey_CtrlG);

        // Ctrl+Alt+T shows the speech window and starts nothing; without a
        // virtual route its first press asks about the driver once.
        WSpeechGenerationUi *speech = c->speechGenerationUi();
        m_driverQuestions = 0;
        c->slot_keyType(HotKey_CtrlAltT);
        QVERIFY(speech->isVisible());
        c->slot_keyType(HotKey_CtrlAltT);
        QVERIFY(m_driverQuestions <= 1);
        QVERIFY(!c->voiceCompositor()->isRunning());
    }

    // Codes and hot keys go where the registration says: a window added
    // with a code beyond the fixed ones and keys of its own is built when
    // first reached and gets exactly what was meant for it.
    void aRegisteredWindowGetsItsCodeAndHotKeys()
    {
        constexpr int code = 4000;
        constexpr int opening = 70;
        constexpr int plain = 71;
        c->windows().addWindow({ code, [] { return new ProbeWindow; }, {}, { { opening, true }, { plain, false } } });
        c->slot_keyType(opening);
        QVERIFY(!c->windows().find<ProbeWindow>()); // signed out: not even built

        signIn();
        c->slot_keyType(opening);
        ProbeWindow *probe = c->windows().find<ProbeWindow>();
        QVERIFY(probe);
        QCOMPARE(probe->opened, QList<int> { code });
        QCOMPARE(probe->keys, QList<int> { opening });
        c->slot_keyType(plain);
        QCOMPARE(probe->opened, QList<int> { code });
        QCOMPARE(probe->keys, (QList<int> { opening, plain }));
        c->slot_robot_nv_clicked(Navig_Type(code));
        QCOMPARE(probe->opened, (QList<int> { code, code }));
        // The program's own keys still reach their windows only.
        c->slot_keyType(HotKey_CtrlAltS);
        QCOMPARE(probe->keys, (QList<int> { opening, plain }));
        QVERIFY(captureWindow()->isVisible());
        captureWindow()->close();
        probe->hide();
    }

    void escClosesAVisibleCaptureSpaceAlways()
    {
        signIn();
        CaptureScreen *capture = captureWindow();
        c->slot_keyType(HotKey_CtrlAltS);
        QVERIFY(capture->isVisible());
        c->slot_keyType(HotKey_Esc);
        QVERIFY(capture->isHidden());
        c->slot_keyType(HotKey_Esc); // hidden: nothing
        QVERIFY(capture->isHidden());

        c->slot_keyType(HotKey_CtrlAltS);
        c->slot_keyType(HotKey_Space);
        QVERIFY(capture->isHidden());
        c->slot_keyType(HotKey_Space);
        QVERIFY(capture->isHidden());
    }

    void homeCardsMarkTheirFeature()
    {
        signIn();
        WRobotNavigation *floating = c->robotNavigation();
        WSettingMainUi *main = settingsWindow();
        c->setNavigationChecked(true, Navig_SystemSetting);
        main->showWindow(0);

        QTest::mouseClick(main->findChild<QWidget *>("sound_widget"), Qt::LeftButton);
        QVERIFY(main->isHidden());
        QVERIFY(c->speechGenerationUi()->isVisible());
        QVERIFY(floating->isFeatureChecked(Navig_SpeechGeneration));
        QVERIFY(!floating->isFeatureChecked(Navig_SystemSetting));

        // A window's close button clears its mark.
        c->speechGenerationUi()->findChild<QPushButton *>("pb_close")->click();
        QVERIFY(c->speechGenerationUi()->isHidden());
        QVERIFY(!floating->isFeatureChecked(Navig_SpeechGeneration));

        c->openFeature(Navig_ScreenShot);
        QVERIFY(captureWindow()->isVisible());
        QVERIFY(floating->isFeatureChecked(Navig_ScreenShot));
        captureWindow()->close();
        QVERIFY(!floating->isFeatureChecked(Navig_ScreenShot));
    }

    void taskTargets()
    {
        signIn();
        WSettingMainUi *main = settingsWindow();
        // Sign-in brings the account centre up shortly after, once; the
        // official account's popup below would close under it, so that
        // comes first.
        QTRY_VERIFY(main->isVisible());
        main->showWindow(0);
        c->openTaskTarget(3);
        QVERIFY(main->isHidden());
        QVERIFY(c->translationMain()->isVisible());
        QVERIFY(c->robotNavigation()->isFeatureChecked(Navig_TranslationTalk));
        c->translationMain()->close();

        c->openTaskTarget(5);
        QCOMPARE(visibleWorkWindows(), QStringList());

        // The official account's QR dialog runs modally over the main window.
        QPointer<QDialog> asked;
        answerWhenShown([main] { return main->findChild<QDialog *>("WOfficWorkQRcodeClass"); },
                        [&asked](QWidget *dialog) {
                            asked = static_cast<QDialog *>(dialog);
                            asked->reject();
                        });
        c->openTaskTarget(2);
        QVERIFY(asked);
        QVERIFY(asked->isHidden());
    }

    // Only the first global reply of a sign-in brings the account centre
    // up: one that came later, or that an earlier session asked for, would
    // close what the user opened over it meanwhile.
    void accountCentreComesUpOncePerSignIn()
    {
        WSettingMainUi *main = c->windows().find<WSettingMainUi>();
        signIn();
        c->slot_global_replay(strc_globalInfo());
        c->logout(false);
        signIn();
        QTRY_VERIFY(main->isVisible());
        main->hide();
        c->slot_global_replay(strc_globalInfo());
        // Past the 600 ms after which a reply brings it up.
        QTest::qWait(800);
        QVERIFY(main->isHidden());
    }

    void chatConversation()
    {
        signIn();
        c->slot_robot_nv_clicked(Navig_AIChat);
        addMessage(QStringLiteral("old"));
        c->openChatConversation(QStringLiteral("conv-7"));
        QVERIFY(c->robotChatMainUi()->isVisible());
        QCOMPARE(chat()->conversationId(), QStringLiteral("conv-7"));
        QCOMPARE(messageCount(), 0);
    }

    void signInShowsTheFloatingWindowSignOutResets()
    {
        signIn();
        QVERIFY(c->robotNavigation()->isVisible());
        QVERIFY(c->loginUi()->isHidden());
        c->slot_robot_nv_clicked(Navig_AIChat);
        c->slot_keyType(HotKey_CtrlG);
        c->slot_keyType(HotKey_CtrlAltT);
        c->conversationSuggestion()->show();
        addMessage(QStringLiteral("m"));
        subtitles()->addSubtitle(QStringLiteral("s"), QString());
        c->speechGenerationUi()->findChild<QTextEdit *>("textEdit")->setPlainText(QStringLiteral("t"));
        c->conversationSuggestion()->findChild<QPlainTextEdit *>("plainTextEdit")->setPlainText(QStringLiteral("x"));
        settingsWindow()->showWindow(0);

        c->onWsStatus(20011, QString());
        QVERIFY(!c->isSignedIn());
        QCOMPARE(visibleWorkWindows(), QStringList());
        QVERIFY(c->robotNavigation()->isHidden());
        QCOMPARE(messageCount(), 0);
        QCOMPARE(subtitleCount(), 0);
        QVERIFY(c->speechGenerationUi()->findChild<QTextEdit *>("textEdit")->toPlainText().isEmpty());
        QVERIFY(c->conversationSuggestion()->findChild<QPlainTextEdit *>("plainTextEdit")->toPlainText().isEmpty());
        QVERIFY(c->loginUi()->isVisible());

        // Nothing opens again until the next sign-in.
        c->slot_keyType(HotKey_CtrlG);
        c->openFeature(Navig_AIChat);
        c->showSettingPage(SettingPage_ChatLibrary);
        c->openTaskTarget(3);
        c->openChatConversation(QStringLiteral("c"));
        QCOMPARE(visibleWorkWindows(), QStringList());
    }

    void pageServices()
    {
        signIn();
        QComboBox *talkLanguage = c->translationMain()->findChild<QComboBox *>("comboBox_lang");
        talkLanguage->addItem(QStringLiteral("kept while hidden"));
        c->refreshTranslationSpeakers();
        QCOMPARE(talkLanguage->count(), 1);
        c->slot_robot_nv_clicked(Navig_TranslationTalk);
        talkLanguage->addItem(QStringLiteral("cleared while open"));
        c->refreshTranslationSpeakers();
        QCOMPARE(talkLanguage->count(), 0);

        settingsWindow()->showWindow(0);
        QVERIFY(settingsWindow()->isRechargeAvailable());
        c->refreshSettingWindow();
        QVERIFY(!settingsWindow()->isRechargeAvailable()); // again after the wait
    }

    void speechTextAndCounterSurviveReopening()
    {
        QLabel *count = c->speechGenerationUi()->findChild<QLabel *>("label_tail");
        auto *text = c->speechGenerationUi()->findChild<QTextEdit *>("textEdit");
        signIn();
        c->slot_robot_nv_clicked(Navig_SpeechGeneration);
        QCOMPARE(count->text(), QStringLiteral("0/1000"));
        text->setPlainText(QStringLiteral("twelve chars"));
        QCOMPARE(count->text(), QStringLiteral("12/1000"));
        c->speechGenerationUi()->hide();
        c->slot_robot_nv_clicked(Navig_SpeechGeneration);
        QCOMPARE(count->text(), QStringLiteral("12/1000"));
        QCOMPARE(text->toPlainText(), QStringLiteral("twelve chars"));
    }
};

VORNELLE_TEST_MAIN_AUDIO(QApplication, TestNavigation)
#include "tst_navigation.moc"
