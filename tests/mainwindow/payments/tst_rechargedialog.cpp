#include "cwebfunction.h"
#include "denylabel.h"
#include "manualrenewalclock.h"
#include "maskwidget.h"
#include "pagefixture.h"
#include "rechargebussiness.h"
#include "settinginterfacebussiness.h"
#include "standinpayments.h"
#include "standinwsreply.h"
#include "streamingclients.h"
#include "testmain.h"
#include "timercontrol.h"
#include "wmembertipitem.h"
#include "wpackmodel.h"
#include "wpackpageui.h"
#include "wrechargemainui.h"
#include "wrechargeselect.h"
#include "wscoremodel.h"
#include "wscorepageui.h"
#include "waccountpage.h"
#include "toastcollector.h"
#include "wtip.h"
#include "modalanswer.h"
#include "requiredchild.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Each request to this path is one payment order, so counting them shows how often the pages asked
// for a code.
const QString kCheckout = QStringLiteral("/api/pay/create-checkout-session");

// The two fields of a checkout request that the tests compare: the offer and the payment method,
// where 2 stands for Alipay and 3 for WeChat.
struct Order
{
    int id;
    int payPlatformType;
    bool operator==(const Order &other) const { return id == other.id && payPlatformType == other.payPlatformType; }
};

// Qt Test finds this overload through the argument's namespace and prints a failed comparison as,
// for example, {21, 3}. It also frees the returned text.
char *toString(const Order &order)
{
    return QTest::toString(QStringLiteral("{%1, %2}").arg(order.id).arg(order.payPlatformType));
}

QString redPicture()
{
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// A label without a pixmap counts as not red, so a page that shows nothing passes the negative
// checks.
bool showsRed(const QLabel *label)
{
    const QPixmap pixmap = label->pixmap(Qt::ReturnByValue);
    return !pixmap.isNull() && pixmap.toImage().pixelColor(1, 1) == QColor(Qt::red);
}

// Counts over the whole application and not per dialog, so tests that compare the number call
// closeToasts() first.
int toastCount()
{
    return ToastCollector::topLevel().size();
}

void closeToasts()
{
    ToastCollector::closeTopLevel();
}

} // namespace

// Lets Order travel in QTest's data columns, as QList<Order> does below. The macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Order)

// The recharge dialog and its pages against the stand-in: which payment
// orders the user's clicks create, which reply each page shows, the renewal
// on a clock the test moves, and the pushed payment state.
class TestRechargeDialog : public QObject
{
    Q_OBJECT

private:
    PageFixture m_fixture;
    // Created in init() and handed to TimerControl; it is not deleted here. Usable from init()
    // until cleanup() takes the clock back.
    ManualRenewalClock *m_clock = nullptr;

    // Reads the orders back from the server's log in the order they arrived. A field missing from
    // the body becomes 0, which matches no expected order.
    QList<Order> orders() const
    {
        QList<Order> list;
        for (const StandinRequest &request : m_fixture.server.requests(kCheckout)) {
            const QJsonObject body = request.jsonObject();
            list.append(
                { body.value(QStringLiteral("id")).toInt(), body.value(QStringLiteral("payPlatformType")).toInt() });
        }
        return list;
    }

    // Both lists are asked for on opening; waits until their pages have asked for codes.
    bool openAtPackages(WRechargeMainUI &dialog, int expectedOrders = 2)
    {
        // The page is chosen before the dialog is shown, so it opens with the packages in front.
        dialog.showPage(false);
        dialog.show();
        // The count covers the whole log, not this dialog alone: a second dialog opened without
        // clearing it has to pass 4, two orders for each. A request at the server does not yet
        // mean a code on screen, hence the second wait.
        return m_fixture.server.waitForRequest(kCheckout, expectedOrders) && QTest::qWaitFor([&] {
                   return !dialog.packPage()->vipPage()->qrLabel()->pixmap(Qt::ReturnByValue).isNull();
               });
    }

    // The account push channel, connected with the fixture's token once.
    CWebFunction *connectedPush()
    {
        // The channel belongs to a singleton and stays connected from test to test, so only the
        // first caller starts it. The result is null if the connection does not come up, and
        // callers have to check it.
        CWebFunction *push = StreamingClients::instance()->webFunction();
        if (!push->isConnected()) {
            push->init();
            push->start(m_fixture.token);
            if (!m_fixture.server.waitFor([push] { return push->isConnected(); }))
                return nullptr;
        }
        return push;
    }

    // The name is looked up among all descendants of parent and has to exist there, as the result
    // goes straight into the click.
    static void click(QWidget *parent, const char *name)
    {
        QTest::mouseClick(parent->findChild<QPushButton *>(name), Qt::LeftButton);
    }

    // Replies already queued reach the pages before the next check.
    static void settle() { QTest::qWait(50); }

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUp()); }
    void init()
    {
        m_fixture.reset();
        m_clock = new ManualRenewalClock;
        // The timer is stopped before its clock is exchanged, so a test starts with nothing
        // ticking and with the clock at zero.
        TimerControl::instance()->stop();
        TimerControl::instance()->setClock(m_clock);
    }
    void cleanup()
    {
        closeToasts();
        // Stopped first, so the renewal is not running when its clock is taken away. The timer
        // outlives the test, and a dialog that left it running must not affect the next one.
        TimerControl::instance()->stop();
        TimerControl::instance()->setClock(nullptr);
    }
    // Released once at the end, because the tests share the connected channel.
    void cleanupTestCase() { StreamingClients::instance()->release(); }

    void openingAsksForTheFirstOfferOfEachPage()
    {
        WRechargeMainUI dialog;
        QVERIFY(openAtPackages(dialog));
        settle();
        const QList<Order> made = orders();
        QCOMPARE(made.size(), 2);
        // The two pages ask independently and their requests may arrive in either order, so the
        // list is searched instead of compared.
        QVERIFY(made.contains(Order { 21, 2 })); // the first VIP price, Alipay
        QVERIFY(made.contains(Order { 101, 2 })); // the first bundle
        // The pages write their totals differently: the package page without decimals, the points
        // page with one.
        QCOMPARE(dialog.packPage()->vipPage()->totalText(), QStringLiteral("￥1"));
        QCOMPARE(dialog.scorePage()->totalText(), QStringLiteral("￥6.0"));
        // The code shown is the one the stand-in made for the order.
        const QList<StandinPayments::Order> created = StandinPayments::orders(m_fixture.server);
        QVERIFY(created.size() >= 2);
        // Opening the dialog is enough to start the renewal; no click is needed.
        QVERIFY(TimerControl::instance()->isRunning());
    }

    // The rows follow from three rules. Pressing the method already chosen asks for nothing,
    // changing it asks for the selected offer again, and another card asks with the current
    // method. So two WeChat presses give one order {21, 3}, and card 1 followed by WeChat gives
    // {22, 2} and {22, 3}. Cards count from 0, which makes pointscard:3 the bundle 104.
    void clicksCreateOrders_data()
    {
        QTest::addColumn<QStringList>("clicks"); // "vip:<button>", "vipcard:<n>", "points:<button>", "pointscard:<n>"
        QTest::addColumn<QList<Order>>("expected");
        QTest::newRow("WeChat twice") << QStringList { "vip:pb_vantor", "vip:pb_vantor" } << QList<Order> { { 21, 3 } };
        QTest::newRow("WeChat, then Alipay")
            << QStringList { "vip:pb_vantor", "vip:pb_ostrel" } << QList<Order> { { 21, 3 }, { 21, 2 } };
        QTest::newRow("the selected card") << QStringList { "vipcard:0" } << QList<Order> {};
        QTest::newRow("another card") << QStringList { "vipcard:2" } << QList<Order> { { 23, 2 } };
        QTest::newRow("another card, then WeChat")
            << QStringList { "vipcard:1", "vip:pb_vantor" } << QList<Order> { { 22, 2 }, { 22, 3 } };
        QTest::newRow("points: another bundle, WeChat twice")
            << QStringList { "pointscard:3", "points:pb_vantor", "points:pb_vantor" }
            << QList<Order> { { 104, 2 }, { 104, 3 } };
        QTest::newRow("points: the selected bundle") << QStringList { "pointscard:0" } << QList<Order> {};
    }

    void clicksCreateOrders()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QList<Order>, expected);
        WRechargeMainUI dialog;
        QVERIFY(openAtPackages(dialog));
        settle();
        // The points page has to be in front to be clicked. The switch comes before the log is
        // cleared, so it stays out of the count.
        if (clicks.first().startsWith(QLatin1String("points"))) {
            dialog.setTab(false);
        }
        m_fixture.server.clearRequests();
        for (const QString &step : clicks) {
            // Splits a step at its colon: "vipcard:2" becomes the target "vipcard" and the card
            // number "2".
            const QString target = step.section(QLatin1Char(':'), 0, 0);
            const QString what = step.section(QLatin1Char(':'), 1);
            if (target == QLatin1String("vip"))
                click(dialog.packPage()->vipPage(), what.toLatin1().constData());
            else if (target == QLatin1String("points"))
                click(dialog.scorePage(), what.toLatin1().constData());
            else if (target == QLatin1String("vipcard"))
                QTest::mouseClick(dialog.packPage()->vipPage()->card(what.toInt()), Qt::LeftButton);
            else
                QTest::mouseClick(dialog.scorePage()->card(what.toInt()), Qt::LeftButton);
        }
        // There is nothing to wait for when no order is expected. The pause below then serves both
        // cases, giving surplus orders time to arrive and be counted.
        if (!expected.isEmpty())
            QVERIFY(m_fixture.server.waitForRequest(kCheckout, expected.size()));
        settle();
        // Requests travel side by side: their order at the service is not the clicks'.
        const auto sorted = [](QList<Order> list) {
            // Sorts by offer and then by method. Duplicates stay in the list, so an order sent
            // twice still fails the comparison.
            std::sort(list.begin(), list.end(), [](const Order &a, const Order &b) {
                return std::make_pair(a.id, a.payPlatformType) < std::make_pair(b.id, b.payPlatformType);
            });
            return list;
        };
        QCOMPARE(sorted(orders()), sorted(expected));
    }

    // The chosen method's button is marked, and drawn so, on either page.
    void setPayButtonSelMarksTheChosenMethod_data()
    {
        QTest::addColumn<bool>("points");
        QTest::addColumn<bool>("alipay");
        QTest::newRow("package page, Alipay") << false << true;
        QTest::newRow("package page, WeChat") << false << false;
        QTest::newRow("points page, Alipay") << true << true;
        QTest::newRow("points page, WeChat") << true << false;
    }

    void setPayButtonSelMarksTheChosenMethod()
    {
        QFETCH(bool, points);
        QFETCH(bool, alipay);
        WRechargeSelect packagePage;
        WScorePageUI pointsPage;
        QWidget *page = points ? static_cast<QWidget *>(&pointsPage) : &packagePage;
        // The page is held as a plain QWidget, which has no setPayButtonSel(), so the call is
        // routed to the concrete type here.
        const auto mark = [&](bool method) {
            if (points)
                pointsPage.setPayButtonSel(method);
            else
                packagePage.setPayButtonSel(method);
        };
        auto *alipayButton = requiredChild<QPushButton>(page, "pb_ostrel");
        auto *weChatButton = requiredChild<QPushButton>(page, "pb_vantor");
        // Marks the opposite method first, so the pictures taken next show the other state and
        // both buttons have to change when the wanted one is marked.
        mark(!alipay);
        const QImage alipayBefore = alipayButton->grab().toImage();
        const QImage weChatBefore = weChatButton->grab().toImage();
        mark(alipay);
        QCOMPARE(alipayButton->property("sel").toBool(), alipay);
        QCOMPARE(weChatButton->property("sel").toBool(), !alipay);
        // A property the style sheet selects on shows only once re-applied.
        QVERIFY(alipayButton->grab().toImage() != alipayBefore);
        QVERIFY(weChatButton->grab().toImage() != weChatBefore);
    }

    // Covers two moments without an offer: before the bundle list has arrived and after it has
    // arrived empty.
    void aWeChatPressBeforeTheBundlesAsksForNothing()
    {
        // The bundle list is held back: the page still shows its placeholders.
        m_fixture.server.scriptReply(QStringLiteral("/api/config/getChargePointsConfig"),
                                     StandinReply::json(QJsonArray()).delayed(400));
        WScorePageUI page;
        page.show();
        click(&page, "pb_vantor");
        // The press is not ignored: the method changes and its text follows, only the order is
        // left out.
        QCOMPARE(page.payTip(), QStringLiteral("WeChat Payment"));
        settle();
        QCOMPARE(m_fixture.server.requestCount(kCheckout), 0);
        // An empty list still leaves no offer to pay for.
        SettingInterfaceBussiness::instance()->getRechargePointInfo();
        QVERIFY(m_fixture.server.waitForRequest(QStringLiteral("/api/config/getChargePointsConfig")));
        // The empty list comes after 400 ms; the remaining 200 ms leave room for an order that
        // might follow it.
        QTest::qWait(600);
        QCOMPARE(m_fixture.server.requestCount(kCheckout), 0);
    }

    void renewalAsksAgainOnlyWhileTheDialogIsOpen_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close button") << "close";
        QTest::newRow("hidden") << "hide";
        QTest::newRow("done") << "done";
    }

    // Checks one renewal at its exact tick, then closes the dialog in one of four ways and shows
    // that neither time nor newly arrived lists cause an order, until the dialog is shown again.
    void renewalAsksAgainOnlyWhileTheDialogIsOpen()
    {
        QFETCH(QString, ending);
        WRechargeMainUI dialog;
        QVERIFY(openAtPackages(dialog));
        settle();
        m_fixture.server.clearRequests();
        // The clock does not move while the dialog opens, so the ticks count from zero. The
        // eleventh falls at 110000 ms, which makes them 10000 ms apart: 109000 ms brings ten, and
        // the 1000 ms below bring the one that renews.
        m_clock->advance(109000);
        settle();
        QCOMPARE(m_fixture.server.requestCount(kCheckout), 0);
        m_clock->advance(1000); // the eleventh tick renews the page that asked last
        QVERIFY(m_fixture.server.waitForRequest(kCheckout, 1));
        settle();
        // One order only, although more than one page is showing a code.
        QCOMPARE(m_fixture.server.requestCount(kCheckout), 1);

        if (ending == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (ending == QLatin1String("close"))
            click(&dialog, "pb_close");
        else if (ending == QLatin1String("hide"))
            dialog.hide();
        else
            dialog.done(0);
        QVERIFY(!dialog.isVisible());
        // Being hidden is not enough; the renewal must have stopped, whichever way the dialog was
        // closed.
        QVERIFY(!TimerControl::instance()->isRunning());
        m_fixture.server.clearRequests();
        // Ten minutes later, and a package list that arrives meanwhile.
        SettingInterfaceBussiness::instance()->getPackageInfo();
        SettingInterfaceBussiness::instance()->getRechargePointInfo();
        // A stopped clock still moves its time on but sends no tick, so ten steps of 60000 ms pass
        // without a renewal.
        for (int minute = 0; minute < 10; ++minute)
            m_clock->advance(60000);
        // The lists travel in real time, which the hand-moved clock does not cover.
        QTest::qWait(300);
        QCOMPARE(m_fixture.server.requestCount(kCheckout), 0);

        // Shown again, it renews again.
        dialog.show();
        QVERIFY(TimerControl::instance()->isRunning());
        // Starting again sets the next tick from the present time, not from the ticks missed while
        // closed, so the full 110000 ms are given once more.
        m_clock->advance(110000);
        QVERIFY(m_fixture.server.waitForRequest(kCheckout, 1));
    }

    // The delay after a tab click runs in real time and not on the test's clock, which is why this
    // test waits instead of calling advance().
    void tabClicksAskAfterTheirDelay()
    {
        WRechargeMainUI dialog;
        QVERIFY(openAtPackages(dialog));
        settle();
        m_fixture.server.clearRequests();
        click(&dialog, "pb_score");
        QVERIFY(!dialog.packagesShowing());
        QTest::qWait(300);
        // The page has changed at once, but 300 ms after the click its order must not have gone
        // out yet.
        QCOMPARE(m_fixture.server.requestCount(kCheckout), 0);
        QVERIFY(m_fixture.server.waitForRequest(kCheckout, 1));
        QCOMPARE(orders(), (QList<Order> { { 101, 2 } }));
        // The timer's index follows the page whose code is to be renewed: 3 after the points tab,
        // 1 after the package tab.
        QCOMPARE(TimerControl::instance()->index(), 3);

        m_fixture.server.clearRequests();
        // Two quick clicks on the same tab give two orders; the second neither replaces the first
        // nor is dropped.
        click(&dialog, "pb_pack");
        click(&dialog, "pb_pack");
        QVERIFY(m_fixture.server.waitForRequest(kCheckout, 2));
        QCOMPARE(orders(), (QList<Order> { { 21, 2 }, { 21, 2 } }));
        QCOMPARE(TimerControl::instance()->index(), 1);
    }

    void openingAtPointsSwitchesAfterItsDelay()
    {
        WRechargeMainUI dialog;
        dialog.showPage(true);
        dialog.show();
        // The renewal already points at the points page while the packages are still in front; the
        // visible switch follows within the second allowed below.
        QCOMPARE(TimerControl::instance()->index(), 3);
        QVERIFY(dialog.packagesShowing());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.packagesShowing(), 1000);
        QVERIFY(m_fixture.server.waitForRequest(kCheckout, 2));
    }

    // The first row is the one reply the page has to accept: kind 1, page type 1 and the sequence
    // of its newest request.
    void repliesReachOnlyThePageThatAsked_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("pageType");
        QTest::addColumn<QString>("sequence"); // "latest", "older", "other dialog"
        QTest::addColumn<bool>("shown");
        QTest::newRow("its latest request") << 1 << 1 << "latest" << true;
        QTest::newRow("another tier") << 1 << 2 << "latest" << false;
        QTest::newRow("points kind") << 0 << 0 << "latest" << false;
        QTest::newRow("an older request") << 1 << 1 << "older" << false;
        QTest::newRow("the other dialog's request") << 1 << 1 << "other dialog" << false;
    }

    // Collects real sequence numbers from a few clicks, then sends a hand-made reply with a red
    // picture and looks at which page turned red.
    void repliesReachOnlyThePageThatAsked()
    {
        QFETCH(int, kind);
        QFETCH(int, pageType);
        QFETCH(QString, sequence);
        QFETCH(bool, shown);
        WRechargeMainUI first;
        WRechargeMainUI second;
        QVERIFY(openAtPackages(first));
        // Four orders in all, because the first dialog's two are still in the log.
        QVERIFY(openAtPackages(second, 4));
        settle();

        // Each VIP tier asks once more; their replies tell the sequence numbers.
        QList<strc_orederInfo> replies;
        // Failed replies are left out, so the list grows by one for each code that arrives.
        auto spy = connect(reChargeBussiness::instance(), &reChargeBussiness::sigChargeCode, this,
                           [&](bool ret, strc_orederInfo order, QString) {
                               if (ret)
                                   replies.append(order);
                           });
        // Each click waits for its reply before the next one is made; otherwise the replies could
        // not be matched to their clicks.
        click(first.packPage()->vipPage(), "pb_vantor");
        QTRY_COMPARE(replies.size(), 1);
        const int older = replies.first().sequence;
        click(first.packPage()->vipPage(), "pb_ostrel");
        QTRY_COMPARE(replies.size(), 2);
        const int latest = replies.last().sequence;
        click(second.packPage()->vipPage(), "pb_vantor");
        QTRY_COMPARE(replies.size(), 3);
        const int otherDialog = replies.last().sequence;
        // The handler writes to a local list but is tied to the test object, which lives longer,
        // so it has to be disconnected before the function ends. Doing it here also keeps the
        // hand-made reply out of the list.
        disconnect(spy);
        // The first dialog's VIP tier shows the stand-in's code, the second's its own.
        QVERIFY(!showsRed(first.packPage()->vipPage()->qrLabel()));

        // The offer is 21 in every row, so the id cannot be what makes a page accept or refuse the
        // reply.
        strc_orederInfo order;
        order.id = 21;
        order.kind = kind;
        order.pageType = pageType;
        order.base64Image = redPicture();
        order.sequence = sequence == QLatin1String("latest") ? latest
            : sequence == QLatin1String("older")             ? older
                                                             : otherDialog;
        if (sequence == QLatin1String("other dialog"))
            order.sequence = latest - 1000; // no page asked with it
        // The signal is emitted in this thread, so the pages have dealt with it when the call
        // returns and can be checked without a wait.
        emit reChargeBussiness::instance()->sigChargeCode(true, order, QString());
        QCOMPARE(showsRed(first.packPage()->vipPage()->qrLabel()), shown);
        // Whatever the row, the picture must not reach a neighbouring page: not the other tier,
        // nor the points page, nor the second dialog.
        QVERIFY(!showsRed(first.packPage()->svipPage()->qrLabel()));
        QVERIFY(!showsRed(first.scorePage()->qrLabel()));
        QVERIFY(!showsRed(second.packPage()->vipPage()->qrLabel()));
        QVERIFY(!showsRed(second.scorePage()->qrLabel()));
    }

    void aFailureIsShownOncePerOpenDialog()
    {
        WRechargeMainUI open;
        QVERIFY(openAtPackages(open));
        WRechargeMainUI hidden; // the account centre's, never shown
        settle();
        // Opening may have raised toasts of its own, and the counts below have to start at zero.
        closeToasts();
        const QPixmap before = open.packPage()->vipPage()->qrLabel()->pixmap(Qt::ReturnByValue);
        // Both dialogs receive the signal, but only the visible one may report it, so a single
        // toast is expected.
        emit reChargeBussiness::instance()->sigChargeCode(false, strc_orederInfo(), QStringLiteral("Server busy"));
        QCOMPARE(toastCount(), 1);
        // A failure without a message adds no toast, so the count stays at the one from before.
        emit reChargeBussiness::instance()->sigChargeCode(false, strc_orederInfo(), QString());
        QCOMPARE(toastCount(), 1);
        // An equal cache key means that the label still holds the very same pixmap, without
        // comparing pixels.
        QCOMPARE(open.packPage()->vipPage()->qrLabel()->pixmap(Qt::ReturnByValue).cacheKey(), before.cacheKey());
    }

    // The order succeeds but its base64Image yields no picture. The page has to keep the code it
    // is showing rather than go blank.
    void aPictureThatDoesNotDecodeKeepsTheCode()
    {
        WRechargeMainUI dialog;
        QVERIFY(openAtPackages(dialog));
        settle();
        const qint64 before = dialog.packPage()->vipPage()->qrLabel()->pixmap(Qt::ReturnByValue).cacheKey();
        m_fixture.server.scriptReply(kCheckout,
                                     StandinReply::json(QJsonObject { { "base64Image", "bm8gcGljdHVyZQ==" } }));
        click(dialog.packPage()->vipPage(), "pb_vantor");
        QVERIFY(m_fixture.server.waitForRequest(kCheckout, 1));
        settle();
        QCOMPARE(dialog.packPage()->vipPage()->qrLabel()->pixmap(Qt::ReturnByValue).cacheKey(), before);
    }

    void cardsBeyondATiersCountAreHidden()
    {
        WRechargeMainUI dialog;
        QVERIFY(openAtPackages(dialog));
        settle();
        WRechargeSelect *vip = dialog.packPage()->vipPage();
        WRechargeSelect *svip = dialog.packPage()->svipPage();
        for (int i = 0; i < WRechargeSelect::kCardCount; ++i)
            QVERIFY2(vip->card(i)->isVisible(), qPrintable(QString::number(i)));
        QCOMPARE(vip->card(3)->info().id, 24); // six prices, four shown
        // The second tier has two prices, which fill its first two cards; the other two have
        // nothing to show and are hidden.
        QCOMPARE(svip->card(0)->info().id, 31);
        QCOMPARE(svip->card(1)->info().id, 32);
        // isHidden() asks for the card's own state. isVisible() would also be false for a filled
        // card on a page that is not in front.
        QVERIFY(svip->card(2)->isHidden());
        QVERIFY(svip->card(3)->isHidden());
        // Eight bundles, six cards.
        for (int i = 0; i < WScorePageUI::kCardCount; ++i)
            QCOMPARE(dialog.scorePage()->card(i)->id(), 101 + i);
        QVERIFY(!dialog.scorePage()->card(5)->isHidden());
    }

    // An old price counts from 0.0001 on; anything smaller leaves the text empty. It is rounded to
    // a whole number, so 69.9 reads 70 and the least value reads 0.
    void theOldPriceIsStruckThrough_data()
    {
        QTest::addColumn<double>("historyAmount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << 0.0 << QString();
        QTest::newRow("just below the least") << 0.00009 << QString();
        QTest::newRow("the least") << 0.0001 << QStringLiteral("0");
        QTest::newRow("a price") << 69.9 << QStringLiteral("70");
    }

    void theOldPriceIsStruckThrough()
    {
        QFETCH(double, historyAmount);
        QFETCH(QString, shown);
        WPackModel card;
        strc_packpageInfo info;
        info.id = 22;
        info.amount = 49.9;
        info.historyAmount = historyAmount;
        info.priceIntervalName = QStringLiteral("Monthly");
        card.setData(info, false);
        // The current price is rounded the same way, from 49.9 to 50.
        QCOMPARE(card.priceText(), QStringLiteral("50"));
        QCOMPARE(card.oldPrice()->deniedText(), shown);
        // Without an old price there is no text for a line to cross, so these rows end here.
        if (shown.isEmpty())
            return;
        QCOMPARE(card.oldPrice()->textColor(), QColor(51, 51, 51, 122));
        const QLine line = card.oldPrice()->strikeLine();
        QCOMPARE(line.y1(), 29);
        QCOMPARE(line.y2(), 29);
        // The line runs over the whole text, centred in the label.
        const int width = QFontMetrics(card.oldPrice()->font()).horizontalAdvance(shown);
        QCOMPARE(line.x1(), (DenyLabel::kWidth - width) / 2);
        // The line starts where the centred text starts and runs 4 pixels past its width: text 20
        // pixels wide gets a line of 24.
        QCOMPARE(line.x2() - line.x1(), width + 4);
        // What is painted: a line across the text's middle.
        card.resize(card.sizeHint());
        const QImage picture = card.oldPrice()->grab().toImage();
        // The pixel lies just inside the line's left end, at the height found above.
        QCOMPARE(picture.pixelColor(line.x1() + 1, 29).alpha() > 0, true);
    }

    // The doubled mark takes precedence and hides the amount of an offer. With neither a doubling
    // nor an offer above zero the badge is empty.
    void badges_data()
    {
        QTest::addColumn<bool>("doubleFlag");
        QTest::addColumn<int>("sendBalance");
        QTest::addColumn<QString>("badge");
        QTest::newRow("doubled wins over the offer") << true << 500 << "Doubled";
        QTest::newRow("an offer") << false << 3000 << "offer 3000";
        QTest::newRow("nothing extra") << false << 0 << "";
        QTest::newRow("doubled, no offer") << true << 0 << "Doubled";
    }

    void badges()
    {
        QFETCH(bool, doubleFlag);
        QFETCH(int, sendBalance);
        QFETCH(QString, badge);
        WScoreModel card;
        strc_pointInfo info;
        info.id = 7;
        info.amount = 30;
        info.balance = 3000;
        info.doubleFlag = doubleFlag;
        info.sendBalance = sendBalance;
        card.setData(info);
        QCOMPARE(card.badge(), badge);
    }

    // The message length decides how two labels share a row: up to 50 characters they get 30
    // pixels each, from 51 on the message gets 40 and the extra text 18. The -1 marks a height
    // that is not checked, because rows without extra text return early.
    void benefitRows_data()
    {
        QTest::addColumn<int>("messageLength");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<int>("messageHeight");
        QTest::addColumn<int>("extraHeight"); // 0: hidden
        QTest::newRow("no extra") << 20 << QString() << -1 << 0;
        QTest::newRow("short message") << 50 << QStringLiteral("x") << 30 << 30;
        QTest::newRow("long message") << 51 << QStringLiteral("x") << 40 << 18;
    }

    void benefitRows()
    {
        QFETCH(int, messageLength);
        QFETCH(QString, extra);
        QFETCH(int, messageHeight);
        QFETCH(int, extraHeight);
        WMemberTipItem row;
        row.setData({ QString(), QString(messageLength, QLatin1Char('m')), extra });
        // isVisible() is false for children of a widget that has not been shown, so the row is
        // shown before the labels are asked.
        row.show();
        QCOMPARE(row.messageLabel()->text().size(), messageLength);
        QCOMPARE(row.extraLabel()->isVisible(), extraHeight != 0);
        if (extraHeight == 0)
            return;
        QCOMPARE(row.messageLabel()->height(), messageHeight);
        QCOMPARE(row.extraLabel()->height(), extraHeight);
        QCOMPARE(row.extraLabel()->text(), extra);
    }

    // The tiers have different numbers of benefits, 3 and 4, so a list that ended up on the wrong
    // tier would be noticed.
    void tiersShowTheirOwnBenefits()
    {
        WRechargeMainUI dialog;
        QVERIFY(openAtPackages(dialog));
        settle();
        QListWidget *vip = dialog.packPage()->vipPage()->benefitList();
        QListWidget *svip = dialog.packPage()->svipPage()->benefitList();
        QCOMPARE(vip->count(), 3);
        QCOMPARE(svip->count(), 4);
        // A new dialog takes them from the cache at once.
        WRechargeMainUI again;
        QCOMPARE(again.packPage()->vipPage()->benefitList()->count(), 3);
        QCOMPARE(again.packPage()->svipPage()->benefitList()->count(), 4);
        QCOMPARE(vip->item(0)->sizeHint(), QSize(320, 65));
    }

    // A push carries 0 for paying, 1 for paid and -1 for failed. Paying raises the overlay and the
    // other two end it, but only a failure brings a toast. It does so even without a paying state
    // before it.
    void payPushes_data()
    {
        QTest::addColumn<QList<int>>("pushes");
        QTest::addColumn<bool>("overlayAfter");
        QTest::addColumn<int>("toasts");
        QTest::newRow("paying") << QList<int> { 0 } << true << 0;
        QTest::newRow("paying, then paid") << QList<int> { 0, 1 } << false << 0;
        QTest::newRow("paying, then failed") << QList<int> { 0, -1 } << false << 1;
        QTest::newRow("failed") << QList<int> { -1 } << false << 1;
    }

    void payPushes()
    {
        QFETCH(QList<int>, pushes);
        QFETCH(bool, overlayAfter);
        QFETCH(int, toasts);
        // The channel has to be connected before anything is pushed, as the pushes below go out
        // through the server to this connection.
        CWebFunction *push = connectedPush();
        QVERIFY(push);
        WRechargeMainUI dialog;
        QVERIFY(openAtPackages(dialog));
        closeToasts();
        QSignalSpy states(push, &CWebFunction::sig_payStauts);
        for (int resultType : pushes)
            StandinPayments::pushPay(m_fixture.server, resultType);
        // Counts the states as they arrive at the channel; the pause after it gives the dialog
        // time to act on the last one.
        QTRY_COMPARE(states.count(), pushes.size());
        settle();
        QCOMPARE(dialog.mask()->shown(), overlayAfter);
        QCOMPARE(dialog.mask()->isVisible(), overlayAfter);
        // The blur belongs to the overlay: a radius of 5 while it is up and 0 otherwise.
        QCOMPARE(dialog.blurRadius(), overlayAfter ? 5.0 : 0.0);
        QCOMPARE(toastCount(), toasts);
        if (overlayAfter)
            QCOMPARE(dialog.mask()->text(), QStringLiteral("Recharging..."));
    }

    // Calls the dialog's slot directly, so neither the push channel nor an order takes part and
    // the times measured are those of the overlay alone.
    void theOverlayEndsAtItsBound()
    {
        WRechargeMainUI dialog;
        dialog.setOverlayTimeout(800);
        dialog.show();
        QElapsedTimer clock;
        dialog.slot_taskStaus(0);
        clock.start();
        QVERIFY(dialog.mask()->shown());
        QTest::qWait(400);
        dialog.slot_taskStaus(0); // does not extend it
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.mask()->shown(), 3000);
        // The overlay should end about 800 ms after the first call. Had the second call, at 400
        // ms, started the time anew, it would end at about 1200 ms and miss this limit.
        QVERIFY2(clock.elapsed() < 1150, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(dialog.blurRadius(), 0.0);

        // Paid at once: the pending bound finds it hidden and leaves it so.
        dialog.slot_taskStaus(0);
        dialog.slot_taskStaus(1);
        QVERIFY(!dialog.mask()->shown());

        // Closing the dialog ends it too.
        dialog.slot_taskStaus(0);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.mask()->shown());
        QCOMPARE(dialog.blurRadius(), 0.0);
    }

    // Follows one order through the whole chain: the click, the code that comes back, the page
    // behind the code, and the pushes that open and close the overlay.
    void anOrderScriptsItsPushes()
    {
        CWebFunction *push = connectedPush();
        QVERIFY(push);
        WRechargeMainUI dialog;
        QVERIFY(openAtPackages(dialog));
        settle();
        QSignalSpy states(push, &CWebFunction::sig_payStauts);
        QSignalSpy codes(reChargeBussiness::instance(), &reChargeBussiness::sigChargeCode);
        StandinPayments::pushAfterNextOrder(m_fixture.server, { 0 });
        click(dialog.packPage()->vipPage(), "pb_vantor");
        QTRY_COMPARE(states.count(), 1);
        QTRY_VERIFY(dialog.mask()->shown());
        // The newest order's code encodes its checkout address.
        const StandinPayments::Order last = StandinPayments::orders(m_fixture.server).last();
        QCOMPARE(last.id, 21);
        QCOMPARE(last.payPlatformType, 3);
        QVERIFY(last.checkoutUrl.endsWith(last.orderStr));
        QTRY_COMPARE(codes.count(), 1);
        // The signal's arguments are the success flag, the order and the message, so index 1 is
        // the order.
        const auto order = codes.first().at(1).value<strc_orederInfo>();
        QCOMPARE(order.orderStr, last.orderStr);
        QCOMPARE(order.base64Image, QString::fromLatin1(StandinPayments::qrPng(last.checkoutUrl).toBase64()));

        // Scanning the code opens the address: paying, then paid.
        QNetworkAccessManager network;
        // The caller owns the reply, hence the smart pointer. Being declared after the manager, it
        // is destroyed before it.
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(last.checkoutUrl))));
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        // The state from the order itself plus two from opening the address make three; indexes 1
        // and 2 hold the new ones.
        QTRY_COMPARE(states.count(), 3);
        QCOMPARE(states.at(1).first().toInt(), 0);
        QCOMPARE(states.at(2).first().toInt(), 1);
        QTRY_VERIFY(!dialog.mask()->shown());
    }

    // The account page's "Recharge", with the dialog the program gives it.
    void theAccountPageRunsADialogThatStopsWithIt()
    {
        // Each press of the button gets a dialog of its own from this function, opened at the
        // packages as openAtPackages() does it.
        WAccountPage::setRechargeDialogFactory([] {
            auto *dialog = new WRechargeMainUI;
            dialog->showPage(false);
            return dialog;
        });
        WAccountPage page;
        bool sawCodes = false;
        // The click below runs a modal dialog and returns only when that is closed, so the code
        // that inspects and closes it has to be armed beforehand.
        answerWhenShown(
            [] { return QApplication::activeModalWidget(); },
            [&](QWidget *dialog) {
                auto *recharge = qobject_cast<WRechargeMainUI *>(dialog);
                // The outcome is stored and verified after the click. A failing QVERIFY in here
                // would merely leave the lambda, skip the Escape below and keep the dialog open.
                sawCodes = recharge && m_fixture.server.waitForRequest(kCheckout, 2) && QTest::qWaitFor([recharge] {
                               return !recharge->packPage()->vipPage()->qrLabel()->pixmap(Qt::ReturnByValue).isNull()
                                   && !recharge->scorePage()->qrLabel()->pixmap(Qt::ReturnByValue).isNull();
                           });
                // Sent whatever was found, even to a dialog of another type, so that the blocked
                // click can return.
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
        QTest::mouseClick(page.findChild<QPushButton *>("pb_charge"), Qt::LeftButton);
        QVERIFY(sawCodes);
        QVERIFY(!TimerControl::instance()->isRunning());
        m_fixture.server.clearRequests();
        // Ten minutes in a single step; with the timer stopped the clock only moves its time on.
        m_clock->advance(600000);
        QTest::qWait(100);
        QCOMPARE(m_fixture.server.requestCount(kCheckout), 0);
        // The factory is set on the class and not on this page, so it would otherwise remain in
        // place after the test.
        WAccountPage::setRechargeDialogFactory({});
    }
};

VORNELLE_TEST_MAIN_GUI(TestRechargeDialog)
#include "tst_rechargedialog.moc"
