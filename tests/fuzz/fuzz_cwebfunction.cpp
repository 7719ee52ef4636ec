// The account push client's receive path: user records, payment states,
// summary progress and the statuses that sign the user out.

#include "cwebfunction.h"
#include "systemconfig.h"
#include "wsharness.h"

using namespace FuzzSupport;
using namespace WsHarness;

namespace {

// Connects the signals of a CWebFunction to one running sum while run() drives the client with the
// input. The user record is read in two places, as sig_userInfo delivers it and as SystemConfig
// holds it. Both go through touchRecord(), which reads the fields and aborts the run when the
// package list and its in-use marks break their rules.
std::size_t touchRecord(const strc_userNotify &r)
{
    std::size_t sum = touchAll(r.balance, r.balanceTotal, r.resetDay, r.userId, r.inUseIndex, r.username);
    for (auto it = r.taskStatus.cbegin(); it != r.taskStatus.cend(); ++it)
        sum += touchAll(it.key(), it.value());
    int inUse = 0;
    for (const userPackageVO &p : r.userPackageVOList) {
        sum += touchAll(p.json_pack, p.expireTime, p.isTrial, p.packageName, p.packageType, p.resetTime, p.startTime,
                        p.userPackageId, p.inUse);
        inUse += p.inUse ? 1 : 0;
    }
    // This is an upper bound only: a list in which no package is marked passes too.
    require(inUse <= 1, "at most one package in use");
    // An empty list asks nothing of the index; with two packages, only 0 and 1 pass.
    require(r.userPackageVOList.isEmpty() || (r.inUseIndex >= 0 && r.inUseIndex < r.userPackageVOList.size()),
            "the package in use is one of the list");
    return sum;
}

} // namespace

VORNELLE_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The second callback leaves its client unused, because the record it reads belongs to the
    // SystemConfig singleton. It therefore does not depend on sig_userInfo having fired for this
    // input.
    return run<CWebFunction>(
        data, size,
        [](CWebFunction &client, uint8_t, std::size_t &sum) {
            QObject::connect(&client, &CWebFunction::sig_userInfo,
                             [&sum](const strc_userNotify &r) { sum += touchRecord(r); });
            QObject::connect(&client, &CWebFunction::sig_payStauts, [&sum](int status) { sum += touch(status); });
            QObject::connect(&client, &CWebFunction::sig_summaryStatusChange,
                             [&sum](int status) { sum += touch(status); });
            QObject::connect(&client, &CWebFunction::sig_sendSummaryText,
                             [&sum](const QString &text) { sum += touch(text); });
            QObject::connect(&client, &CWebFunction::sig_wsStaus,
                             [&sum](int status, const QString &msg) { sum += touchAll(status, msg); });
            QObject::connect(&client, &CWebFunction::showMessage,
                             [&sum](const QString &msg) { sum += failureText(msg); });
            QObject::connect(&client, &CWebFunction::ShowRechargePointsWindow,
                             [&sum](const QString &msg) { sum += touch(msg); });
        },
        // The copy every page reads.
        [](CWebFunction &, std::size_t &sum) { sum += touchRecord(SystemConfig::instance()->getUserNotify()); });
}
