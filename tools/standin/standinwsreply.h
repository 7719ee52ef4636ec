#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// Builds the service's WebSocket messages: {"code", "msg", "data"}, where
// "data" holds "status" and, for results, "result".
class StandinWsReply
{
public:
    // {"code":0,"data":{"result":result,"status":status},"msg":"success"}
    static QByteArray result(const QString &status, const QJsonObject &result = QJsonObject());
    // {"code":0,"data":data,"msg":"success"}; data should carry "status".
    static QByteArray data(const QJsonObject &data);
    // {"code":code,"data":null,"msg":msg}
    static QByteArray failure(int code, const QString &msg);

    // The account channel's pushes.
    static QByteArray pay(int resultType);
    static QByteArray summary(int summaryStatus, const QString &summary);
    static QByteArray userInfo(const QJsonObject &user);

    // The client's message, or an empty object when it is not JSON.
    static QJsonObject parse(const QByteArray &payload);
};
