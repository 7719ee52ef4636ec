#pragma once

#include "strc_pageinfo.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// One request of the API layer's catalogue: how a page starts it, what goes
// on the wire, and what reaches the pages for each kind of answer. An empty
// outcome means that no signal is emitted.
struct Row
{
    QString name;
    std::function<void()> start;
    QString path; // after "/api/"
    QByteArray body; // exactly as sent; empty: no body
    QString thread; // where the request runs and its signal is emitted
    QByteArray reply;
    QString success;
    QString refused; // for kRefused
    QString unreadable; // for kUnreadable
    QString timedOut;
    QString failed; // an HTTP error status
};

// Every request of the catalogue, with a scripted answer and its outcomes.
QList<Row> catalogue();

extern const QString kMain;
extern const QString kHttpThread;
extern const QString kRechargeThread;
extern const QByteArray kRefused; // {"code":500,"msg":"Server busy"}
extern const QByteArray kUnreadable; // not JSON

QString common(int type, bool ok, const QString &msg);
strc_PageInfo pageInfo(int total, int size, int pages, int current);
