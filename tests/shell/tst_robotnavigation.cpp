/*
 * Drives a floating WRobotNavigation window with synthetic clicks, presses and language events,
 * then compares the emitted codes, button texts, visibility and position. The fixture fills the
 * window registry before it builds the window, because the buttons come from the registered
 * entries, and then attaches a signal spy whose records are read back as plain integers. Tests
 * that build another window drop the spy first, and tests that let the window delete itself give
 * up ownership beforehand. Registry, access token, configured language and installed translators
 * are shared by the whole process, so the fixture resets the first three before each test row.
 */
#include "sessionstate.h"
#include "systemconfig.h"
#include "testmain.h"
#include "vornelle.h"
#include "windowregistry.h"
#include "wrobotnavigation.h"
#include "wrobotsettingmenu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

// pressRule_data uses this flags type as a test column, and a column type must be known to the
// meta-type system.
Q_DECLARE_METATYPE(Qt::MouseButtons)

// The floating window on its own, with the program's registered entries: its
// codes, marks, press rule, popup and tray entries. The desktop here has no
// tray.
class TestRobotNavigation : public QObject
{
    Q_OBJECT

private:
    // Declared before m_codes so that the spy is destroyed first. The window has WA_DeleteOnClose,
    // so a test that closes it must call release() on this pointer, or the window would be deleted
    // twice.
    std::unique_ptr<WRobotNavigation> m_window;
    // Bound to the window it was created with. A test that replaces m_window needs a new spy, or
    // codes() would not see the new window's signals.
    std::unique_ptr<QSignalSpy> m_codes;

    // Searches the whole window by object name, the popup's buttons included, and gives null for a
    // name that does not exist.
    QPushButton *button(const char *name) const { return m_window->findChild<QPushButton *>(name); }
    QWidget *panel() const { return m_window->findChild<QWidget *>("frame"); }
    WRobotSettingMenu *popup() const { return m_window->settingMenu(); }
    // Codes received since the spy was created, in the order they were emitted. Nothing empties
    // the list between steps, so a later comparison in the same test must still count the earlier
    // clicks.
    QList<int> codes() const
    {
        QList<int> list;
        // The spy stores the argument as a Navig_Type variant. Turning it into an int lets codes
        // such as 4000 or -3 be compared like the named ones.
        for (const QList<QVariant> &call : *m_codes)
            list << int(call.at(0).value<Navig_Type>());
        return list;
    }

    // Delivers the press synchronously and lets the caller choose the held buttons apart from the
    // button that changed, which QTest::mousePress does not offer. The held set includes the
    // button just pressed.
    static void press(QWidget *widget, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(QEvent::MouseButtonPress, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

private slots:
    void initTestCase()
    {
        // Must precede the first QSignalSpy on sig_robot_clicked, which needs the argument type
        // registered to record it.
        qRegisterMetaType<Navig_Type>();
        QVERIFY(SystemConfig::instance()->init(TestEnvironment::configFolder() + QStringLiteral("/system.ini")));
    }

    // Runs before every test and every data row, but after the _data function of that test.
    void init()
    {
        // registrationDrivesTheButtonsAndMarks fills the registry with an entry of its own, so it
        // is emptied and refilled here before the window reads it.
        WindowRegistry::instance().clear();
        Vornelle::registerWindows(WindowRegistry::instance());
        // An empty token is the signed-out state, in which the tray entries do nothing.
        SessionState::setAccessToken(QString());
        // languageChangeKeepsMarks switches this to 1, which changes the tray tooltip.
        SystemConfig::instance()->setLanguage(0);
        m_window = std::make_unique<WRobotNavigation>();
        m_codes = std::make_unique<QSignalSpy>(m_window.get(), &WRobotNavigation::sig_robot_clicked);
        m_window->show();
    }

    void cleanup()
    {
        // The spy goes before the window it watches. After a test that released the window, the
        // second reset simply finds a null pointer.
        m_codes.reset();
        m_window.reset();
        WindowRegistry::instance().clear();
    }

    // Only the registration says what a button sends and marks: a form
    // button it names sends that entry's code, one it does not name is
    // hidden, and an entry the form lacks gets a button of its own. Its mark
    // lives with the entry whatever the code, so one beyond the fixed codes
    // cannot reach past anything.
    void registrationDrivesTheButtonsAndMarks_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("hidden");
        // The panel's form buttons. A row that names none of them expects all four to be hidden.
        const QStringList formButtons { "pb_voice", "pb_speech", "pb_chat", "btn_screenShot" };
        // pb_chat is registered with 9 instead of Navig_AIChat, so a click must send 9, and the
        // three other form buttons must be hidden.
        QTest::newRow("form button, another code") << int(WindowRegistry::NavigationEntry::Panel) << "pb_chat" << 9
                                                   << QStringList { "pb_voice", "pb_speech", "btn_screenShot" };
        // 7 is the first code after the range 0 to 6 that the test body walks through.
        QTest::newRow("new button, next code")
            << int(WindowRegistry::NavigationEntry::Panel) << "pb_trial" << 7 << formButtons;
        QTest::newRow("new button, far code")
            << int(WindowRegistry::NavigationEntry::Panel) << "pb_trial" << 4000 << formButtons;
        // A table indexed by code would be read before its start with -3.
        QTest::newRow("new button, negative code")
            << int(WindowRegistry::NavigationEntry::Panel) << "pb_trial" << -3 << formButtons;
        // pb_quite is left out of the hidden list because the test body still clicks it at the
        // end.
        QTest::newRow("popup, new button") << int(WindowRegistry::NavigationEntry::Popup) << "pb_trial" << 4000
                                           << QStringList { "pb_system", "pb_chatbot" };
    }

    void registrationDrivesTheButtonsAndMarks()
    {
        // The place travels as an int, so the enum itself needs no meta-type declaration.
        QFETCH(int, place);
        QFETCH(QString, name);
        QFETCH(int, code);
        QFETCH(QStringList, hidden);
        const auto where = WindowRegistry::NavigationEntry::Place(place);
        // Kept in a named local so that the pointer from constData() stays valid for the rest of
        // the test.
        const QByteArray button = name.toLatin1();
        WindowRegistry &registry = WindowRegistry::instance();
        // Removes the program's entries that init() registered, leaving the row's entry as the
        // only one when the second window is built.
        registry.clear();
        registry.addWindow(
            { code, [] { return new QWidget; }, { { code, where, button.constData(), "Trial", "√Trial" } } });
        // Same order as in cleanup(): the spy of the old window goes before the assignment below
        // destroys that window.
        m_codes.reset();
        m_window = std::make_unique<WRobotNavigation>();
        m_codes = std::make_unique<QSignalSpy>(m_window.get(), &WRobotNavigation::sig_robot_clicked);
        m_window->show();
        QWidget *holder = where == WindowRegistry::NavigationEntry::Panel ? panel() : popup();
        // The popup starts hidden, and a child of a hidden widget does not count as visible.
        holder->show();

        auto *entry = holder->findChild<QPushButton *>(name);
        QVERIFY(entry);
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->text(), QStringLiteral("Trial"));
        for (const QString &other : hidden)
            QVERIFY2(m_window->findChild<QPushButton *>(other)->isHidden(), qPrintable(other));
        // Every shown button has its full height, inside its frame, and the
        // frame inside its holder.
        QCoreApplication::sendPostedEvents();
        QWidget *frame = entry->parentWidget();
        // A frame's geometry is in its parent's coordinates, so it can be compared with the
        // holder's rect only when the two are different widgets.
        QVERIFY(holder->rect().contains(frame->geometry()) || frame == holder);
        for (QPushButton *shown : frame->findChildren<QPushButton *>()) {
            // Hidden buttons are skipped, since a layout does not keep their geometry up to date.
            if (shown->isVisible()) {
                QVERIFY2(shown->height() >= 40, qPrintable(shown->objectName()));
                QVERIFY2(frame->rect().contains(shown->geometry()), qPrintable(shown->objectName()));
            }
        }

        entry->click();
        QCOMPARE(codes(), QList<int> { code });
        QCOMPARE(entry->text(), QStringLiteral("√Trial"));
        QVERIFY(m_window->isFeatureChecked(code));
        for (int fixed : { 0, 1, 2, 3, 4, 5, 6 })
            QVERIFY(fixed == code || !m_window->isFeatureChecked(fixed));
        // Retranslating rewrites the button texts, so the mark has to be put back from the stored
        // state. Both widgets get the event because the entry may sit in either of them.
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(m_window.get(), &change);
        QApplication::sendEvent(popup(), &change);
        QCOMPARE(entry->text(), QStringLiteral("√Trial"));
        m_window->setFeatureChecked(code, false);
        QCOMPARE(entry->text(), QStringLiteral("Trial"));
        QVERIFY(!m_window->isFeatureChecked(code));

        // The fixed codes the registration does not give change nothing.
        for (int other : { 0, 1, 2, 3, 6 })
            m_window->setFeatureChecked(other, true);
        // Marking unregistered codes must neither mark this entry nor change its text.
        QVERIFY(!m_window->isFeatureChecked(code));
        QCOMPARE(entry->text(), QStringLiteral("Trial"));
        // The popup's own last entry still hides the floating window.
        popup()->show();
        // click() needs the button enabled, not visible, so this works although the popup hides
        // pb_quite on a desktop without a tray.
        popup()->findChild<QPushButton *>("pb_quite")->click();
        QVERIFY(m_window->isHidden());
        // Still one code: hiding the window through pb_quite emits nothing.
        QCOMPARE(codes(), QList<int> { code });
    }

    void windowKind()
    {
        QCOMPARE(m_window->size(), QSize(455, 320));
        QCOMPARE(m_window->minimumSize(), QSize(450, 200));
        const Qt::WindowFlags flags = m_window->windowFlags();
        // Compared under the mask because Qt::Tool shares bits with other window types: a plain
        // bit test would also accept a dialog.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool); // no task-bar entry
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(flags & Qt::FramelessWindowHint);
        QVERIFY(m_window->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(panel()->isVisible());
        QVERIFY(popup()->isHidden());
        QCOMPARE(popup()->pos(), QPoint(9, 9));
        QCOMPARE(button("btn_screenShot")->toolTip(), QStringLiteral("Ctrl + Alt + S"));
        // A pixmap whose resource cannot be loaded has size 0 x 0, so this also proves that the
        // image is built in.
        QCOMPARE(QPixmap(QStringLiteral(":/Kestrin/icon/robot_main.png")).size(), QSize(240, 240));
        const QList<QAction *> entries = m_window->trayMenu()->actions();
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(0)->text(), QStringLiteral("Setting"));
        // Marked from the start, because the window has not been hidden by the user.
        QCOMPARE(entries.at(1)->text(), QStringLiteral("√Float Window"));
        QCOMPARE(entries.at(2)->text(), QStringLiteral("Exit"));
    }

    void featureButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("marked");
        // The doubled ampersand is Qt's escape: the button shows a single one and gets no shortcut
        // key from it.
        QTest::newRow("translation") << "pb_voice" << int(Navig_TranslationTalk) << "√AI Translation && Talk";
        QTest::newRow("speech") << "pb_speech" << int(Navig_SpeechGeneration) << "√Sound Generation";
        QTest::newRow("chat") << "pb_chat" << int(Navig_AIChat) << "√AI Chat";
        QTest::newRow("screen") << "btn_screenShot" << int(Navig_ScreenShot) << "√ScreenShot translation(ctrl+alt+s)";
    }

    void featureButtons()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        QFETCH(QString, marked);
        QPushButton *entry = button(qPrintable(name));
        // Read before the click, which puts the mark in front of the text.
        const QString plain = entry->text();
        // Opened first so that the check after the click proves that the click closes it.
        popup()->show();
        entry->click();
        QCOMPARE(codes(), QList<int> { code });
        QCOMPARE(entry->text(), marked);
        QVERIFY(m_window->isFeatureChecked(code));
        QVERIFY(popup()->isHidden());
        QVERIFY(panel()->isHidden());

        // Clearing the mark must give back exactly the text from before the click.
        m_window->setFeatureChecked(code, false);
        QCOMPARE(entry->text(), plain);
        QVERIFY(!m_window->isFeatureChecked(code));
    }

    void marksOfOtherTypes()
    {
        m_window->setFeatureChecked(Navig_SystemSetting, true);
        QCOMPARE(popup()->findChild<QPushButton *>("pb_system")->text(), QStringLiteral("√System Setting"));
        m_window->setFeatureChecked(Navig_SystemSetting, false);
        QCOMPARE(popup()->findChild<QPushButton *>("pb_system")->text(), QStringLiteral("System Setting"));
        // Neither this code nor the unregistered 42 keeps a mark: both calls are accepted and
        // leave isFeatureChecked false.
        m_window->setFeatureChecked(Navig_Quit, true);
        m_window->setFeatureChecked(42, true);
        for (int code : { 0, 1, 2, 3, 4, 5, 6, 42 })
            QVERIFY(!m_window->isFeatureChecked(code));
    }

    void pressRule_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("button");
        // The full set of buttons held at the press, which decides the case where both are down.
        QTest::addColumn<Qt::MouseButtons>("held");
        QTest::addColumn<bool>("popupShown");
        QTest::newRow("right on the robot")
            << QPoint(300, 250) << int(Qt::RightButton) << Qt::MouseButtons(Qt::RightButton) << true;
        QTest::newRow("left on the robot")
            << QPoint(300, 250) << int(Qt::LeftButton) << Qt::MouseButtons(Qt::LeftButton) << false;
        // The changed button is the right one, as in the first row, but the left is held too, so
        // the popup stays closed.
        QTest::newRow("both buttons") << QPoint(300, 250) << int(Qt::RightButton)
                                      << Qt::MouseButtons(Qt::LeftButton | Qt::RightButton) << false;
        // The bound of 120 is exclusive on either axis: 120 fails here even though y is far
        // inside, while 121 on both axes passes in the last row.
        QTest::newRow("x at the bound") << QPoint(120, 250) << int(Qt::RightButton) << Qt::MouseButtons(Qt::RightButton)
                                        << false;
        QTest::newRow("y at the bound") << QPoint(300, 120) << int(Qt::RightButton) << Qt::MouseButtons(Qt::RightButton)
                                        << false;
        QTest::newRow("just inside") << QPoint(121, 121) << int(Qt::RightButton) << Qt::MouseButtons(Qt::RightButton)
                                     << true;
    }

    void pressRule()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, button);
        QFETCH(Qt::MouseButtons, held);
        QFETCH(bool, popupShown);
        press(m_window.get(), pos, Qt::MouseButton(button), held);
        QCOMPARE(popup()->isVisible(), popupShown);
        // Panel and popup take turns: after a press exactly one of them is visible.
        QCOMPARE(panel()->isVisible(), !popupShown);

        // A left press on the robot brings the panel back.
        press(m_window.get(), QPoint(300, 250), Qt::LeftButton, Qt::LeftButton);
        QVERIFY(popup()->isHidden());
        QVERIFY(panel()->isVisible());
    }

    void leftPressOnTheRobotAlsoDrags()
    {
        m_window->move(100, 100);
        const QPoint start = m_window->pos();
        QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
        // A move event names no changed button. The held left button is what makes it a drag.
        QMouseEvent move(QEvent::MouseMove, QPoint(340, 270), m_window->mapToGlobal(QPoint(340, 270)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &move);
        QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(340, 270));
        // The pointer went from (300, 250) to (340, 270), so the window moves by (40, 20), from
        // (100, 100) to (140, 120).
        QCOMPARE(m_window->pos(), start + QPoint(40, 20));
    }

    // The press says where the window is. Right after a window manager has
    // framed it, Qt can still hold the frame's origin (0, 0) as the window's
    // place: the drag must go from where the pointer took the window.
    void dragGoesFromWhereThePressTookTheWindow_data()
    {
        // The position Qt holds for the window, against the place where the press's global
        // coordinates put it.
        QTest::addColumn<QPoint>("believed");
        QTest::addColumn<QPoint>("shown");
        QTest::addColumn<QPoint>("distance");
        QTest::newRow("first move large") << QPoint(300, 200) << QPoint(300, 200) << QPoint(-200, -100);
        // Expected end is (300, 200) + (-200, -100) = (100, 100). A drag based on pos() would end
        // at (-200, -100) instead.
        QTest::newRow("window system still says (0, 0)") << QPoint(0, 0) << QPoint(300, 200) << QPoint(-200, -100);
        // Here the end is (320, 260) + (-290, 20) = (30, 280), whatever the stale (40, 30) says.
        QTest::newRow("window system says a stale place") << QPoint(40, 30) << QPoint(320, 260) << QPoint(-290, 20);
    }

    void dragGoesFromWhereThePressTookTheWindow()
    {
        QFETCH(QPoint, believed);
        QFETCH(QPoint, shown);
        QFETCH(QPoint, distance);
        m_window->move(believed);
        const QPoint grabbed = m_window->robotRect().center();
        // robotRect() is in window coordinates, so adding the shown origin gives the pointer's
        // place on the screen.
        const QPoint start = shown + grabbed;
        // Local and global positions are given separately, so they can disagree with pos().
        // mapToGlobal would hide the difference, as it starts from the position Qt believes.
        QMouseEvent down(QEvent::MouseButtonPress, grabbed, grabbed, start, Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &down);
        // One move covers the whole distance, as a quick drag's first event does.
        QMouseEvent move(QEvent::MouseMove, grabbed + distance, grabbed + distance, start + distance, Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &move);
        QCOMPARE(m_window->pos(), shown + distance);
        // The local position is the grabbed point again, because the window has followed the
        // pointer.
        QMouseEvent up(QEvent::MouseButtonRelease, grabbed, grabbed, start + distance, Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &up);
        // The release must not shift the window a second time.
        QCOMPARE(m_window->pos(), shown + distance);
    }

    // Dragged partly off the screen, the window follows the pointer; the
    // release brings the robot back inside the screen, and no further.
    void releaseKeepsTheRobotOnTheScreen_data()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Data functions run before init(), when m_window is null, so a temporary window supplies
        // the rectangle.
        const QRect robot = WRobotNavigation().robotRect();
        // Must equal the position the test body moves the window to, since the expected places are
        // computed from it.
        const QPoint start(300, 200);
        QTest::addColumn<QPoint>("distance");
        QTest::addColumn<QPoint>("kept");
        QTest::newRow("inside stays") << QPoint(-250, -150) << start + QPoint(-250, -150);
        // The window's left edge ends at -100, yet nothing is corrected, because the robot itself
        // is still on the screen.
        QTest::newRow("empty part off the left stays") << QPoint(-400, 0) << start + QPoint(-400, 0);
        // x is pulled back until the robot's left edge meets the screen's, while y keeps the
        // dragged 200 + 10 = 210.
        QTest::newRow("robot off the left") << QPoint(-700, 10) << QPoint(area.left() - robot.left(), start.y() + 10);
        QTest::newRow("robot off the top") << QPoint(5, -600) << QPoint(start.x() + 5, area.top() - robot.top());
        // QRect's right() and bottom() name the last pixel inside. Both operands use that
        // convention, so the difference needs no correction by one.
        QTest::newRow("wholly off the bottom right")
            << QPoint(2000, 2000) << QPoint(area.right() - robot.right(), area.bottom() - robot.bottom());
    }

    void releaseKeepsTheRobotOnTheScreen()
    {
        QFETCH(QPoint, distance);
        QFETCH(QPoint, kept);
        m_window->move(300, 200);
        const QPoint grabbed = m_window->robotRect().center();
        const QPoint start = m_window->mapToGlobal(grabbed);
        QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, grabbed);
        QMouseEvent move(QEvent::MouseMove, grabbed + distance, start + distance, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &move);
        // During the drag the position is not limited. The correction comes with the release.
        QCOMPARE(m_window->pos(), QPoint(300, 200) + distance);
        QMouseEvent up(QEvent::MouseButtonRelease, grabbed, start + distance, Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &up);
        QCOMPARE(m_window->pos(), kept);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Checks the rule itself, apart from the expected coordinates: the whole robot lies inside
        // the available area.
        QVERIFY(area.contains(m_window->robotRect().translated(m_window->pos())));
    }

    void popupEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("emitted");
        QTest::addColumn<bool>("windowShown");
        QTest::newRow("System Setting") << "pb_system" << QList<int> { Navig_SystemSetting } << true;
        QTest::newRow("Chatbot") << "pb_chatbot" << QList<int> { Navig_ChatbotSetting } << true;
        // This entry acts on the window directly: it emits no code and hides it, while the other
        // two emit one and leave it shown.
        QTest::newRow("Quite Floating Window") << "pb_quite" << QList<int>() << false;
    }

    void popupEntries()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, emitted);
        QFETCH(bool, windowShown);
        popup()->show();
        popup()->findChild<QPushButton *>(name)->click();
        QCOMPARE(codes(), emitted);
        QCOMPARE(m_window->isVisible(), windowShown);
        QVERIFY(popup()->isHidden());
        QVERIFY(panel()->isHidden());
        // Hiding through the popup must also clear the mark of the tray entry.
        if (!windowShown)
            QCOMPARE(m_window->floatWindowAction()->text(), QStringLiteral("Float Window"));
    }

    void trayEntriesNeedASignedInUser()
    {
        // Hidden first, so that a Float Window entry working without a token would show up as a
        // visible window.
        m_window->hide();
        m_window->settingAction()->trigger();
        m_window->floatWindowAction()->trigger();
        QCOMPARE(codes(), QList<int>());
        QVERIFY(m_window->isHidden());

        // A double click on the icon shows the window whoever is signed in.
        m_window->onTrayActivated(QSystemTrayIcon::Trigger);
        // A single click on the icon is ignored.
        QVERIFY(m_window->isHidden());
        m_window->onTrayActivated(QSystemTrayIcon::DoubleClick);
        QVERIFY(m_window->isVisible());

        // With any non-empty token the same two entries take effect.
        SessionState::setAccessToken(QStringLiteral("token"));
        m_window->settingAction()->trigger();
        // One code only, which also proves that the trigger before sign-in emitted nothing.
        QCOMPARE(codes(), QList<int> { Navig_SystemSetting });
        // The entry toggles: this trigger hides the window and clears the mark, the next one
        // reverses both.
        m_window->floatWindowAction()->trigger();
        QVERIFY(m_window->isHidden());
        QCOMPARE(m_window->floatWindowAction()->text(), QStringLiteral("Float Window"));
        m_window->floatWindowAction()->trigger();
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->floatWindowAction()->text(), QStringLiteral("√Float Window"));
    }

    void exitClosesAndDeletesTheWindow()
    {
        // Exit closes the window, which then deletes itself, so ownership is given up first. The
        // QPointer turns null when the object is gone.
        QPointer<WRobotNavigation> window(m_window.release());
        // A local spy, which hides the codes() helper inside this test.
        QSignalSpy codes(window.data(), &WRobotNavigation::sig_robot_clicked);
        window->exitAction()->trigger();
        QCOMPARE(codes.count(), 1);
        QCOMPARE(codes.at(0).at(0).value<Navig_Type>(), Navig_Quit);
        // The window is hidden at once, but its deletion waits for the event loop, which
        // QTRY_VERIFY runs until the pointer is null.
        QVERIFY(window->isHidden());
        QTRY_VERIFY(!window);
    }

    void withoutATrayThePopupCarriesExit()
    {
        // A precondition of the checks below: with a tray the exit action would have another
        // place.
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        QVERIFY(!m_window->hasTrayIcon());
        popup()->show();
        // pb_exit takes the place of pb_quite, since a window hidden without a tray icon could not
        // be brought back from there.
        QVERIFY(popup()->findChild<QPushButton *>("pb_exit")->isVisible());
        QVERIFY(popup()->findChild<QPushButton *>("pb_quite")->isHidden());

        QPointer<WRobotNavigation> window(m_window.release());
        QSignalSpy codes(window.data(), &WRobotNavigation::sig_robot_clicked);
        window->settingMenu()->findChild<QPushButton *>("pb_exit")->click();
        QCOMPARE(codes.count(), 1);
        QCOMPARE(codes.at(0).at(0).value<Navig_Type>(), Navig_Quit);
        QTRY_VERIFY(!window);
    }

    // The tray's Float Window mark after language switches, in each state
    // the window can be in: only the user's hiding it clears the mark, and a
    // window shown again (as sign-in shows it) is marked.
    void floatWindowMarkAfterLanguageSwitches_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("marked");
        // The mark does not mean visible: a window that was not shown yet is marked too.
        QTest::newRow("before sign-in, never shown") << "created" << true;
        QTest::newRow("shown") << "shown" << true;
        QTest::newRow("hidden by Quite Floating Window") << "popup" << false;
        QTest::newRow("hidden by the tray entry") << "tray" << false;
        // Here the program calls hide() itself, so the mark stays, unlike in the two rows above.
        QTest::newRow("signed out") << "signed out" << true;
    }

    void floatWindowMarkAfterLanguageSwitches()
    {
        QFETCH(QString, state);
        QFETCH(bool, marked);
        QTranslator chinese;
        // The compiled translation is looked up in the folder named by VORNELLE_BIN_DIR. If it
        // does not load, the test fails here.
        QVERIFY(chinese.load(QStringLiteral("zh_Hans.qm"), qEnvironmentVariable("VORNELLE_BIN_DIR")));
        // init() has already shown its window, so the "created" state needs a fresh one.
        m_codes.reset();
        m_window = std::make_unique<WRobotNavigation>();
        // Needed for the "tray" row, where the Float Window entry would otherwise ignore the
        // trigger.
        SessionState::setAccessToken(QStringLiteral("token"));
        if (state != QLatin1String("created"))
            m_window->show();
        if (state == QLatin1String("popup"))
            popup()->findChild<QPushButton *>("pb_quite")->click();
        else if (state == QLatin1String("tray"))
            m_window->floatWindowAction()->trigger();
        else if (state == QLatin1String("signed out"))
            m_window->hide();
        QCOMPARE(m_window->isVisible(), state == QLatin1String("shown"));
        // Marks a feature button as well, so the loop can watch both kinds of mark. The click
        // works on a hidden window too.
        button("pb_voice")->click();

        // Translates at the moment of the call, so the expected text follows whichever translator
        // is installed then.
        const auto floatText = [](bool on) {
            return QCoreApplication::translate("WRobotNavigation", on ? "√Float Window" : "Float Window");
        };
        // The second round shows that repeated switching neither loses a mark nor adds one.
        for (int round = 0; round < 2; ++round) {
            QCoreApplication::installTranslator(&chinese);
            // Widgets receive the language change through the event queue, so it is delivered here
            // before the texts are compared.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
            // Guards the next comparison, which would pass without any translation if the text
            // were missing from the file.
            QVERIFY(floatText(true) != QStringLiteral("√Float Window"));
            QCOMPARE(m_window->floatWindowAction()->text(), floatText(marked));
            QCOMPARE(button("pb_voice")->text(),
                     QCoreApplication::translate("WRobotNavigation", "√AI Translation && Talk"));
            QCoreApplication::removeTranslator(&chinese);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
            QCOMPARE(m_window->floatWindowAction()->text(), floatText(marked));
            QCOMPARE(button("pb_voice")->text(), QStringLiteral("√AI Translation && Talk"));
            QCOMPARE(button("pb_chat")->text(), QStringLiteral("AI Chat"));
        }

        // Sign-in shows the window: the entry reads marked again.
        m_window->show();
        // Showing the window sets the mark again in the rows that had cleared it, before any
        // language event arrives.
        QCOMPARE(m_window->floatWindowAction()->text(), QStringLiteral("√Float Window"));
        QCoreApplication::installTranslator(&chinese);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(m_window->floatWindowAction()->text(), floatText(true));
        QCoreApplication::removeTranslator(&chinese);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        SessionState::setAccessToken(QString());
    }

    void languageChangeKeepsMarks()
    {
        QTranslator chinese;
        QVERIFY(chinese.load(QStringLiteral("zh_Hans.qm"), qEnvironmentVariable("VORNELLE_BIN_DIR")));
        button("pb_chat")->click();
        // One mark comes from a click in the panel and one from a direct call for a popup entry,
        // so both widgets have a mark to keep.
        m_window->setFeatureChecked(Navig_SystemSetting, true);
        m_window->hide();

        QEvent change(QEvent::LanguageChange);
        // Sent twice with no translator installed, so a handler that added the mark to the current
        // text would double it.
        QApplication::sendEvent(m_window.get(), &change);
        QApplication::sendEvent(m_window.get(), &change);
        QCOMPARE(m_window->trayToolTip(), QStringLiteral("Vornelle"));

        // Set before the event is delivered, because the tooltip is rebuilt then and depends on
        // the configured language as well as on the translator.
        SystemConfig::instance()->setLanguage(1);
        QCoreApplication::installTranslator(&chinese);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(m_window->trayToolTip(), QStringLiteral("FenwarraAI"));
        const QString markedChat = QCoreApplication::translate("WRobotNavigation", "√AI Chat");
        // Proves that a real translation was found, so the comparison below cannot pass on the
        // source text.
        QVERIFY(markedChat != QStringLiteral("√AI Chat"));
        QCOMPARE(button("pb_chat")->text(), markedChat);
        // A button that was not marked must come out translated but still without the mark.
        QCOMPARE(button("pb_speech")->text(), QCoreApplication::translate("WRobotNavigation", "Sound Generation"));
        // The popup's texts have a translation context of their own, apart from the window's.
        QCOMPARE(popup()->findChild<QPushButton *>("pb_system")->text(),
                 QCoreApplication::translate("WRobotSettingMenu", "√System Setting"));
        QCoreApplication::removeTranslator(&chinese);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(button("pb_chat")->text(), QStringLiteral("√AI Chat"));
    }
};

VORNELLE_TEST_MAIN_GUI(TestRobotNavigation)
#include "tst_robotnavigation.moc"
