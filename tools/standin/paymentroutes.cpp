// Packages, point bundles and payment orders. Every order gets a real QR
// code of its checkout address; opening that address plays the phone's part
// (the push channel reports "paying", then "paid"). Tests read the orders
// created and script the PAY pushes that follow the next order.

#include "standinpayments.h"
#include "standinroute.h"
#include "standinroutes.h"
#include "standinserver.h"
#include "standinwsreply.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QVector>

#include <qrencode.h>

#include <memory>

namespace {

using StandinRoute::origin;
using StandinRoute::text;

// Payment pushes and the user record that follows a payment both go out on this one endpoint.
const char *const kPushEndpoint = "/system-webserver";

// Orders of one server, owned jointly by the registry and the two payment handlers. The mutex
// guards the three other fields, which handlers and test calls may touch from different threads.
struct PaymentState
{
    QMutex mutex;
    int nextOrder = 1;
    QList<StandinPayments::Order> orders;
    // Waits for one order only: the next one created takes the whole list and leaves it empty.
    QList<int> pushesAfterNextOrder;
};

// Per server: a test may run several, one after another at the same address.
QMutex registryMutex;
// The map is built on first use. Callers must hold registryMutex for as long as they use the
// returned reference.
QHash<const StandinServer *, std::shared_ptr<PaymentState>> &registry()
{
    static QHash<const StandinServer *, std::shared_ptr<PaymentState>> states;
    return states;
}

// Null for a server whose payment routes were never registered. The copied pointer keeps the state
// alive after the registry lock is released, so callers lock the state's own mutex without holding
// both.
std::shared_ptr<PaymentState> stateOf(const StandinServer &server)
{
    QMutexLocker lock(&registryMutex);
    return registry().value(&server);
}

struct Price
{
    // Must be unique across packages and point bundles alike, since an order names its offer by
    // this number only. An id present in both tables would give a membership and points.
    int id;
    double amount;
    const char *historyAmount; // the service sends former prices as texts
    bool isTrial;
    const char *interval;
    const char *intervalName;
    const char *intervalNameZh;
};

struct PackageGroup
{
    // Also the index into the minutes table of benefitLines, so a new type needs an entry there.
    int packageType;
    const char *name;
    const char *nameZh;
    QVector<Price> prices;
};

// VIP has more prices than a tier shows; SVIP has two. One VIP price has no
// former price and one the smallest that still counts.
const QVector<PackageGroup> &packageGroups()
{
    // Lives until the program ends, which lets Benefit keep a plain pointer to one of these
    // groups.
    static const QVector<PackageGroup> groups = {
        { 1,
          "Basic",
          "基础版",
          { { 11, 19.9, "29.9", false, "MONTH", "Monthly", "月度" },
            { 12, 199.0, "358.8", false, "YEAR", "Yearly", "年度" } } },
        { 2,
          "VIP",
          "VIP会员",
          { { 21, 1.0, "49.9", true, "WEEK", "7-day trial", "7天体验" },
            { 22, 49.9, "69.9", false, "MONTH", "Monthly", "月度" },
            { 23, 499.0, "838.8", false, "YEAR", "Yearly", "年度" },
            { 24, 139.0, "0", false, "QUARTER", "Quarterly", "季度" },
            { 25, 259.0, "0.0001", false, "HALF_YEAR", "Half-yearly", "半年" },
            { 26, 899.0, "1677.6", false, "TWO_YEARS", "Two years", "两年" } } },
        { 3,
          "SVIP",
          "SVIP会员",
          { { 31, 99.9, "129.9", false, "MONTH", "Monthly", "月度" },
            { 32, 999.0, "1558.8", false, "YEAR", "Yearly", "年度" } } },
    };
    return groups;
}

// Builds the selling points shown with a package. They depend on the group alone, so each price of
// a group carries the same lines.
QJsonArray benefitLines(const PackageGroup &group, const StandinRequest &request)
{
    const QString icons = origin(request) + QStringLiteral("/images/icon-%1.png");
    // Indexed by packageType, which starts at 1, so the first entry is only a filler. Type 2 reads
    // 1200 minutes and, by the factor below, gets 10 voices.
    const int minutes[] = { 0, 300, 1200, 6000 };
    QJsonArray lines {
        QJsonObject { { QStringLiteral("icon"), icons.arg(1) },
                      { QStringLiteral("message"), text(request, "Interpretation minutes", "同传时长") },
                      { QStringLiteral("extra"),
                        text(request, "%1 minutes a month", "每月%1分钟").arg(minutes[group.packageType]) } },
        QJsonObject {
            { QStringLiteral("icon"), icons.arg(2) },
            { QStringLiteral("message"), text(request, "Custom voices", "自定义声音") },
            { QStringLiteral("extra"), text(request, "Up to %1 voices", "最多%1个声音").arg(group.packageType * 5) } },
        QJsonObject {
            { QStringLiteral("icon"), icons.arg(3) },
            { QStringLiteral("message"), text(request, "AI chat with every template", "AI 对话可用全部模板") },
            { QStringLiteral("extra"), QString() } },
    };
    // Only the highest package gets a fourth line, so the list has three or four entries.
    if (group.packageType == 3)
        lines.append(
            QJsonObject { { QStringLiteral("icon"), icons.arg(4) },
                          { QStringLiteral("message"), text(request, "Priority support", "优先客服") },
                          { QStringLiteral("extra"), text(request, "Answers within an hour", "一小时内答复") } });
    return lines;
}

// The fields both package replies share; the flat one adds the group's own fields to them.
QJsonObject priceEntry(const Price &price, const StandinRequest &request)
{
    return { { QStringLiteral("id"), price.id },
             { QStringLiteral("amount"), price.amount },
             { QStringLiteral("historyAmount"), QString::fromLatin1(price.historyAmount) },
             { QStringLiteral("isTrial"), price.isTrial },
             { QStringLiteral("priceInterval"), QString::fromLatin1(price.interval) },
             { QStringLiteral("priceIntervalName"), text(request, price.intervalName, price.intervalNameZh) } };
}

// Keeps the tables' nesting: one entry per group, with its prices in a list inside it.
StandinReply packagesGrouped(const StandinRequest &request)
{
    QJsonArray groups;
    for (const PackageGroup &group : packageGroups()) {
        QJsonArray prices;
        for (const Price &price : group.prices)
            prices.append(priceEntry(price, request));
        groups.append(QJsonObject { { QStringLiteral("packageType"), group.packageType },
                                    { QStringLiteral("name"), text(request, group.name, group.nameZh) },
                                    { QStringLiteral("descriptionList"), benefitLines(group, request) },
                                    { QStringLiteral("priceList"), prices } });
    }
    return StandinReply::json(groups);
}

// The same offers without nesting: each price becomes an entry of its own and repeats its group's
// name, type and benefits. The three groups give 2 + 6 + 2 = 10 entries.
StandinReply packagesFlat(const StandinRequest &request)
{
    QJsonArray entries;
    for (const PackageGroup &group : packageGroups()) {
        for (const Price &price : group.prices) {
            QJsonObject entry = priceEntry(price, request);
            entry.insert(QStringLiteral("name"), text(request, group.name, group.nameZh));
            entry.insert(QStringLiteral("packageType"), group.packageType);
            entry.insert(QStringLiteral("discount"), price.isTrial ? text(request, "Trial", "体验") : QString());
            entry.insert(QStringLiteral("billType"), QStringLiteral("ONCE"));
            entry.insert(QStringLiteral("descriptionList"), benefitLines(group, request));
            entries.append(entry);
        }
    }
    return StandinReply::json(entries);
}

struct PointBundle
{
    int id;
    double amount;
    int balance;
    int sendBalance;
    bool doubleFlag;
    const char *historyAmount;
};

// Eight bundles: more than the page has cards for.
const PointBundle kBundles[] = {
    { 101, 6.0, 600, 0, false, "6" },
    { 102, 30.0, 3000, 300, false, "30" },
    { 103, 68.0, 6800, 1000, true, "88" },
    { 104, 128.0, 12800, 2500, false, "158" },
    { 105, 328.0, 32800, 8000, false, "398" },
    { 106, 648.0, 64800, 20000, true, "798" },
    { 107, 998.0, 99800, 30000, false, "1198" },
    { 108, 1998.0, 199800, 80000, true, "2398" },
};

// Bundles are answered in the shape of the flat package list, with packageType 4 to tell them from
// the three memberships.
StandinReply pointBundles(const StandinRequest &request)
{
    QJsonArray rows;
    for (const PointBundle &bundle : kBundles) {
        rows.append(QJsonObject { { QStringLiteral("id"), bundle.id },
                                  { QStringLiteral("amount"), bundle.amount },
                                  { QStringLiteral("balance"), bundle.balance },
                                  { QStringLiteral("sendBalance"), bundle.sendBalance },
                                  { QStringLiteral("doubleFlag"), bundle.doubleFlag },
                                  { QStringLiteral("historyAmount"), QString::fromLatin1(bundle.historyAmount) },
                                  { QStringLiteral("isTrial"), false },
                                  { QStringLiteral("name"), text(request, "%1 points", "%1积分").arg(bundle.balance) },
                                  { QStringLiteral("packageType"), 4 },
                                  { QStringLiteral("billType"), QStringLiteral("ONCE") } });
    }
    return StandinReply::json(rows);
}

// What a paid order gives: points, or days of a membership.
struct Benefit
{
    // Zero points and a null group each mean that the offer gives nothing of that kind; the
    // checkout handler tests both separately.
    double points = 0;
    const PackageGroup *group = nullptr;
    int days = 0;
};

// Turns a price's interval into the days a payment adds. The names are compared by content, not by
// address, and one missing from the table counts as a month of 30 days.
int intervalDays(const char *interval)
{
    const struct
    {
        const char *name;
        int days;
    } intervals[] = { { "WEEK", 7 },        { "MONTH", 30 }, { "QUARTER", 91 },
                      { "HALF_YEAR", 182 }, { "YEAR", 365 }, { "TWO_YEARS", 730 } };
    for (const auto &entry : intervals) {
        if (qstrcmp(entry.name, interval) == 0)
            return entry.days;
    }
    return 30;
}

// Searches both tables for what an order's id gives. Id 23 yields the VIP group and 365 days; id
// 103 yields 6800 + 1000 = 7800 points. An unknown id yields an empty benefit, but knownOffer
// keeps such orders from being created.
Benefit benefitOf(int id)
{
    Benefit benefit;
    for (const PackageGroup &group : packageGroups()) {
        for (const Price &price : group.prices) {
            if (price.id == id) {
                benefit.group = &group;
                benefit.days = intervalDays(price.interval);
            }
        }
    }
    for (const PointBundle &bundle : kBundles) {
        if (bundle.id == id)
            benefit.points = bundle.balance + bundle.sendBalance;
    }
    return benefit;
}

// Gate for new orders. A missing or non-numeric id arrives here as 0, which neither table holds,
// so it is refused too.
bool knownOffer(int id)
{
    for (const PackageGroup &group : packageGroups()) {
        for (const Price &price : group.prices) {
            if (price.id == id)
                return true;
        }
    }
    for (const PointBundle &bundle : kBundles) {
        if (bundle.id == id)
            return true;
    }
    return false;
}

} // namespace

// Draws the content as a black and white PNG, or returns an empty array when the QR library cannot
// encode it.
QByteArray StandinPayments::qrPng(const QString &content)
{
    const QByteArray utf8 = content.toUtf8();
    // Version 0 lets the library choose the smallest symbol that fits. Byte mode with case
    // sensitivity on keeps the address exactly as given; otherwise lower-case letters could be
    // changed to capitals.
    QRcode *code = QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return {};
    // Scanners need an empty margin of four modules around the symbol. With four pixels to a
    // module, a symbol 25 modules wide gives (25 + 8) * 4 = 132 pixels a side.
    constexpr int kQuiet = 4;
    constexpr int kScale = 4;
    const int side = (code->width + 2 * kQuiet) * kScale;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // Only the lowest bit of a module's byte tells black from white; the higher bits hold
            // the library's own notes and must be masked off.
            if (!(code->data[y * code->width + x] & 1))
                continue;
            // Paints one module as a square of 4 by 4 pixels, shifted by the margin.
            for (int dy = 0; dy < kScale; ++dy)
                for (int dx = 0; dx < kScale; ++dx)
                    image.setPixel((x + kQuiet) * kScale + dx, (y + kQuiet) * kScale + dy, qRgb(0, 0, 0));
        }
    }
    // The symbol belongs to the library's allocator and must go back through its own function,
    // after the last read of its modules.
    QRcode_free(code);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Returns a copy taken under the lock, so a test can go through it while requests add or pay
// orders. Later changes do not show in it.
QList<StandinPayments::Order> StandinPayments::orders(const StandinServer &server)
{
    const std::shared_ptr<PaymentState> state = stateOf(server);
    if (!state)
        return {};
    QMutexLocker lock(&state->mutex);
    return state->orders;
}

// Replaces what was scripted before rather than adding to it. Without registered payment routes
// the call does nothing.
void StandinPayments::pushAfterNextOrder(StandinServer &server, const QList<int> &resultTypes)
{
    if (const std::shared_ptr<PaymentState> state = stateOf(server)) {
        QMutexLocker lock(&state->mutex);
        state->pushesAfterNextOrder = resultTypes;
    }
}

void StandinPayments::pushPay(StandinServer &server, int resultType)
{
    server.push(QString::fromLatin1(kPushEndpoint), StandinWsReply::pay(resultType));
}

void registerPaymentRoutes(StandinServer &server)
{
    // A fresh state for each registration: insert replaces an entry left under the same address,
    // so a new server there starts again with order 1 and no old orders.
    auto state = std::make_shared<PaymentState>();
    {
        QMutexLocker lock(&registryMutex);
        registry().insert(&server, state);
    }
    // The handlers keep this plain pointer, so they must not run after the server is gone. The
    // state, in contrast, is kept alive by their shared pointers.
    StandinServer *const serverPtr = &server;

    server.route(QStringLiteral("/api/config/getPackageConfig/group"), packagesGrouped);
    server.route(QStringLiteral("/api/config/getPackageConfig"), packagesFlat);
    server.route(QStringLiteral("/api/config/getChargePointsConfig"), pointBundles);
    server.route(QStringLiteral("/api/pay/create-checkout-session"), [state, serverPtr](const StandinRequest &request) {
        // Both values fall back to 0 when absent or not numbers, and the two checks below refuse
        // 0. Nothing is recorded and no order number is used up until both have passed.
        const QJsonObject body = request.jsonObject();
        const int id = body.value(QStringLiteral("id")).toInt();
        const int platform = body.value(QStringLiteral("payPlatformType")).toInt();
        if (!knownOffer(id))
            return StandinReply::failure(400, text(request, "The product does not exist", "商品不存在"));
        if (platform != 2 && platform != 3)
            return StandinReply::failure(400, text(request, "Unsupported payment method", "不支持的支付方式"));
        StandinPayments::Order order;
        QList<int> pushes;
        {
            // Taking the number, storing the order and claiming the scripted pushes happen under
            // one lock. Two requests at once thus get different numbers, and the pushes go to just
            // one of them.
            QMutexLocker lock(&state->mutex);
            order.id = id;
            order.payPlatformType = platform;
            // The running number is padded to six digits: the first order, for id 22, becomes
            // ORD22000001. The number alone keeps order names apart, since it rises with each
            // order whatever the product.
            order.orderStr = QStringLiteral("ORD%1%2").arg(id).arg(state->nextOrder++, 6, 10, QLatin1Char('0'));
            order.checkoutUrl = origin(request) + QStringLiteral("/pay/checkout?order=") + order.orderStr;
            order.chinese = StandinRoute::chinese(request);
            state->orders.append(order);
            // Hands over the scripted list and leaves an empty one behind, so a later order does
            // not repeat these pushes.
            pushes.swap(state->pushesAfterNextOrder);
        }
        // Drawing and pushing use only local copies, so they run after the lock is released and do
        // not hold up other requests.
        const QByteArray png = StandinPayments::qrPng(order.checkoutUrl);
        // Sent in the scripted order and before this handler returns its reply, so a client must
        // cope with a push for an order it has not yet been told about.
        for (int resultType : pushes)
            StandinPayments::pushPay(*serverPtr, resultType);
        return StandinReply::json(QJsonObject { { QStringLiteral("base64Image"), QString::fromLatin1(png.toBase64()) },
                                                { QStringLiteral("orderStr"), order.orderStr },
                                                { QStringLiteral("checkoutUrl"), order.checkoutUrl } });
    });
    // The phone's side: opening an order's address pays it.
    server.route(QStringLiteral("/pay/checkout"), [state, serverPtr](const StandinRequest &request) {
        // Without an order parameter this is empty, which matches no order and ends in the 404
        // below.
        const QString orderStr = request.query.queryItemValue(QStringLiteral("order"));
        StandinPayments::Order paid;
        bool known = false;
        bool paidNow = false;
        {
            // Checking and setting the paid mark under one lock lets just one of several
            // simultaneous openings count as the payment.
            QMutexLocker lock(&state->mutex);
            for (StandinPayments::Order &order : state->orders) {
                if (order.orderStr != orderStr)
                    continue;
                known = true;
                // Must be read before the mark is set on the next line, or no opening would ever
                // count as the first.
                paidNow = !order.paid;
                order.paid = true;
                // Copied because the list may change once the lock is gone. The copy also brings
                // the language of the request that created the order, which the user record below
                // is written in, whatever the phone's language.
                paid = order;
            }
        }
        if (!known) {
            // A client that is waiting hears of the failure through the push channel, while the
            // 404 goes to whoever opened the address.
            StandinPayments::pushPay(*serverPtr, -1);
            return StandinReply::raw("unknown order\n", 404);
        }
        // An order pays once; opening its address again only reports it paid.
        if (paidNow) {
            // The first opening runs in a fixed order: push 0, credit the profile, push 1, then
            // the user record. Crediting before push 1 means a client that asks for its account on
            // hearing "paid" already finds the new balance or membership.
            StandinPayments::pushPay(*serverPtr, 0);
            const Benefit benefit = benefitOf(paid.id);
            StandinProfile &profile = serverPtr->profile();
            if (benefit.group)
                profile.extendPackage(benefit.group->packageType, QString::fromUtf8(benefit.group->name),
                                      QString::fromUtf8(benefit.group->nameZh), benefit.days);
            if (benefit.points > 0)
                profile.addPoints(benefit.points);
        }
        // Sent on repeated openings as well, so a client that missed the first push can still
        // learn of the payment without a second credit.
        StandinPayments::pushPay(*serverPtr, 1);
        // The user record follows, as the service sends it after every change of the account.
        if (paidNow)
            serverPtr->push(QString::fromLatin1(kPushEndpoint),
                            StandinWsReply::userInfo(serverPtr->profile().pushRecord(paid.chinese)));
        return StandinReply::raw((paidNow ? "paid " : "already paid ") + orderStr.toUtf8() + "\n");
    });
}
