#include "servicerecordreader.h"

#include "jsonfield.h"

#include <QJsonArray>

namespace {

// Keys are Latin-1 literals; QLatin1String avoids building a QString per lookup.
inline QJsonValue at(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key));
}

int intAt(const QJsonObject &o, const char *key) { return JsonField::toInt(at(o, key)); }
double doubleAt(const QJsonObject &o, const char *key) { return JsonField::toDouble(at(o, key)); }
bool boolAt(const QJsonObject &o, const char *key) { return JsonField::toBool(at(o, key)); }
QString textAt(const QJsonObject &o, const char *key) { return JsonField::toText(at(o, key)); }

} // namespace

stru_UserInfo ServiceRecordReader::userInfo(const QJsonObject &data)
{
    const QJsonObject package = at(data, "userPackageVO").toObject();
    stru_UserInfo user;
    user.userId = intAt(data, "userId");
    user.mobileNumber = textAt(data, "mobileNumber");
    user.username = textAt(data, "username");
    user.packageName = textAt(package, "packageName");
    user.expireTime = JsonField::int64FromDouble(at(package, "expireTime"));
    user.balance = doubleAt(data, "balance");
    return user;
}

struc_teamInfo ServiceRecordReader::teamMember(const QJsonObject &row)
{
    struc_teamInfo member;
    member.userName = textAt(row, "userName");
    member.statusName = textAt(row, "statusName");
    member.cost = doubleAt(row, "cost");
    member.initTime = JsonField::timeText(at(row, "initTime"));
    member.status = intAt(row, "status");
    // Ids are sent back whole to remove the member, so all 64 bits count.
    member.userId = JsonField::toInt64(at(row, "userId"));
    return member;
}

strc_ChatbotInfo ServiceRecordReader::chatbot(const QJsonObject &row)
{
    strc_ChatbotInfo bot;
    bot.typeName = textAt(row, "typeName");
    bot.type = intAt(row, "type");
    bot.name = textAt(row, "name");
    bot.description = textAt(row, "description");
    bot.id = intAt(row, "id");
    bot.initialMessage = textAt(row, "initialMessage");
    bot.isRecommend = boolAt(row, "isRecommend");
    return bot;
}

strc_ChatHistory ServiceRecordReader::chatHistory(const QJsonObject &row)
{
    strc_ChatHistory chat;
    chat.id = intAt(row, "id");
    chat.chatType = intAt(row, "chatType");
    chat.conversationId = textAt(row, "conversationId");
    chat.content = textAt(row, "content");
    chat.updateTime = JsonField::timeText(at(row, "updateTime"));
    chat.receiverId = intAt(row, "receiverId");
    chat.senderId = JsonField::intFromDouble(at(row, "senderId"));
    chat.synopsis = textAt(row, "synopsis");
    chat.templateName = textAt(row, "templateName");
    chat.chatName = textAt(row, "chatName");
    return chat;
}

strc_chatRecord ServiceRecordReader::chatRecord(const QJsonObject &row)
{
    strc_chatRecord record;
    record.role = textAt(row, "role");
    record.content = textAt(row, "content");
    return record;
}

strc_SoundFilter ServiceRecordReader::soundFilter(const QJsonObject &row, bool isLabel)
{
    strc_SoundFilter filter;
    filter.isLabel = isLabel;
    filter.value = textAt(row, "value");
    filter.id = intAt(row, "id");
    return filter;
}

strc_SoundLib ServiceRecordReader::soundLib(const QJsonObject &row)
{
    strc_SoundLib voice;
    voice.description = textAt(row, "description");
    voice.gender = intAt(row, "gender");
    voice.label = intAt(row, "label");
    voice.language = intAt(row, "language");
    voice.voiceStatus = intAt(row, "voiceStatus");
    voice.voiceStatusDesc = textAt(row, "voiceStatusDesc");
    voice.source = intAt(row, "source");
    voice.voiceLibId = JsonField::intFromDouble(at(row, "voiceLibId"));
    voice.clonedByCount = intAt(row, "clonedByCount");
    voice.voiceName = textAt(row, "voiceName");
    return voice;
}

strc_MyVoice ServiceRecordReader::myVoice(const QJsonObject &row)
{
    strc_MyVoice voice;
    voice.description = textAt(row, "description");
    voice.voiceId = intAt(row, "voiceId");
    voice.voiceName = textAt(row, "voiceName");
    voice.voiceType = intAt(row, "voiceType");
    voice.gender = intAt(row, "gender");
    voice.language = intAt(row, "language");
    return voice;
}

strc_transHistory ServiceRecordReader::transHistory(const QJsonObject &row)
{
    strc_transHistory record;
    record.id = intAt(row, "id");
    record.conversationId = textAt(row, "conversationId");
    record.transName = textAt(row, "transName");
    record.transTypeName = textAt(row, "transTypeName");
    return record;
}

strc_userTask ServiceRecordReader::userTask(const QJsonObject &row)
{
    strc_userTask task;
    task.awardPoint = intAt(row, "awardPoint");
    task.imgUrl = textAt(row, "imgUrl");
    task.taskId = intAt(row, "taskId");
    task.taskName = textAt(row, "taskName");
    task.taskDescription = textAt(row, "taskDescription");
    task.taskStatus = textAt(row, "taskStatus");
    task.taskStatusName = textAt(row, "taskStatusName");
    task.taskType = textAt(row, "taskType");
    task.userId = intAt(row, "userId");
    return task;
}

strc_pointInfo ServiceRecordReader::pointBundle(const QJsonObject &row)
{
    strc_pointInfo bundle;
    bundle.id = intAt(row, "id");
    bundle.amount = doubleAt(row, "amount");
    bundle.balance = intAt(row, "balance");
    bundle.doubleFlag = boolAt(row, "doubleFlag");
    bundle.historyAmount = JsonField::numberInText(at(row, "historyAmount"));
    bundle.isTrial = boolAt(row, "isTrial");
    bundle.name = textAt(row, "name");
    bundle.packageType = intAt(row, "packageType");
    bundle.sendBalance = intAt(row, "sendBalance");
    bundle.billType = textAt(row, "billType");
    return bundle;
}

strc_packDesc ServiceRecordReader::packDesc(const QJsonObject &row)
{
    strc_packDesc line;
    line.icon = textAt(row, "icon");
    line.message = textAt(row, "message");
    line.extra = textAt(row, "extra");
    return line;
}

QList<strc_packDesc> ServiceRecordReader::packDescList(const QJsonValue &rows)
{
    QList<strc_packDesc> lines;
    if (!rows.isArray())
        return lines;
    const QJsonArray array = rows.toArray();
    lines.reserve(array.size());
    for (const QJsonValue &row : array)
        lines.append(packDesc(row.toObject()));
    return lines;
}

strc_packpageInfo ServiceRecordReader::flatPackage(const QJsonObject &row)
{
    strc_packpageInfo package;
    package.id = intAt(row, "id");
    package.amount = doubleAt(row, "amount");
    package.historyAmount = JsonField::numberInText(at(row, "historyAmount"));
    package.isTrial = boolAt(row, "isTrial");
    package.name = textAt(row, "name");
    package.packageType = intAt(row, "packageType");
    package.priceInterval = textAt(row, "priceInterval");
    package.priceIntervalName = textAt(row, "priceIntervalName");
    package.discount = textAt(row, "discount");
    package.billType = textAt(row, "billType");
    package.descriptionList = packDescList(at(row, "descriptionList"));
    return package;
}

strc_globalInfo ServiceRecordReader::globalInfo(const QJsonObject &data)
{
    strc_globalInfo info;
    info.newestFileUrl = textAt(data, "newestFileUrl");
    info.forceUpdate = boolAt(data, "forceUpdate");
    info.appWinVersion = textAt(data, "appWinVersion");
    info.updateInfo = textAt(data, "updateInfo");
    info.websiteDownloadUrl = textAt(data, "websiteDownloadUrl");
    info.assistWechatUrl = textAt(data, "assistWechatUrl");
    info.inviteActivityUrl = textAt(data, "inviteActivityUrl");
    info.helpDocUrl = textAt(data, "helpDocUrl");
    return info;
}
