// The account centre's pages and dialogs, each shown alone against the
// stand-in's canned data.
#include "shotscenes.h"

#include "settinginterfacebussiness.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "waccountpage.h"
#include "wbannerwidget.h"
#include "wcontactpage.h"
#include "wexpensesdlg.h"
#include "wgerenalpage.h"
#include "winvitepage.h"
#include "wofficworkqrcode.h"
#include "wrobotpage.h"
#include "wtotalwidget.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTableView>

namespace {

// Pages sit on the account centre's white panel.
template <typename Page>
void onPanel(Page &page, QSize size)
{
    // Without this attribute a plain QWidget subclass ignores the background of its style sheet.
    page.setAttribute(Qt::WA_StyledBackground);
    // The rule is added after the page's own sheet and selects by object name, so child widgets
    // are not painted white by it. A page named "home" would get "#home{background:white;}".
    page.setStyleSheet(page.styleSheet() + QStringLiteral("\n#%1{background:white;}").arg(page.objectName()));
    page.resize(size);
    page.show();
}

// Each page lives in a block of its own and is destroyed before the next one is built, while the
// singletons they talk to carry on through the whole scene.
void accountCentreScenes(ShotContext &context)
{
    StandinServer &service = context.service;
    {
        WTotalWidget home;
        onPanel(home, QSize(688, 545));
        WBannerWidget *banner = home.banner();
        // Ten minutes, far longer than the scene takes, so the banner does not turn while the home
        // page is being pictured.
        banner->setRotationInterval(600000);
        home.refreshBanner();
        context.waitUntil([banner] { return banner->bannerList().size() == 2; }, 5000);
        context.settle(800); // the pictures are downloaded and cached
        banner->update();
        context.shoot(&home, QStringLiteral("home"));
        // A short interval makes the banner turn by itself. Once index 1 is showing, the long
        // interval goes back in, or the banner would move on before its picture is saved.
        banner->setRotationInterval(50);
        context.waitUntil([banner] { return banner->currentIndex() == 1; }, 3000);
        banner->setRotationInterval(600000);
        context.shoot(banner, QStringLiteral("banner-second"));
    }
    {
        WAccountPage account;
        onPanel(account, QSize(658, 542));
        // Connected before the request goes out, so the reply cannot be missed. The page is the
        // receiver, so the connection ends with it.
        QObject::connect(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_getUserInfoReplay,
                         &account, &WAccountPage::slot_getUserInfoReplay);
        SettingInterfaceBussiness::instance()->getUserInfoReq();
        // The name label doubles as the sign that the user's data has arrived.
        context.waitUntil([&account] { return !account.findChild<QLabel *>("lb_name")->text().isEmpty(); }, 5000);
        context.shoot(&account, QStringLiteral("account"));
    }
    {
        WInvitePage team;
        onPanel(team, QSize(593, 636));
        team.reload();
        auto *table = team.findChild<QTableView *>("tableView");
        context.waitUntil([table] { return table->model()->rowCount() > 0; }, 5000);
        context.shoot(&team, QStringLiteral("team"));
    }
    {
        WRobotPage robot;
        onPanel(robot, QSize(675, 598));
        context.shoot(&robot, QStringLiteral("ai-settings"));
    }
    {
        WGerenalPage general;
        onPanel(general, QSize(683, 603));
        context.shoot(&general, QStringLiteral("general-settings"));
    }
    {
        WContactPage contact;
        onPanel(contact, QSize(600, 400));
        SystemConfig::instance()->setWebPageUrls(service.baseUrl() + QStringLiteral("/web/assist"),
                                                 SystemConfig::instance()->getInviteActivityUrl(),
                                                 SystemConfig::instance()->getHelpDocUrl());
        contact.loadImage();
        context.waitUntil([&contact] { return contact.imageLoaded(); }, 5000);
        context.shoot(&contact, QStringLiteral("contact"));
    }
    {
        WOfficWorkQRcode qr;
        qr.show();
        qr.requestUrl();
        auto *image = qr.findChild<QLabel *>("lb_img");
        // The label has a null pixmap until the code's image is set, so this waits for the image
        // and not just for the address.
        context.waitUntil([image] { return !image->pixmap(Qt::ReturnByValue).isNull(); }, 5000);
        context.shoot(&qr, QStringLiteral("official-qr"));
        qr.hide();
    }
    {
        // Declared before receiver and so destroyed after it: the connection that writes here by
        // reference is gone before the list is.
        QList<QString> lines;
        // Queued to this thread, and only for this scene: a language switch
        // asks for the fees again long after it.
        QObject receiver;
        QObject::connect(SettingInterfaceBussiness::instance(), &SettingInterfaceBussiness::sig_fee_infoList, &receiver,
                         [&lines](bool, const QList<QString> &fees) { lines = fees; });
        SettingInterfaceBussiness::instance()->getFeeInfo();
        context.waitUntil([&lines] { return !lines.isEmpty(); }, 5000);
        WExpensesDlg fees;
        fees.setFeeList(lines);
        fees.show();
        context.shoot(&fees, QStringLiteral("fee-details"));
        fees.hide();
    }
}

} // namespace

VORNELLE_SHOT_SCENES("mainwindow", accountCentreScenes);
