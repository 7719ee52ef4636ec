#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class StandinServer;

// What the payment routes know, for tests: the orders they created and the
// PAY pushes that follow an order.
namespace StandinPayments {

struct Order
{
    int id = 0;
    int payPlatformType = 0;
    QString orderStr;
    QString checkoutUrl; // what the order's QR code encodes
    bool chinese = false; // the language it was ordered in
    bool paid = false;
};

// Every order created so far, oldest first.
QList<Order> orders(const StandinServer &server);
// The push channel sends these resultTypes right after the next order.
void pushAfterNextOrder(StandinServer &server, const QList<int> &resultTypes);
// A PAY push to every open push connection now.
void pushPay(StandinServer &server, int resultType);
// A QR code of content as a PNG picture.
QByteArray qrPng(const QString &content);

} // namespace StandinPayments
