// The recharge dialog at both pages with their payment codes, the paying
// overlay and the failure toast, against the stand-in's offers.
#include "shotscenes.h"

#include "maskwidget.h"
#include "wpackpageui.h"
#include "wrechargemainui.h"
#include "wrechargeselect.h"
#include "wscorepageui.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// Serves as the wait condition for the payment codes: a label without a picture returns a null
// pixmap by value.
bool showsCode(const QLabel *label)
{
    return !label->pixmap(Qt::ReturnByValue).isNull();
}

void paymentScenes(ShotContext &context)
{
    WRechargeMainUI dialog;
    // Chooses the packages page before the dialog is shown; the points page is reached later
    // through its button.
    dialog.showPage(false);
    dialog.show();
    WRechargeSelect *vip = dialog.packPage()->vipPage();
    context.waitUntil([vip] { return showsCode(vip->qrLabel()); }, 5000);
    context.settle(800); // benefit icons
    context.shoot(&dialog, QStringLiteral("packages-vip"));

    dialog.packPage()->findChild<QPushButton *>(QStringLiteral("pb_super"))->click();
    WRechargeSelect *svip = dialog.packPage()->svipPage();
    // The other payment button is pressed only after the switch to the second package page, since
    // each page has its own code label.
    svip->findChild<QPushButton *>(QStringLiteral("pb_vantor"))->click();
    context.waitUntil([svip] { return showsCode(svip->qrLabel()); }, 5000);
    context.settle(500);
    context.shoot(&dialog, QStringLiteral("packages-svip-wechat"));

    dialog.findChild<QPushButton *>(QStringLiteral("pb_score"))->click();
    WScorePageUI *points = dialog.scorePage();
    context.waitUntil([points] { return showsCode(points->qrLabel()); }, 5000);
    context.settle(900);
    context.shoot(&dialog, QStringLiteral("points"));

    // The dialog's status slot is called directly, so no payment is needed: 0 gives the paying
    // state and -1 the failure.
    dialog.slot_taskStaus(0);
    context.settle(200);
    context.shoot(&dialog, QStringLiteral("recharging"));

    dialog.slot_taskStaus(-1);
    context.settle(300);
    context.shoot(&dialog, QStringLiteral("recharge-fail"));
    // The toast is a top-level widget, so a picture of the dialog does not contain it. It is
    // looked up by class name among the visible windows.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget != &dialog && widget->isVisible() && widget->inherits("WTip"))
            context.shoot(widget, QStringLiteral("recharge-fail-toast"));
    }
    dialog.done(1);
}

} // namespace

VORNELLE_SHOT_SCENES("payments", paymentScenes);
