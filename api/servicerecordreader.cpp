/*
 * Maps single JSON objects to the records used by the reply parsers, field by field and without
 * state. The conversion chosen for a field is part of its contract: it decides which JSON types
 * are accepted and what happens to fractions, and a mismatch gives an empty value without any
 * error. A row that is not an object therefore still yields a record, with the empty value in each
 * field read here. Changing a conversion means checking what the service sends for that key.
 */
#include "servicerecordreader.h"

stru_UserInfo ServiceRecordReader::userInfo(const JsonView &data)
{
    // The package fields sit one level deeper. When the object is missing, the view is absent and
    // the name reads as empty and the expiry as 0.
    const JsonView package = data["userPackageVO"];
    stru_UserInfo user;
    user.userId = data["userId"].toInt();
    user.mobileNumber = data["mobileNumber"].toText();
    user.username = data["username"].toText();
    user.packageName = package["packageName"].toText();
    // Kept as a number, unlike the time stamps of the list rows, which become text. A fraction is
    // cut off here, where toInt64 would give 0.
    user.expireTime = package["expireTime"].int64FromDouble();
    user.balance = data["balance"].toDouble();
    return user;
}

struc_teamInfo ServiceRecordReader::teamMember(const JsonView &row)
{
    struc_teamInfo member;
    member.userName = row["userName"].toText();
    member.statusName = row["statusName"].toText();
    member.cost = row["cost"].toDouble();
    // Already formatted for display in local time; the original milliseconds are not kept in the
    // record.
    member.initTime = row["initTime"].timeText();
    member.status = row["status"].toInt();
    // Ids are sent back whole to remove the member, so all 64 bits count.
    member.userId = row["userId"].toInt64();
    return member;
}

strc_ChatbotInfo ServiceRecordReader::chatbot(const JsonView &row)
{
    strc_ChatbotInfo bot;
    bot.typeName = row["typeName"].toText();
    bot.type = row["type"].toInt();
    bot.name = row["name"].toText();
    bot.description = row["description"].toText();
    bot.id = row["id"].toInt();
    bot.initialMessage = row["initialMessage"].toText();
    bot.isRecommend = row["isRecommend"].toBool();
    return bot;
}

strc_ChatHistory ServiceRecordReader::chatHistory(const JsonView &row)
{
    strc_ChatHistory chat;
    chat.id = row["id"].toInt();
    chat.chatType = row["chatType"].toInt();
    chat.conversationId = row["conversationId"].toText();
    chat.content = row["content"].toText();
    chat.updateTime = row["updateTime"].timeText();
    chat.receiverId = row["receiverId"].toInt();
    // Read more leniently than receiverId: a number such as 12.5 gives 12 here, but 0 through
    // toInt.
    chat.senderId = row["senderId"].intFromDouble();
    chat.synopsis = row["synopsis"].toText();
    chat.templateName = row["templateName"].toText();
    chat.chatName = row["chatName"].toText();
    return chat;
}

strc_chatRecord ServiceRecordReader::chatRecord(const JsonView &row)
{
    strc_chatRecord record;
    record.role = row["role"].toText();
    record.content = row["content"].toText();
    return record;
}

strc_SoundFilter ServiceRecordReader::soundFilter(const JsonView &row, bool isLabel)
{
    strc_SoundFilter filter;
    // Comes from the caller, because the row itself does not tell which of the two lists it
    // belongs to.
    filter.isLabel = isLabel;
    filter.value = row["value"].toText();
    filter.id = row["id"].toInt();
    return filter;
}

strc_SoundLib ServiceRecordReader::soundLib(const JsonView &row)
{
    strc_SoundLib voice;
    voice.description = row["description"].toText();
    voice.gender = row["gender"].toInt();
    voice.label = row["label"].toInt();
    voice.language = row["language"].toInt();
    voice.voiceStatus = row["voiceStatus"].toInt();
    voice.voiceStatusDesc = row["voiceStatusDesc"].toText();
    voice.source = row["source"].toInt();
    // Cuts off a fraction instead of rejecting the number; a value beyond 32 bits still reads as
    // 0.
    voice.voiceLibId = row["voiceLibId"].intFromDouble();
    voice.clonedByCount = row["clonedByCount"].toInt();
    voice.voiceName = row["voiceName"].toText();
    return voice;
}

strc_MyVoice ServiceRecordReader::myVoice(const JsonView &row)
{
    strc_MyVoice voice;
    voice.description = row["description"].toText();
    voice.voiceId = row["voiceId"].toInt();
    voice.voiceName = row["voiceName"].toText();
    voice.voiceType = row["voiceType"].toInt();
    voice.gender = row["gender"].toInt();
    voice.language = row["language"].toInt();
    return voice;
}

strc_transHistory ServiceRecordReader::transHistory(const JsonView &row)
{
    strc_transHistory record;
    record.id = row["id"].toInt();
    record.conversationId = row["conversationId"].toText();
    record.transName = row["transName"].toText();
    record.transTypeName = row["transTypeName"].toText();
    return record;
}

strc_userTask ServiceRecordReader::userTask(const JsonView &row)
{
    strc_userTask task;
    task.awardPoint = row["awardPoint"].toInt();
    task.imgUrl = row["imgUrl"].toText();
    task.taskId = row["taskId"].toInt();
    task.taskName = row["taskName"].toText();
    task.taskDescription = row["taskDescription"].toText();
    // The raw status and type are what DataReplyParser::hasNewTask compares with its fixed words,
    // so they must stay untranslated; taskStatusName is a separate text.
    task.taskStatus = row["taskStatus"].toText();
    task.taskStatusName = row["taskStatusName"].toText();
    task.taskType = row["taskType"].toText();
    task.userId = row["userId"].toInt();
    return task;
}

strc_pointInfo ServiceRecordReader::pointBundle(const JsonView &row)
{
    strc_pointInfo bundle;
    bundle.id = row["id"].toInt();
    bundle.amount = row["amount"].toDouble();
    // Whole numbers are required here, while the user's balance is read as a double: 10.5 would
    // give 0 in this record and 10.5 in the other.
    bundle.balance = row["balance"].toInt();
    bundle.doubleFlag = row["doubleFlag"].toBool();
    // The two prices arrive in different JSON types: amount as a number, historyAmount as text.
    // With "amount": 9.9 and "historyAmount": "19.90" the record holds 9.9 and 19.9; a
    // historyAmount sent as the number 19.9 would read as 0.0.
    bundle.historyAmount = row["historyAmount"].numberInText();
    bundle.isTrial = row["isTrial"].toBool();
    bundle.name = row["name"].toText();
    bundle.packageType = row["packageType"].toInt();
    bundle.sendBalance = row["sendBalance"].toInt();
    bundle.billType = row["billType"].toText();
    return bundle;
}

strc_packDesc ServiceRecordReader::packDesc(const JsonView &row)
{
    strc_packDesc line;
    line.icon = row["icon"].toText();
    line.message = row["message"].toText();
    line.extra = row["extra"].toText();
    return line;
}

QList<strc_packDesc> ServiceRecordReader::packDescList(const JsonView &rows)
{
    QList<strc_packDesc> lines;
    lines.reserve(rows.size());
    // Each element adds a line, even one that is not an object, which gives three empty texts; the
    // list is thus as long as the array and keeps its order.
    rows.forEachElement([&lines](const JsonView &row) { lines.append(packDesc(row)); });
    return lines;
}

// Reads a package whose price fields and description lines sit in the same row. Unlike the grouped
// form it also takes discount and billType, and it does not set count1 to count3, so code that
// needs those counts cannot rely on this record.
strc_packpageInfo ServiceRecordReader::flatPackage(const JsonView &row)
{
    strc_packpageInfo package;
    package.id = row["id"].toInt();
    package.amount = row["amount"].toDouble();
    package.historyAmount = row["historyAmount"].numberInText();
    package.isTrial = row["isTrial"].toBool();
    package.name = row["name"].toText();
    package.packageType = row["packageType"].toInt();
    package.priceInterval = row["priceInterval"].toText();
    package.priceIntervalName = row["priceIntervalName"].toText();
    package.discount = row["discount"].toText();
    package.billType = row["billType"].toText();
    package.descriptionList = packDescList(row["descriptionList"]);
    return package;
}

strc_globalInfo ServiceRecordReader::globalInfo(const JsonView &data)
{
    strc_globalInfo info;
    info.newestFileUrl = data["newestFileUrl"].toText();
    // A missing flag, the number 1 or the text "true" reads as false, so an update is marked as
    // forced just when the service sends a JSON true.
    info.forceUpdate = data["forceUpdate"].toBool();
    info.appWinVersion = data["appWinVersion"].toText();
    info.updateInfo = data["updateInfo"].toText();
    info.websiteDownloadUrl = data["websiteDownloadUrl"].toText();
    info.assistWechatUrl = data["assistWechatUrl"].toText();
    info.inviteActivityUrl = data["inviteActivityUrl"].toText();
    info.helpDocUrl = data["helpDocUrl"].toText();
    return info;
}
