/*
 * Checks the task centre dialog by feeding it data and reading back its widgets. Data enters in
 * two ways: replies handed straight to slot_taskReplay or setUserNotify, and real requests
 * answered by the fixture's server, which SettingInterfaceBussiness reports through signals. The
 * helpers then find a task's row in the newbie or daily list and the button in it, so that a test
 * can click the button or compare its text. The fixture is set up once and reset before each test,
 * while the dialogs are built anew inside the tests.
 */
#include "pagefixture.h"
#include "recordingnavigator.h"
#include "recordingurlopener.h"
#include "settinginterfacebussiness.h"
#include "testmain.h"
#include "wdaytaskwidget.h"
#include "wnewtaskwidget.h"
#include "wtaskitem.h"
#include "wtaskmaindlg.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QUrlQuery>
#include <QtTest>

namespace {

// The prefix "service-" keeps the text supplied with a task apart from its raw status: a button
// reading "service-FINISHED" shows the task's own text, one reading "RECEIVED" shows the status
// itself. Points follow from the id, so task 1 is worth 10 and task 4 is worth 40.
strc_userTask task(int id, const char *type, const char *status, const char *description = "Do it")
{
    strc_userTask t;
    t.taskId = id;
    t.taskType = QString::fromLatin1(type);
    t.taskStatus = QString::fromLatin1(status);
    t.taskStatusName = QStringLiteral("service-") + t.taskStatus;
    t.taskName = QStringLiteral("Task %1").arg(id);
    t.taskDescription = QString::fromLatin1(description);
    t.awardPoint = id * 10;
    return t;
}

// The expiry is noon in local time, so converting it to milliseconds and back in the same zone
// stays well inside 6 May 2027.
userPackageVO package(int type, const char *name)
{
    userPackageVO p;
    p.packageType = type;
    p.packageName = QString::fromLatin1(name);
    p.expireTime = QDateTime(QDate(2027, 5, 6), QTime(12, 0)).toMSecsSinceEpoch();
    return p;
}

} // namespace

// The task centre: packages, the two lists, claiming and going to a task.
class TestWTaskMainDlg : public QObject
{
    Q_OBJECT

private:
    PageFixture m_fixture;

    // Results keep the list's order, so index i here is the widget of item i. An item whose widget
    // is not a WTaskItem would yield a null entry, and callers use the entries unchecked.
    static QList<WTaskItem *> rows(QListWidget *list)
    {
        QList<WTaskItem *> found;
        for (int i = 0; i < list->count(); ++i)
            found << qobject_cast<WTaskItem *>(list->itemWidget(list->item(i)));
        return found;
    }
    // Searches the newbie list first, so an id present in both lists yields the newbie row. Tests
    // with such an id go through rows() instead. An id in neither list gives null.
    static WTaskItem *row(WTaskMainDlg &dlg, int taskId)
    {
        for (QListWidget *list : { dlg.newbiePage()->list(), dlg.dailyPage()->list() }) {
            for (WTaskItem *item : rows(list)) {
                if (item->task().taskId == taskId)
                    return item;
            }
        }
        return nullptr;
    }
    static QPushButton *go(WTaskItem *item) { return item->findChild<QPushButton *>("pb_go"); }
    static QWidget *child(QWidget &dlg, const char *name) { return dlg.findChild<QWidget *>(name); }

    // The stand-in's task list, shown.
    void loadTasks(WTaskMainDlg &dlg)
    {
        // The spy has to exist before the request is made; wait() only sees signals emitted after
        // the spy was connected.
        QSignalSpy replies(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_userTaskReplay);
        dlg.requestTasks();
        QVERIFY(replies.wait());
        // The signal alone shows that an answer came; finding task 1 shows that the dialog has
        // also turned it into rows.
        QVERIFY(row(dlg, 1));
    }

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUp()); }
    void init() { m_fixture.reset(); }

    void packages_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QList<bool>>("framesShown");
        QTest::addColumn<int>("maximumHeight");
        // The flags stand for types 1, 2 and 3 in that order, whatever order the packages arrive
        // in: types 3 and 1 give shown, hidden, shown. The maximum height is 457 without packages,
        // 604 with one frame or two, and 666 with all three.
        QTest::newRow("none") << QList<int>() << QList<bool> { false, false, false } << 457;
        QTest::newRow("types 3 and 1") << QList<int> { 3, 1 } << QList<bool> { true, false, true } << 604;
        QTest::newRow("type 2 and an unknown type") << QList<int> { 2, 9 } << QList<bool> { false, true, false } << 604;
        QTest::newRow("all three") << QList<int> { 1, 2, 3 } << QList<bool> { true, true, true } << 666;
    }

    void packages()
    {
        QFETCH(QList<int>, types);
        QFETCH(QList<bool>, framesShown);
        QFETCH(int, maximumHeight);
        WTaskMainDlg dlg;
        dlg.show();
        strc_userNotify record;
        // The reset day is set in every data row, also in the one without packages, so there the
        // hidden tip is due to the missing packages and not to a missing day.
        record.resetDay = 12;
        for (int type : types)
            record.userPackageVOList << package(type, "Plan");
        dlg.setUserNotify(record);
        // Index i belongs to package type i + 1, matching the order of framesShown.
        const char *frames[] = { "frame_member", "frame_member_2", "frame_member_3" };
        for (int i = 0; i < 3; ++i)
            QCOMPARE(child(dlg, frames[i])->isVisible(), framesShown.at(i));
        QCOMPARE(dlg.maximumSize(), QSize(344, maximumHeight));
        auto *tip = dlg.findChild<QLabel *>("lb_tip");
        QCOMPARE(tip->isVisible(), !types.isEmpty());
        if (!types.isEmpty())
            QVERIFY(tip->text().contains(QLatin1String("in 12 days")));
        // Only the type 1 frame's date is read, so the check is skipped when that frame is hidden.
        // The month comes first: QDate(2027, 5, 6) reads 05/06/2027.
        if (framesShown.at(0))
            QCOMPARE(dlg.findChild<QLabel *>("lb_date")->text(), QStringLiteral("Expires 05/06/2027"));
    }

    void lists_data()
    {
        QTest::addColumn<QList<strc_userTask>>("tasks");
        QTest::addColumn<int>("newbieRows");
        QTest::addColumn<int>("dailyRows");
        QTest::addColumn<bool>("newbieTab");
        // newbieTab stands for two things at once: whether pb_newbie is visible, and which page
        // the stack shows. Without the tab, the daily page has to be the current one.
        QTest::newRow("all daily: the newbie tab goes")
            << QList<strc_userTask> { task(4, "DAILY", "FINISHED"), task(5, "DAILY", "UNFINISHED") } << 0 << 2 << false;
        // One of the two tasks is finished but not yet received, and that is enough to keep the
        // tab.
        QTest::newRow("newbie received and finished: the tab stays")
            << QList<strc_userTask> { task(1, "NOVICE", "RECEIVED"), task(2, "NOVICE", "FINISHED") } << 2 << 0 << true;
        // The row count and the tab are judged separately: the received newbie task still gets its
        // row, yet the tab is hidden because no newbie task is left to do or claim. The weekly
        // task lands in neither list.
        QTest::newRow("other kinds are not shown")
            << QList<strc_userTask> { task(1, "WEEKLY", "FINISHED"), task(2, "NOVICE", "RECEIVED") } << 1 << 0 << false;
    }

    void lists()
    {
        QFETCH(QList<strc_userTask>, tasks);
        QFETCH(int, newbieRows);
        QFETCH(int, dailyRows);
        QFETCH(bool, newbieTab);
        WTaskMainDlg dlg;
        dlg.show();
        // Calling the slot directly leaves the server out of it. The first argument says whether
        // the reply succeeded; a false one further down must leave the lists as they are.
        dlg.slot_taskReplay(true, false, tasks, QString());
        QCOMPARE(dlg.newbiePage()->list()->count(), newbieRows);
        QCOMPARE(dlg.dailyPage()->list()->count(), dailyRows);
        auto *newbie = dlg.findChild<QPushButton *>("pb_newbie");
        QCOMPARE(newbie->isVisible(), newbieTab);
        auto *stack = dlg.findChild<QStackedWidget *>("stackedWidget");
        // The cast gives both arms of the conditional the type QWidget *, which is what
        // currentWidget() returns.
        QCOMPARE(stack->currentWidget(), newbieTab ? static_cast<QWidget *>(dlg.newbiePage()) : dlg.dailyPage());
        // The picture's name is new_bk.png in every data row, also where the daily page has become
        // current through the reply and not through a click on its tab.
        QCOMPARE(child(dlg, "frame_bk")->property("background").toString(), QStringLiteral("new_bk.png"));
        // Rows carry the service's texts.
        for (WTaskItem *item : rows(dlg.newbiePage()->list()))
            QCOMPARE(go(item)->text(), item->task().taskStatusName);
        // A failed reply changes nothing; a later reply with a pending newbie task brings the tab back.
        dlg.slot_taskReplay(false, false, {}, QStringLiteral("System Error"));
        QCOMPARE(dlg.newbiePage()->list()->count(), newbieRows);
        dlg.slot_taskReplay(true, false, { task(8, "NOVICE", "UNFINISHED") }, QString());
        // isVisible() also depends on the dialog being shown, which is why it was shown before the
        // first reply.
        QVERIFY(newbie->isVisible() && newbie->isEnabled());
    }

    // The panel's picture is decoded only for a popup that shows, and
    // follows the tab while it does.
    void panelPictureOnlyWhileShown()
    {
        WTaskMainDlg dlg;
        dlg.slot_taskReplay(true, false, { task(1, "NOVICE", "UNFINISHED"), task(2, "DAILY", "UNFINISHED") },
                            QString());
        // The tasks arrive while the dialog is still hidden, so no style sheet may be set yet. No
        // further reply follows, so show() alone has to bring the picture.
        QCOMPARE(child(dlg, "frame_bk")->styleSheet(), QString());
        dlg.show();
        QVERIFY(child(dlg, "frame_bk")->styleSheet().contains(QLatin1String("new_bk.png")));
        dlg.on_pb_day_task_clicked();
        QVERIFY(child(dlg, "frame_bk")->styleSheet().contains(QLatin1String("day_bk.png")));
    }

    void rowWithoutDescription()
    {
        WTaskMainDlg dlg;
        // The two tasks differ only in id and description, so the difference in row height comes
        // from the empty description: 105 against 135, which is 30 pixels less.
        dlg.slot_taskReplay(true, false, { task(1, "NOVICE", "FINISHED", ""), task(2, "NOVICE", "FINISHED") },
                            QString());
        QListWidget *list = dlg.newbiePage()->list();
        QCOMPARE(list->item(0)->sizeHint(), QSize(295, 105));
        QCOMPARE(list->item(1)->sizeHint(), QSize(295, 135));
        WTaskItem *bare = rows(list).at(0);
        // The row widget is smaller than its item: 285 by 72 inside 295 by 105, leaving 10 pixels
        // across and 33 down.
        QCOMPARE(bare->size(), QSize(285, 72));
        // The dialog is never shown here, so isVisible() would be false for every child.
        // isHidden() tells whether this line was hidden on its own account.
        QVERIFY(bare->findChild<QWidget *>("lb_line")->isHidden());
        // Task 1 carries 1 * 10 points, shown with a plus sign.
        QCOMPARE(bare->findChild<QPushButton *>("pb_score")->text(), QStringLiteral("+10"));
    }

    // Follows one claim from click to confirmation. Until the answer arrives the text must stay
    // and the button must be disabled; afterwards the text is the raw status and the button works
    // again.
    void claimShowsReceivedOnlyOnceConfirmed()
    {
        WTaskMainDlg dlg;
        dlg.show();
        loadTasks(dlg);
        WTaskItem *item = row(dlg, 1); // "FINISHED" at the stand-in
        QSignalSpy answers(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_completeTaskReplay);
        // This text comes from the server's task list, so it is remembered and not spelled out
        // here.
        const QString before = go(item)->text();
        QTest::mouseClick(go(item), Qt::LeftButton);
        // No event loop has run since the click, so the answer cannot have been handled yet, and
        // this is the state in between.
        QCOMPARE(go(item)->text(), before);
        QVERIFY(!go(item)->isEnabled());
        QVERIFY(answers.wait());
        QCOMPARE(go(item)->text(), QStringLiteral("RECEIVED"));
        QVERIFY(go(item)->isEnabled());
        const QList<StandinRequest> claims = m_fixture.server.requests(QStringLiteral("/api/account/finishUserTask"));
        // One click must give exactly one request, and it has to carry the id of the clicked row.
        QCOMPARE(claims.size(), 1);
        QCOMPARE(claims.first().jsonObject().value(QStringLiteral("taskId")).toInt(), 1);
    }

    void failedClaimRestoresTheButton()
    {
        WTaskMainDlg dlg;
        dlg.show();
        dlg.slot_taskReplay(true, false, { task(4, "DAILY", "FINISHED") }, QString());
        // The refusal must be scripted before the click, because the click sends the request.
        m_fixture.server.scriptReply(QStringLiteral("/api/account/finishUserTask"),
                                     StandinReply::failure(400, QStringLiteral("Try tomorrow")));
        QSignalSpy answers(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_completeTaskReplay);
        WTaskItem *item = row(dlg, 4);
        QTest::mouseClick(go(item), Qt::LeftButton);
        QVERIFY(answers.wait());
        // The third argument of the signal carries the server's message.
        QCOMPARE(answers.first().at(2).toString(), QStringLiteral("Try tomorrow"));
        // After a refusal the row is back where it was: the task's own text, an enabled button and
        // an unchanged status.
        QCOMPARE(go(item)->text(), QStringLiteral("service-FINISHED"));
        QVERIFY(go(item)->isEnabled());
        QCOMPARE(item->status(), QStringLiteral("FINISHED"));
    }

    // Pushed statuses are matched by task id alone. Task 5 stands in both lists, so one entry has
    // to change both of its rows, while task 6, which is not named, keeps its text.
    void pushedStatusesUpdateTheirRowsOnly()
    {
        WTaskMainDlg dlg;
        dlg.slot_taskReplay(
            true, false,
            { task(5, "NOVICE", "FINISHED"), task(6, "NOVICE", "FINISHED"), task(5, "DAILY", "UNFINISHED") },
            QString());
        strc_userNotify record;
        record.taskStatus = { { 5, QStringLiteral("RECEIVED") } };
        dlg.setUserNotify(record);
        QCOMPARE(go(rows(dlg.newbiePage()->list()).at(0))->text(), QStringLiteral("RECEIVED"));
        QCOMPARE(go(rows(dlg.newbiePage()->list()).at(1))->text(), QStringLiteral("service-FINISHED"));
        QCOMPARE(go(rows(dlg.dailyPage()->list()).at(0))->text(), QStringLiteral("RECEIVED"));
        // "UNFINISHED" changes the status, not the text.
        record.taskStatus = { { 6, QStringLiteral("UNFINISHED") } };
        dlg.setUserNotify(record);
        QCOMPARE(rows(dlg.newbiePage()->list()).at(1)->status(), QStringLiteral("UNFINISHED"));
        QCOMPARE(go(rows(dlg.newbiePage()->list()).at(1))->text(), QStringLiteral("service-FINISHED"));
    }

    void unfinishedTasksGoToTheirTarget_data()
    {
        QTest::addColumn<int>("taskId");
        QTest::addColumn<QString>("invitePage");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QList<int>>("targets");
        // For task 7 the page's scheme decides: https is opened with the token added to the
        // existing query, http is not opened at all. An empty "opened" means that no page may
        // open; otherwise the test examines the opened address's query items.
        QTest::newRow("7 with an https page: the token in the query")
            << 7 << "https://site.test/invite?from=app"
            << "https://site.test/invite?from=app&access_token=%1" << QList<int>();
        QTest::newRow("7 with an http page: the token never travels in the clear") << 7 << "http://site.test/invite"
                                                                                   << "" << QList<int>();
        // Tasks 2 and 3 open no page. They go through the navigator, which must receive their own
        // id as the target.
        QTest::newRow("2: the official account") << 2 << ""
                                                 << "" << QList<int> { 2 };
        QTest::newRow("3: interpretation") << 3 << ""
                                           << "" << QList<int> { 3 };
    }

    void unfinishedTasksGoToTheirTarget()
    {
        QFETCH(int, taskId);
        QFETCH(QString, invitePage);
        QFETCH(QString, opened);
        QFETCH(QList<int>, targets);
        // The dialog is never handed these two recorders, yet the checks read them, so both have
        // to be alive when the button is clicked.
        RecordingUrlOpener opener;
        RecordingNavigator navigator;
        SystemConfig::instance()->setWebPageUrls(QString(), invitePage, QString());
        // The plus sign and the slash have a meaning of their own in URLs, so a token containing
        // both shows whether it survives the way into the query and back.
        SessionState::setAccessToken(QStringLiteral("tok+en/1"));
        WTaskMainDlg dlg;
        dlg.slot_taskReplay(true, false, { task(taskId, "NOVICE", "UNFINISHED") }, QString());
        QTest::mouseClick(go(row(dlg, taskId)), Qt::LeftButton);
        // Put back before the first check: a failing QCOMPARE leaves the function at once and
        // would otherwise leave the changed token to later tests.
        SessionState::setAccessToken(m_fixture.token);
        QCOMPARE(navigator.taskTargets, targets);
        if (opened.isEmpty()) {
            QVERIFY(opener.opened.isEmpty());
            return;
        }
        QCOMPARE(opener.opened.size(), 1);
        const QUrlQuery query(opener.opened.first());
        QCOMPARE(query.queryItemValue(QStringLiteral("from")), QStringLiteral("app"));
        QCOMPARE(query.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded), QStringLiteral("tok+en/1"));
    }

    void topUpClosesAndAsksForThePointsTab()
    {
        QWidget holder;
        holder.resize(600, 800);
        holder.show();
        // The dialog belongs to holder, which deletes it at the end of the test.
        auto *dlg = new WTaskMainDlg(&holder);
        QSignalSpy sent(dlg, &WTaskMainDlg::sig_sendTask);
        // exec() blocks, so the click is queued beforehand and runs inside the dialog's own event
        // loop. With the dialog as context, the timer cannot fire on a deleted one.
        QTimer::singleShot(0, dlg,
                           [dlg] { QTest::mouseClick(dlg->findChild<QPushButton *>("pb_recharge"), Qt::LeftButton); });
        // The value 1 equals QDialog::Accepted. The signal must come exactly once, also with 1 as
        // its argument.
        QCOMPARE(dlg->exec(), 1);
        QVERIFY(dlg->isHidden());
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.first().first().toInt(), 1);
    }
};

// The test class has Q_OBJECT and lives in a .cpp file, so moc's output is included after it;
// without that the meta-object by which QtTest finds the slots would be undefined.
VORNELLE_TEST_MAIN_GUI(TestWTaskMainDlg)
#include "tst_wtaskmaindlg.moc"
