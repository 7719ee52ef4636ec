/*
 * Keeps the account channel and turns what the service pushes into signals. init() connects the
 * signals that start() and startGptSummary() emit to the slots doing the work, so it comes first.
 * Messages are sorted by code, and successful ones go on to handleResult, which sorts them by
 * status. m_wanted ties the rest together: opening sets it, while a deliberate stop, a login
 * verdict or used-up points clear it, so that a connection ending afterwards is not reported as
 * lost.
 */
#include "cwebfunction.h"

#include "systemconfig.h"
#include "wsservermessage.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace {

// Epoch milliseconds as the service sends them, truncated toward zero; 0 for
// what is not a number or does not fit.
qint64 truncatedTime(const QJsonValue &value)
{
    const double number = std::trunc(value.toDouble());
    // The upper bound is exclusive: -min() is exact as a double, max() is not.
    constexpr double kLimit = -double(std::numeric_limits<qint64>::min());
    // Casting a double outside the range of qint64 is undefined, so the check comes before the
    // cast: -2^63 still passes, while 2^63 gives 0.
    if (!std::isfinite(number) || number < -kLimit || number >= kLimit)
        return 0;
    return qint64(number);
}

// A task state: texts stay, numbers become their decimal text, booleans
// "true" and "false".
QString stateText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return value.toVariant().toString();
    // Null, arrays and objects give an empty text.
    default:
        return QString();
    }
}

// Fields that are missing or of another type become false, 0 or empty. inUse is not read here;
// readUserNotify works it out by comparing with the package in use.
userPackageVO readPackage(const QJsonObject &element)
{
    userPackageVO package;
    package.json_pack = element.value(QLatin1String("json_pack")).toBool();
    package.expireTime = truncatedTime(element.value(QLatin1String("expireTime")));
    package.isTrial = element.value(QLatin1String("isTrial")).toBool();
    package.packageName = element.value(QLatin1String("packageName")).toString();
    package.packageType = element.value(QLatin1String("packageType")).toInt();
    package.resetTime = truncatedTime(element.value(QLatin1String("resetTime")));
    package.startTime = truncatedTime(element.value(QLatin1String("startTime")));
    package.userPackageId = element.value(QLatin1String("userPackageId")).toInt();
    return package;
}

} // namespace

CWebFunction::CWebFunction(QObject *parent)
    : WebSocketClient(false, parent)
{
    // Queued signals copy their arguments by registered type, so without this sig_userInfo could
    // not carry its record to another thread.
    qRegisterMetaType<userPackageVO>("userPackageVO");
    qRegisterMetaType<QList<userPackageVO>>("QList<userPackageVO>");
    qRegisterMetaType<strc_userNotify>("strc_userNotify");
}

CWebFunction::~CWebFunction()
{
    // Clears m_wanted on a running worker before the shutdown, so that the closing link is not
    // reported as lost.
    stop();
    shutdownWorker();
}

void CWebFunction::init()
{
    initFrame();
    QObject::connect(this, &CWebFunction::connect, this, &CWebFunction::ConnectInternal);
    QObject::connect(this, &CWebFunction::sig_startGptSummary, this, &CWebFunction::slot_startGptSummary);
}

void CWebFunction::start(const QString &token)
{
    startWorker();
    emit connect(token);
}

void CWebFunction::stop()
{
    if (!isRunning())
        return;
    // Ending on purpose is no lost connection.
    m_wanted = false;
    stopWorker();
}

void CWebFunction::startGptSummary(const QString &conversationId)
{
    emit sig_startGptSummary(conversationId);
}

void CWebFunction::ConnectInternal(const QString &token)
{
    // Set before the socket opens, so that a failure to open is reported like a later loss.
    m_wanted = true;
    openSocket(QLatin1String(kPath), token);
}

void CWebFunction::WebsocketConnected()
{
    // Sent directly because heartbeat() sends nothing until the connected flag is set, which
    // happens further down.
    sendHeartbeat();
    send(WsMessageType::Start);
    startHeartbeat();
    setConnectedFlag(true);
    emit connected();
}

void CWebFunction::heartbeat()
{
    if (isConnectedState())
        sendHeartbeat();
}

void CWebFunction::slot_startGptSummary(const QString &conversationId)
{
    send(WsMessageType::GptSummary, QJsonObject { { QStringLiteral("conversationId"), conversationId } });
}

void CWebFunction::DisconnectInternal()
{
    stopHeartbeat();
    // Has to go out while the socket is still open.
    send(WsMessageType::Finish);
    closeSocket();
}

void CWebFunction::WebsocketDisconnected()
{
    stopHeartbeat();
    setConnectedFlag(false);
    emit disconnected();
    quitWorker();
    // Comes after disconnected(), so that signal is emitted before any report of the loss. Nothing
    // is reported when stop() or a verdict has already cleared m_wanted.
    reportLostConnection();
}

void CWebFunction::WebsocketError(QAbstractSocket::SocketError)
{
    // Any socket error counts as a loss, whatever its kind.
    reportLostConnection();
}

// The exchange reads and clears m_wanted in one step: after an error the first call finds true and
// emits, and the call from the disconnection finds false and stays silent. Opening a connection
// again arms it anew.
void CWebFunction::reportLostConnection()
{
    // An error and the disconnection that goes with it report once.
    if (m_wanted.exchange(false))
        emit sig_wsStaus(WsLoginInvalid, tr("connect fail"));
}

void CWebFunction::WebsocketMessageReceived(const QString &message)
{
    const WsServerMessage received = WsServerMessage::parse(message);
    switch (received.code()) {
    case WsSuccess:
        handleResult(received);
        break;
    case WsLoginInvalid:
    case WsSignedInElsewhere:
        // The disconnection that follows the verdict reports nothing more.
        m_wanted = false;
        // Both verdicts go out under the one code WsSignedInElsewhere; WsLoginInvalid is what
        // reportLostConnection emits.
        emit sig_wsStaus(WsSignedInElsewhere, received.msg());
        break;
    case WsPointsUsedUp:
        // Cleared even when there is no text to show, so a disconnection after this does not
        // report a lost connection.
        m_wanted = false;
        if (!received.msg().isEmpty())
            emit ShowRechargePointsWindow(received.msg());
        break;
    // Other failures leave m_wanted set: the channel goes on, and losing it is still reported.
    default:
        if (!received.msg().isEmpty())
            emit showMessage(received.msg());
        break;
    }
}

void CWebFunction::handleResult(const WsServerMessage &message)
{
    // A summary or user record without its result object says nothing; a
    // record of empty values must not replace the stored one.
    const bool carriesResult
        = message.status() != WsDataStatus::GptSummary && message.status() != WsDataStatus::UserInfo;
    if (!carriesResult && !message.hasResult())
        return;
    switch (message.status()) {
    case WsDataStatus::GptSummary: {
        // A missing summaryStatus reads as 0. The status is announced each time, the text only
        // with status 2 and after the status.
        const int status = message.result().value(QLatin1String("summaryStatus")).toInt();
        emit sig_summaryStatusChange(status);
        if (status == 2)
            emit sig_sendSummaryText(message.resultText("summary"));
        break;
    }
    case WsDataStatus::Pay:
        // Payment states sit directly in the data object, which is why they pass the check above
        // without a result.
        emit sig_payStauts(message.data().value(QLatin1String("resultType")).toInt());
        break;
    case WsDataStatus::UserInfo: {
        const strc_userNotify record = readUserNotify(message.result());
        // Stored before the signal, so that a receiver that looks the record up in SystemConfig
        // finds the new one.
        SystemConfig::instance()->setUserNotify(record);
        emit sig_userInfo(record);
        break;
    }
    default:
        // START and HEARTBEAT only show that the channel is alive.
        break;
    }
}

// Needs no connection or object state: it builds the record from the JSON alone, and absent fields
// become 0 or empty.
strc_userNotify CWebFunction::readUserNotify(const QJsonObject &result)
{
    strc_userNotify record;
    record.balance = result.value(QLatin1String("balance")).toDouble();
    record.username = result.value(QLatin1String("username")).toString();
    record.balanceTotal = result.value(QLatin1String("balanceTotal")).toDouble();
    record.resetDay = result.value(QLatin1String("resetDay")).toInt();
    record.userId = result.value(QLatin1String("userId")).toInt();
    const QJsonObject tasks = result.value(QLatin1String("taskStatus")).toObject();
    // The JSON keys are texts, the record's are numbers: "3" becomes 3, and a key that is no
    // number becomes 0.
    for (auto it = tasks.begin(); it != tasks.end(); ++it)
        record.taskStatus.insert(it.key().toInt(), stateText(it.value()));

    const QJsonObject inUse = result.value(QLatin1String("userPackageVO")).toObject();
    // Type and id together identify the package in use; an equal id under another type is no
    // match.
    const int inUseType = inUse.value(QLatin1String("packageType")).toInt();
    const int inUseId = inUse.value(QLatin1String("userPackageId")).toInt();
    const QJsonArray packages = result.value(QLatin1String("userPackageVOList")).toArray();
    for (int i = 0; i < packages.size(); ++i) {
        // An element that is no object still adds a package of default values. Skipping it would
        // shift the list against i, and inUseIndex would point at the wrong entry.
        userPackageVO package = readPackage(packages.at(i).toObject());
        package.inUse = package.packageType == inUseType && package.userPackageId == inUseId;
        // With matches at 1 and 3, the second match clears the flag of entry 1 and moves
        // inUseIndex to 3, so at most one package stays marked.
        if (package.inUse) {
            // When several match, the last one is the package in use.
            for (userPackageVO &earlier : record.userPackageVOList)
                earlier.inUse = false;
            record.inUseIndex = i;
        }
        record.userPackageVOList.append(package);
    }
    return record;
}
