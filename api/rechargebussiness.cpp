/*
 * Sends checkout requests from a worker thread and reports each outcome through sigChargeCode.
 * createRechargeUrl numbers the request and queues it; _createRechargeUrl posts it, and the
 * request travels along in the reply handlers so that the order can be matched to it. An answered
 * request passes through checkoutOutcome, while a failed or timed-out one is reported directly.
 */
#include "rechargebussiness.h"

#include "servicerequest.h"

#include <QJsonObject>

#include <atomic>

namespace {

// Shown as written in both languages.
const char *const kTimeoutText = "get getRechargePointInfo";
const char *const kFailureText = "get getRechargePointInfo error";

} // namespace

reChargeBussiness::reChargeBussiness()
    : BusinessClass(QStringLiteral("RechargeBusinessThread"))
{
}

reChargeBussiness *reChargeBussiness::instance()
{
    // Created on the first call, with initialization that is safe across threads, and not deleted
    // here. The types are registered before the object exists because a queued call has to copy
    // its arguments by their registered type.
    static reChargeBussiness *const orders = [] {
        qRegisterMetaType<strc_rechargeInfo>("strc_rechargeInfo");
        qRegisterMetaType<strc_orederInfo>("strc_orederInfo");
        return new reChargeBussiness;
    }();
    return orders;
}

int reChargeBussiness::createRechargeUrl(strc_rechargeInfo recharge_info)
{
    // Atomic, so callers on different threads get different numbers; the first is 1.
    static std::atomic<int> lastSequence { 0 };
    recharge_info.sequence = ++lastSequence;
    // The method is found by its name at run time, so renaming it or dropping Q_INVOKABLE would
    // still compile but the call would fail. The number must be set before this line, as the
    // queued call takes a copy.
    QMetaObject::invokeMethod(this, "_createRechargeUrl", Qt::QueuedConnection,
                              Q_ARG(strc_rechargeInfo, recharge_info));
    return recharge_info.sequence;
}

void reChargeBussiness::_createRechargeUrl(strc_rechargeInfo recharge_info)
{
    // kind and pageType stay here: the reply handler copies them into the order.
    const QJsonObject body { { QStringLiteral("id"), recharge_info.id },
                             { QStringLiteral("payPlatformType"), recharge_info.payPlatformType },
                             { QStringLiteral("payReturnShowType"), recharge_info.payReturnShowType } };
    ServiceRequest::post(
        "createRechargeUrl", QStringLiteral("pay/create-checkout-session"), &body,
        [this, recharge_info](const QByteArray &reply) { onCheckoutReplay(reply, recharge_info); },
        [this, recharge_info](bool timedOut) {
            // The sequence is the one field filled on failure, which still lets the caller match
            // the signal to its request.
            strc_orederInfo order;
            order.sequence = recharge_info.sequence;
            emit sigChargeCode(false, order, QString::fromLatin1(timedOut ? kTimeoutText : kFailureText));
        });
}

reChargeBussiness::Outcome reChargeBussiness::checkoutOutcome(const ServiceReply &reply,
                                                              const strc_rechargeInfo &request)
{
    Outcome outcome;
    outcome.order.sequence = request.sequence;
    // Tested before isSuccess() so that a body that is not JSON gets the fixed text; a refusal in
    // valid JSON shows the service's own message instead.
    if (!reply.isJson()) {
        outcome.str = QString::fromLatin1(kFailureText);
        return outcome;
    }
    if (!reply.isSuccess()) {
        outcome.str = reply.msg();
        return outcome;
    }
    const JsonView data = reply.data();
    outcome.ret = true;
    // These four come from the request and the three texts below from the reply. A missing text
    // stays empty and does not turn the outcome into a failure.
    outcome.order.id = request.id;
    outcome.order.payPlatformType = request.payPlatformType;
    outcome.order.kind = request.kind;
    outcome.order.pageType = request.pageType;
    outcome.order.base64Image = data["base64Image"].toText();
    outcome.order.checkoutUrl = data["checkoutUrl"].toText();
    outcome.order.orderStr = data["orderStr"].toText();
    return outcome;
}

void reChargeBussiness::onCheckoutReplay(const QByteArray &body, const strc_rechargeInfo &request)
{
    const Outcome outcome = checkoutOutcome(ServiceReply::parse(body), request);
    emit sigChargeCode(outcome.ret, outcome.order, outcome.str);
}
