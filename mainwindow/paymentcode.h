#pragma once

#include <QString>

class QLabel;
class QWidget;

// What every recharge page does the same way with a payment QR code: ask the
// service for one and show the picture of the reply.
class PaymentCode
{
public:
    // Asks for a code for the offer and restarts the renewal count with the
    // page's refresh index. Returns the request's sequence number.
    static int request(int offerId, bool alipay, int kind, int pageType, int refreshIndex);

    // Codes are asked for only while the page's dialog is on screen: a hidden
    // dialog's pages would create orders nobody sees.
    static bool pageShown(const QWidget *page);

    // Decodes the base64 picture and shows it scaled to the label; a text that
    // is no picture leaves the label as it was.
    static bool show(QLabel *label, const QString &base64Image);
};
