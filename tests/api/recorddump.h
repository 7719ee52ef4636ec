/*
 * Turns records and signal arguments into text, so that signals with many different argument types
 * can be compared as strings. call() formats a whole emission: it passes each argument to an arg()
 * overload, which prints simple values directly and hands records to dump() and lists to
 * dumpList(). The dump() functions name their fields through the Fields builder. The catalogue's
 * expected texts and the recorder's actual ones both come from here, so a change of format alters
 * both sides alike.
 */
#pragma once

#include "strc_chatbotinfo.h"
#include "strc_chathistory.h"
#include "strc_chatrecord.h"
#include "strc_globalinfo.h"
#include "strc_myvoice.h"
#include "strc_orederinfo.h"
#include "strc_packpageinfo.h"
#include "strc_pageinfo.h"
#include "strc_pointinfo.h"
#include "strc_soundfilter.h"
#include "strc_soundlib.h"
#include "strc_transhistory.h"
#include "strc_usertask.h"
#include "stru_userinfo.h"
#include "struc_teaminfo.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// Every field of a record as "name=value" lines, so that a failed QCOMPARE
// shows which field differs.
namespace RecordDump {

// Declared first so that dumpList finds every overload.
inline QString dump(const strc_PageInfo &r);
inline QString dump(const stru_UserInfo &r);
inline QString dump(const struc_teamInfo &r);
inline QString dump(const strc_ChatbotInfo &r);
inline QString dump(const strc_ChatHistory &r);
inline QString dump(const strc_chatRecord &r);
inline QString dump(const strc_SoundFilter &r);
inline QString dump(const strc_SoundLib &r);
inline QString dump(const strc_MyVoice &r);
inline QString dump(const strc_transHistory &r);
inline QString dump(const strc_userTask &r);
inline QString dump(const strc_pointInfo &r);
inline QString dump(const strc_packDesc &r);
inline QString dump(const strc_packpageInfo &r);
inline QString dump(const strc_globalInfo &r);
inline QString dump(const strc_orederInfo &r);
inline QString dump(const QString &s);

// Puts each item in braces, so a list of the texts a and b gives [{"a"},{"b"}] and an empty list
// gives []. Ordinary name lookup in a template sees just what is declared above it, so a new
// record type used in lists needs its dump() declared before this point.
template <typename T>
QString dumpList(const T &list)
{
    QStringList parts;
    for (const auto &item : list)
        parts << QLatin1Char('{') + dump(item) + QLatin1Char('}');
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Collects name=value pairs; each call returns the object itself, so calls can be chained, and
// str() joins the pairs with semicolons. A page of 1 entry at size 20 becomes
// total=1;size=20;pages=1;current=1.
class Fields
{
public:
    template <typename T>
    Fields &operator()(const char *name, const T &value)
    {
        // Both texts go into a single arg call, which fills the markers in one pass. A value that
        // itself contains %1 or %2 is therefore left as it is.
        m_lines << QStringLiteral("%1=%2").arg(QLatin1String(name), text(value));
        return *this;
    }
    QString str() const { return m_lines.join(QLatin1Char(';')); }

private:
    static QString text(const QString &v) { return QLatin1Char('"') + v + QLatin1Char('"'); }
    // Without this overload a bool would be promoted to int and print as 1 or 0.
    static QString text(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
    static QString text(int v) { return QString::number(v); }
    static QString text(qint64 v) { return QString::number(v); }
    // 17 significant digits are enough to tell any two different doubles apart, where the default
    // of 6 would hide small differences. The price is longer text: 0.1 prints as
    // 0.10000000000000001.
    static QString text(double v) { return QString::number(v, 'g', 17); }
    QStringList m_lines;
};

// Only the fields listed in a dump are compared, so a field added to a record must be added to its
// dump as well. Fields that the catalogue does not set are compared too, with their default
// values.
inline QString dump(const strc_PageInfo &r)
{
    return Fields()("total", r.total)("size", r.size)("pages", r.pages)("current", r.current).str();
}
inline QString dump(const stru_UserInfo &r)
{
    return Fields()("userId", r.userId)("mobileNumber", r.mobileNumber)("username", r.username)(
               "packageName", r.packageName)("expireTime", r.expireTime)("balance", r.balance)
        .str();
}
inline QString dump(const struc_teamInfo &r)
{
    return Fields()("userName", r.userName)("statusName", r.statusName)("cost", r.cost)("initTime", r.initTime)(
               "status", r.status)("userId", r.userId)
        .str();
}
inline QString dump(const strc_ChatbotInfo &r)
{
    return Fields()("typeName", r.typeName)("type", r.type)("name", r.name)("description", r.description)("id", r.id)(
               "initialMessage", r.initialMessage)("isRecommend", r.isRecommend)
        .str();
}
inline QString dump(const strc_ChatHistory &r)
{
    return Fields()("id", r.id)("chatType", r.chatType)("conversationId", r.conversationId)("content", r.content)(
               "updateTime", r.updateTime)("receiverId", r.receiverId)("senderId", r.senderId)("synopsis", r.synopsis)(
               "templateName", r.templateName)("chatName", r.chatName)
        .str();
}
inline QString dump(const strc_chatRecord &r)
{
    return Fields()("role", r.role)("content", r.content).str();
}
inline QString dump(const strc_SoundFilter &r)
{
    return Fields()("isLabel", r.isLabel)("value", r.value)("id", r.id).str();
}
inline QString dump(const strc_SoundLib &r)
{
    return Fields()("description", r.description)("gender", r.gender)("label", r.label)("language", r.language)(
               "voiceStatus", r.voiceStatus)("voiceStatusDesc", r.voiceStatusDesc)("source", r.source)(
               "voiceLibId", r.voiceLibId)("clonedByCount", r.clonedByCount)("voiceName", r.voiceName)
        .str();
}
inline QString dump(const strc_MyVoice &r)
{
    return Fields()("description", r.description)("voiceId", r.voiceId)("voiceName", r.voiceName)(
               "voiceType", r.voiceType)("gender", r.gender)("language", r.language)
        .str();
}
inline QString dump(const strc_transHistory &r)
{
    return Fields()("id", r.id)("conversationId", r.conversationId)("transName", r.transName)("transTypeName",
                                                                                              r.transTypeName)
        .str();
}
inline QString dump(const strc_userTask &r)
{
    return Fields()("awardPoint", r.awardPoint)("imgUrl", r.imgUrl)("taskId", r.taskId)("taskName", r.taskName)(
               "taskDescription", r.taskDescription)("taskStatus", r.taskStatus)("taskStatusName", r.taskStatusName)(
               "taskType", r.taskType)("userId", r.userId)
        .str();
}
inline QString dump(const strc_pointInfo &r)
{
    return Fields()("id", r.id)("amount", r.amount)("balance", r.balance)("doubleFlag", r.doubleFlag)(
               "historyAmount", r.historyAmount)("isTrial", r.isTrial)("name", r.name)("packageType", r.packageType)(
               "sendBalance", r.sendBalance)("billType", r.billType)
        .str();
}
inline QString dump(const strc_packDesc &r)
{
    return Fields()("icon", r.icon)("message", r.message)("extra", r.extra).str();
}
// The nested list is already text when it reaches Fields, so it is quoted like a string: an empty
// one prints as descriptionList="[]".
inline QString dump(const strc_packpageInfo &r)
{
    return Fields()("id", r.id)("amount", r.amount)("historyAmount", r.historyAmount)("isTrial", r.isTrial)(
               "name", r.name)("packageType", r.packageType)("priceInterval", r.priceInterval)(
               "priceIntervalName", r.priceIntervalName)("discount", r.discount)("billType", r.billType)(
               "count1", r.count1)("count2", r.count2)("count3", r.count3)("descriptionList",
                                                                           dumpList(r.descriptionList))
        .str();
}
inline QString dump(const strc_globalInfo &r)
{
    return Fields()("newestFileUrl", r.newestFileUrl)("forceUpdate", r.forceUpdate)("appWinVersion", r.appWinVersion)(
               "updateInfo", r.updateInfo)("websiteDownloadUrl", r.websiteDownloadUrl)(
               "assistWechatUrl", r.assistWechatUrl)("inviteActivityUrl", r.inviteActivityUrl)("helpDocUrl",
                                                                                               r.helpDocUrl)
        .str();
}
inline QString dump(const strc_orederInfo &r)
{
    return Fields()("id", r.id)("payPlatformType", r.payPlatformType)("base64Image", r.base64Image)(
               "orderStr", r.orderStr)("checkoutUrl", r.checkoutUrl)("kind", r.kind)("pageType", r.pageType)
        .str();
}
inline QString dump(const QString &s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}
// Entries come out in key order, whatever order they were inserted in. The key goes in first and
// has no percent sign, so the second arg can only fill the marker meant for the value.
inline QString dump(const QMap<int, QString> &map)
{
    QStringList parts;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        parts << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    return parts.join(QLatin1Char(','));
}

// Signal arguments, one text each.
inline QString arg(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}
inline QString arg(int v)
{
    return QString::number(v);
}
inline QString arg(const QString &v)
{
    return dump(v);
}
inline QString arg(const QMap<int, QString> &v)
{
    return QLatin1Char('{') + dump(v) + QLatin1Char('}');
}
// This overload and the QList one below are more specialised than the general template after them,
// so the compiler prefers them for containers. Both are needed because QVector and QList are
// treated as separate types here.
template <typename T>
QString arg(const QVector<T> &v)
{
    return dumpList(v);
}
template <typename T>
QString arg(const QList<T> &v)
{
    return dumpList(v);
}
// Takes whatever the overloads above do not match exactly, and needs a dump() for it. A bare
// string literal would land here too and print as {"text"} instead of "text", so signal texts must
// be passed as QString.
template <typename T>
QString arg(const T &record)
{
    return QLatin1Char('{') + dump(record) + QLatin1Char('}');
}
template <typename... Args>
QString call(const char *signal, const Args &...args)
{
    // The braces make the arguments evaluate from left to right and keep their order. With false
    // and an empty list the result is sig_fee_infoList(false,[]); a signal without arguments gives
    // its name and ().
    const QStringList parts { arg(args)... };
    return QLatin1String(signal) + QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace RecordDump
