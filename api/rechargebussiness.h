#pragma once

#include "businessclass.h"
#include "servicereply.h"
#include "strc_orederinfo.h"
#include "strc_rechargeinfo.h"

#include <QByteArray>
#include <QString>

// Payment orders: asks the service for a checkout order and its QR code on
// "RechargeBusinessThread". Every recharge page hears every reply; the order
// echoes the request's kind and pageType so that only the page that asked
// takes it.
class reChargeBussiness : public BusinessClass
{
    Q_OBJECT

public:
    static reChargeBussiness *instance();

    // Returns at once with the sequence number given to the request (its
    // reply carries it); the request runs on the worker thread.
    int createRechargeUrl(strc_rechargeInfo recharge_info);

    // What a reply means for the page that asked: the outcome of sigChargeCode.
    struct Outcome
    {
        bool ret = false;
        strc_orederInfo order;
        QString str;
    };
    static Outcome checkoutOutcome(const ServiceReply &reply, const strc_rechargeInfo &request);

signals:
    // ret true: the filled order and an empty str; false: a default order and the failure text.
    void sigChargeCode(bool ret, strc_orederInfo order_info, QString str);

protected:
    Q_INVOKABLE void _createRechargeUrl(strc_rechargeInfo recharge_info);

private:
    reChargeBussiness();
    void onCheckoutReplay(const QByteArray &body, const strc_rechargeInfo &request);
};
