// The account centre at every menu entry and its two AI pages, the task
// centre with both tabs, and the update dialog's pages.
#include "shotscenes.h"

#include "updateprocedureui.h"
#include "navig_type.h"
#include "windowregistry.h"
#include "wsettingmainui.h"
#include "wtaskmaindlg.h"

#include <QDateTime>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace {

// Takes all its pictures from one opening of the window: six menu entries by clicking their
// buttons, then two pages by number.
void accountCentre(ShotContext &shots, WSettingMainUi *window)
{
    window->showWindow(0);
    window->move(10, 10);
    shots.settle(800);
    // These are object names and must match those in the window, since the buttons are looked up
    // by them.
    for (const char *entry : { "pb_total", "pb_account", "pb_help", "pb_team", "pb_tools", "pb_contact" }) {
        window->findChild<QPushButton *>(QString::fromLatin1(entry))->click();
        shots.settle(500);
        // mid(3) drops the "pb_", so "pb_total" is saved as "menu-total".
        shots.shoot(window, QStringLiteral("menu-") + QString::fromLatin1(entry).mid(3));
    }
    window->openPage(0);
    shots.settle(500);
    shots.shoot(window, QStringLiteral("chat-ai"));
    window->openPage(2);
    shots.settle(500);
    shots.shoot(window, QStringLiteral("voice-ai"));
    window->close();
}

void taskCentre(ShotContext &shots, WSettingMainUi *window)
{
    strc_userNotify record;
    record.balance = 1288.5;
    record.resetDay = 9;
    userPackageVO pro;
    pro.packageType = 3;
    pro.packageName = QStringLiteral("Pro");
    pro.expireTime = QDateTime(QDate(2027, 6, 30), QTime(12, 0)).toMSecsSinceEpoch();
    // Copies the first package, so both share the expiry date and differ in type and name.
    userPackageVO points = pro;
    points.packageType = 1;
    points.packageName = QStringLiteral("Points pack");
    record.userPackageVOList = { pro, points };
    window->showWindow(0);
    window->slot_userNotify(record);
    WTaskMainDlg *popup = window->taskDialog();
    // Asked for before the popup is used; the wait after it gives the answer time to arrive.
    popup->requestTasks();
    shots.settle(1200);
    // Armed before on_pb_score_clicked(), because window->close() follows that call directly. The
    // pictures have to be taken while the call is still running, and done(0) then ends the popup.
    QTimer::singleShot(600, window, [&shots, window, popup] {
        shots.shoot(window, QStringLiteral("tasks-newbie"));
        popup->findChild<QPushButton *>(QStringLiteral("pb_day_task"))->click();
        shots.settle(500);
        shots.shoot(window, QStringLiteral("tasks-daily"));
        popup->done(0);
    });
    window->on_pb_score_clicked();
    window->close();
}

// Follows the same pattern: the timer is armed first and fires while showUpdateInfo() has the
// dialog open, and reject() closes it at the end. The dialog is also the timer's context, so
// nothing fires once it is gone.
void updateDialog(ShotContext &shots)
{
    UpdateProcedureUi dialog;
    strc_globalInfo offer;
    offer.appWinVersion = QStringLiteral("1.0.10");
    offer.updateInfo = QStringLiteral("Faster subtitles\nTwelve new voices\nFixes for AI Talk");
    offer.newestFileUrl = QStringLiteral("https://127.0.0.1:1/none");
    QTimer::singleShot(500, &dialog, [&shots, &dialog] {
        shots.shoot(&dialog, QStringLiteral("update-offer"));
        // The page is turned by hand and the progress reports are direct calls, so the pictures
        // need no real download. The states follow each other in one dialog, and each starts from
        // what the last one left.
        dialog.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->setCurrentIndex(1);
        dialog.findChild<QPushButton *>(QStringLiteral("pb_tick"))->hide();
        dialog.slot_download_progress(download_progress, 1000, 420);
        shots.settle(200);
        shots.shoot(&dialog, QStringLiteral("update-progress"));
        dialog.slot_download_progress(download_fail, 0, 0);
        shots.settle(200);
        shots.shoot(&dialog, QStringLiteral("update-failed"));
        dialog.slot_download_progress(download_untrusted, 0, 0);
        shots.settle(200);
        shots.shoot(&dialog, QStringLiteral("update-untrusted"));
        dialog.reject();
    });
    dialog.showUpdateInfo(offer);
}

// Returns without pictures if the settings window is not registered. The first two scenes share
// that window: each opens it with showWindow(0) and closes it when done, so neither depends on the
// page the other left.
void centreScenes(ShotContext &shots)
{
    auto *window = qobject_cast<WSettingMainUi *>(WindowRegistry::instance().window(Navig_SystemSetting));
    if (!window)
        return;
    accountCentre(shots, window);
    taskCentre(shots, window);
    updateDialog(shots);
}

} // namespace

VORNELLE_SHOT_SCENES("centre", centreScenes);
