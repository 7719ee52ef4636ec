#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// The answer to one HTTP request.
struct StandinReply
{
    int status = 200;
    QByteArray body; // usually a JSON envelope {"code","msg","data"}
    QByteArray contentType = "application/json;charset=UTF-8";
    int delayMs = 0; // hold the answer this long without blocking other requests
    // How the body is framed on the wire: with its Content-Length, chunked
    // without a length, or announced longer than it is and cut off by closing
    // the connection.
    enum Framing { WithLength, Chunked, Truncated };
    Framing framing = WithLength;

    // {"code": code, "data": data, "msg": msg}; an empty msg of a 200 reads "success".
    static StandinReply json(const QJsonValue &data, int code = 200, const QString &msg = QString());
    // {"code": code, "data": null, "msg": msg}, HTTP 200.
    static StandinReply failure(int code, const QString &msg);
    static StandinReply raw(const QByteArray &body, int status = 200, const QByteArray &type = "text/plain");

    StandinReply &delayed(int ms)
    {
        delayMs = ms;
        return *this;
    }
    StandinReply &framed(Framing how)
    {
        framing = how;
        return *this;
    }
};
