// The account push client's receive path: user records, payment states,
// summary progress and the statuses that sign the user out.

#include "cwebfunction.h"
#include "systemconfig.h"
#include "wsharness.h"

using namespace FuzzSupport;

namespace {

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
    require(inUse <= 1, "at most one package in use");
    require(r.userPackageVOList.isEmpty() || (r.inUseIndex >= 0 && r.inUseIndex < r.userPackageVOList.size()),
            "the package in use is one of the list");
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const WsHarness::Input input = WsHarness::read(data, size);
    WsHarness::Exposed<CWebFunction> client;
    std::size_t sum = 0;
    QObject::connect(&client, &CWebFunction::sig_userInfo, [&](const strc_userNotify &r) { sum += touchRecord(r); });
    QObject::connect(&client, &CWebFunction::sig_payStauts, [&](int status) { sum += touch(status); });
    QObject::connect(&client, &CWebFunction::sig_summaryStatusChange, [&](int status) { sum += touch(status); });
    QObject::connect(&client, &CWebFunction::sig_sendSummaryText, [&](const QString &text) { sum += touch(text); });
    QObject::connect(&client, &CWebFunction::sig_wsStaus, [&](int status, const QString &msg) { sum += touchAll(status, msg); });
    QObject::connect(&client, &CWebFunction::showMessage, [&](const QString &msg) {
        require(!msg.isEmpty(), "a failure shows a text");
        sum += touch(msg);
    });
    QObject::connect(&client, &CWebFunction::ShowRechargePointsWindow, [&](const QString &msg) { sum += touch(msg); });

    client.setConnectedFlag(input.flags & WsHarness::kConnected);
    for (const QString &message : input.messages)
        client.WebsocketMessageReceived(message);
    // The copy every page reads.
    sum += touchRecord(SystemConfig::instance()->getUserNotify());
    keep(sum);
    checkWarnings();
    return 0;
}
