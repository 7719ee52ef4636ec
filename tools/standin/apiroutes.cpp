#include "standinroutes.h"

#include "standinserver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QVector>

#include <memory>

// The API layer's paths ("/api/...") with a plausible data set. Lists are
// long enough to span several pages; edits and deletions change the data the
// lists show afterwards. Texts follow the "language" header ("zh_cn" or
// "en_us").

namespace {

const qint64 kDay = 24 * 3600 * 1000LL;
const qint64 kBaseTime = 1717200000000LL; // 2024-06-01 00:00 UTC

bool chinese(const StandinRequest &request)
{
    return request.header("language") == "zh_cn";
}

QString text(const StandinRequest &request, const char *english, const char *chineseText)
{
    return chinese(request) ? QString::fromUtf8(chineseText) : QString::fromUtf8(english);
}

// The address the client used to reach us, for links that point back here.
QString origin(const StandinRequest &request)
{
    const QByteArray host = request.header("host");
    return QStringLiteral("http://") + QString::fromLatin1(host.isEmpty() ? QByteArray("127.0.0.1") : host);
}

StandinReply badRequest(const QString &msg)
{
    return StandinReply::failure(400, msg);
}

// One page of `rows` as the service pages its lists; a page beyond the last
// is empty and still names the page that was asked for.
StandinReply page(const QJsonArray &rows, const StandinRequest &request)
{
    const QJsonObject body = request.jsonObject();
    const int pageNo = body.value(QStringLiteral("pageNo")).toInt();
    const int pageSize = body.value(QStringLiteral("pageSize")).toInt();
    if (pageNo < 1 || pageSize < 1)
        return badRequest(text(request, "Invalid paging parameters", "分页参数错误"));
    QJsonArray records;
    const qint64 first = qint64(pageNo - 1) * pageSize;
    for (qint64 i = first; i < rows.size() && i < first + pageSize; ++i)
        records.append(rows.at(int(i)));
    const int total = rows.size();
    return StandinReply::json(QJsonObject { { QStringLiteral("records"), records },
                                            { QStringLiteral("total"), total },
                                            { QStringLiteral("size"), pageSize },
                                            { QStringLiteral("current"), pageNo },
                                            { QStringLiteral("pages"), (total + pageSize - 1) / pageSize } });
}

bool matches(const QJsonObject &row, const char *key, const QString &search)
{
    return search.isEmpty() || row.value(QLatin1String(key)).toString().contains(search, Qt::CaseInsensitive);
}

QJsonArray idList(const StandinRequest &request)
{
    return request.jsonObject().value(QStringLiteral("idList")).toArray();
}

struct TeamMember
{
    qint64 userId;
    QString userName;
    int status; // 1 joined, 0 invited
    double cost;
    qint64 initTime;
};

struct OwnVoice
{
    int voiceId;
    QString voiceName;
    QString description;
    int voiceType;
    int gender;
    int language;
};

struct SavedChat
{
    int id;
    QString conversationId;
    QString chatName;
    QString templateName;
    QString content;
    qint64 updateTime;
};

struct SavedTranslation
{
    int id;
    QString conversationId;
    QString transName;
    int transType;
};

struct UserTask
{
    int taskId;
    const char *name;
    const char *nameZh;
    int awardPoint;
    const char *type;
    QString status;
};

// Everything the routes change, behind one mutex: handlers run on the
// server's threads, several at a time.
struct ApiData
{
    ApiData()
    {
        for (int i = 1; i <= 23; ++i) {
            // Ids beyond 32 bits, as the service hands them out.
            team.append({ 8800000000000LL + i, QStringLiteral("member%1@example.com").arg(i, 2, 10, QLatin1Char('0')),
                          i % 4 == 0 ? 0 : 1, i * 12.5, kBaseTime - i * kDay });
        }
        const char *voiceNames[]
            = { "Morning Call", "My Narrator", "Story Time", "Office Voice", "Game Night", "Podcast",
                "Calm Reader",  "Quick Notes", "Meeting",    "Travel",       "News",       "Lecture" };
        for (int i = 0; i < 12; ++i)
            voices.append({ 501 + i, QString::fromLatin1(voiceNames[i]), QStringLiteral("Cloned on day %1").arg(i + 1),
                            1 + i % 2, 1 + i % 2, 1 + i % 4 });
        nextVoiceId = 501 + 12;
        const char *templates[] = { "Translator", "Email Writer", "Travel Guide", "Interviewer" };
        for (int i = 1; i <= 18; ++i)
            chats.append({ 300 + i, QStringLiteral("chat-%1").arg(300 + i), QStringLiteral("Chat %1").arg(i),
                           QString::fromLatin1(templates[i % 4]), QStringLiteral("Last message of chat %1").arg(i),
                           kBaseTime - i * 3600 * 1000LL });
        const char *meetings[] = { "Weekly sync", "Customer call", "Lecture notes", "Interview", "Daily stand-up" };
        for (int i = 1; i <= 14; ++i)
            translations.append({ 700 + i, QStringLiteral("st-%1").arg(700 + i),
                                  QStringLiteral("%1 %2").arg(QString::fromLatin1(meetings[i % 5])).arg(i),
                                  1 + i % 3 });
        tasks = {
            { 1, "Complete your profile", "完善个人资料", 50, "NOVICE", QStringLiteral("FINISHED") },
            { 2, "First interpretation", "首次同声传译", 100, "NOVICE", QStringLiteral("UNFINISHED") },
            { 3, "Daily sign-in", "每日签到", 10, "DAILY", QStringLiteral("RECEIVED") },
            { 4, "Chat with a bot", "与机器人聊天", 20, "DAILY", QStringLiteral("FINISHED") },
            { 5, "Generate speech", "生成语音", 20, "DAILY", QStringLiteral("UNFINISHED") },
        };
    }

    QMutex mutex;
    QVector<TeamMember> team;
    QVector<OwnVoice> voices;
    int nextVoiceId = 0;
    QVector<SavedChat> chats;
    QVector<SavedTranslation> translations;
    QVector<UserTask> tasks;
};

using Data = std::shared_ptr<ApiData>;

// ---- Account centre ----------------------------------------------------

StandinReply userInfo(const StandinRequest &request)
{
    return StandinReply::json(
        QJsonObject { { QStringLiteral("userId"), 10001 },
                      { QStringLiteral("username"), QStringLiteral("demo") },
                      { QStringLiteral("mobileNumber"), QStringLiteral("13800138000") },
                      { QStringLiteral("balance"), 1280.5 },
                      { QStringLiteral("userPackageVO"),
                        QJsonObject { { QStringLiteral("packageName"), text(request, "VIP", "VIP会员") },
                                      { QStringLiteral("expireTime"), double(kBaseTime + 180 * kDay) } } } });
}

QJsonObject memberRow(const TeamMember &m, const StandinRequest &request)
{
    return { { QStringLiteral("userId"), double(m.userId) },
             { QStringLiteral("userName"), m.userName },
             { QStringLiteral("status"), m.status },
             { QStringLiteral("statusName"),
               m.status == 1 ? text(request, "Joined", "已加入") : text(request, "Invited", "已邀请") },
             { QStringLiteral("cost"), m.cost },
             { QStringLiteral("initTime"), double(m.initTime) } };
}

StandinReply teamMembers(const Data &data, const StandinRequest &request)
{
    const QString search = request.jsonObject().value(QStringLiteral("searchText")).toString();
    QJsonArray rows;
    QMutexLocker lock(&data->mutex);
    for (const TeamMember &member : data->team) {
        if (search.isEmpty() || member.userName.contains(search, Qt::CaseInsensitive))
            rows.append(memberRow(member, request));
    }
    return page(rows, request);
}

StandinReply invite(const Data &data, const StandinRequest &request)
{
    const QString name = request.jsonObject().value(QStringLiteral("inviteUserName")).toString().trimmed();
    if (name.isEmpty())
        return badRequest(text(request, "Please enter the user to invite", "请输入要邀请的用户"));
    QMutexLocker lock(&data->mutex);
    for (const TeamMember &member : data->team) {
        if (member.userName == name)
            return badRequest(text(request, "The user is already in your team", "该用户已在团队中"));
    }
    data->team.prepend({ 8800000000000LL + 1000 + data->team.size(), name, 0, 0.0, kBaseTime });
    return StandinReply::json(QJsonValue::Null);
}

StandinReply removeMember(const Data &data, const StandinRequest &request)
{
    const QJsonValue id = request.jsonObject().value(QStringLiteral("userId"));
    const qint64 userId = id.toVariant().toLongLong();
    QMutexLocker lock(&data->mutex);
    for (int i = 0; i < data->team.size(); ++i) {
        if (data->team.at(i).userId == userId) {
            data->team.removeAt(i);
            return StandinReply::json(QJsonValue::Null);
        }
    }
    return badRequest(text(request, "The member does not exist", "成员不存在"));
}

StandinReply feedback(const StandinRequest &request)
{
    if (request.jsonObject().value(QStringLiteral("content")).toString().trimmed().isEmpty())
        return badRequest(text(request, "Please enter your feedback", "请输入反馈内容"));
    return StandinReply::json(QJsonValue::Null);
}

StandinReply feeList(const StandinRequest &request)
{
    const struct
    {
        const char *name;
        const char *nameZh;
        int cost;
        const char *unit;
        const char *unitZh;
    } fees[] = {
        { "Interpretation", "同声传译", 3, " points/minute", "积分/分钟" },
        { "AI Talk", "AI对话", 2, " points/minute", "积分/分钟" },
        { "Speech generation", "语音生成", 1, " points/100 characters", "积分/100字" },
        { "Screen translation", "截图翻译", 5, " points/time", "积分/次" },
        { "Chat bot", "聊天机器人", 1, " points/message", "积分/条" },
    };
    QJsonArray rows;
    for (const auto &fee : fees)
        rows.append(QJsonObject { { QStringLiteral("businessName"), text(request, fee.name, fee.nameZh) },
                                  { QStringLiteral("cost"), fee.cost },
                                  { QStringLiteral("description"), text(request, fee.unit, fee.unitZh) } });
    return StandinReply::json(rows);
}

StandinReply userTasks(const Data &data, const StandinRequest &request)
{
    QJsonArray rows;
    QMutexLocker lock(&data->mutex);
    for (const UserTask &task : data->tasks) {
        const QString statusName = task.status == QLatin1String("FINISHED") ? text(request, "Claim", "领取")
            : task.status == QLatin1String("RECEIVED")                      ? text(request, "Claimed", "已领取")
                                                                            : text(request, "Go", "去完成");
        rows.append(QJsonObject {
            { QStringLiteral("taskId"), task.taskId },
            { QStringLiteral("taskName"), text(request, task.name, task.nameZh) },
            { QStringLiteral("taskDescription"), text(request, "Earn points by completing it", "完成即可获得积分") },
            { QStringLiteral("awardPoint"), task.awardPoint },
            { QStringLiteral("imgUrl"), origin(request) + QStringLiteral("/static/task/%1.png").arg(task.taskId) },
            { QStringLiteral("taskStatus"), task.status },
            { QStringLiteral("taskStatusName"), statusName },
            { QStringLiteral("taskType"), QString::fromLatin1(task.type) },
            { QStringLiteral("userId"), 10001 } });
    }
    return StandinReply::json(rows);
}

StandinReply finishTask(const Data &data, const StandinRequest &request)
{
    const int taskId = request.jsonObject().value(QStringLiteral("taskId")).toInt();
    QMutexLocker lock(&data->mutex);
    for (UserTask &task : data->tasks) {
        if (task.taskId != taskId)
            continue;
        if (task.status != QLatin1String("FINISHED"))
            return badRequest(text(request, "The task cannot be claimed", "任务不可领取"));
        task.status = QStringLiteral("RECEIVED");
        return StandinReply::json(QStringLiteral("ok"));
    }
    return badRequest(text(request, "The task does not exist", "任务不存在"));
}

StandinReply officialQr(const StandinRequest &request)
{
    return StandinReply::json(origin(request) + QStringLiteral("/static/official-account-qr.png"));
}

StandinReply globalConfig(const StandinRequest &request)
{
    const QJsonObject body = request.jsonObject();
    if (!body.value(QStringLiteral("winVersion")).isString())
        return badRequest(QStringLiteral("winVersion is required"));
    const QString site = origin(request);
    return StandinReply::json(
        QJsonObject { // The program's own version: no update is offered unless a test scripts one.
                      { QStringLiteral("appWinVersion"), QStringLiteral("1.0.9") },
                      { QStringLiteral("forceUpdate"), false },
                      { QStringLiteral("newestFileUrl"), site + QStringLiteral("/download/Pellatro-1.0.9.exe") },
                      { QStringLiteral("updateInfo"),
                        text(request, "Faster subtitles\nTwelve new voices\nFixes for AI Talk",
                             "字幕显示更快\n新增十二种声音\n修复AI对话问题") },
                      { QStringLiteral("websiteDownloadUrl"), site + QStringLiteral("/web/download") },
                      { QStringLiteral("assistWechatUrl"), site + QStringLiteral("/web/assist") },
                      { QStringLiteral("inviteActivityUrl"), site + QStringLiteral("/web/invite") },
                      { QStringLiteral("helpDocUrl"), site + QStringLiteral("/web/help") },
                      { QStringLiteral("websiteRechargeUrl"), site + QStringLiteral("/web/recharge") } });
}

// ---- Chat bots -----------------------------------------------------------

struct TemplateType
{
    int id;
    const char *name;
    const char *nameZh;
};

const TemplateType kTemplateTypes[] = {
    { 1, "Work", "工作" },
    { 2, "Study", "学习" },
    { 3, "Life", "生活" },
    { 4, "Entertainment", "娱乐" },
};

StandinReply templateTypes(const StandinRequest &request)
{
    QJsonArray rows;
    for (const TemplateType &type : kTemplateTypes)
        rows.append(QJsonObject { { QStringLiteral("id"), type.id },
                                  { QStringLiteral("value"), text(request, type.name, type.nameZh) } });
    return StandinReply::json(QJsonObject { { QStringLiteral("typeList"), rows } });
}

StandinReply chatbotTemplates(const StandinRequest &request)
{
    const QJsonValue typeFilter = request.jsonObject().value(QStringLiteral("type"));
    const char *names[] = { "Translator",   "Email Writer",  "Travel Guide",  "Interviewer",  "Grammar Coach",
                            "Story Teller", "Code Reviewer", "Meeting Notes", "Recipe Helper" };
    QJsonArray rows;
    for (int i = 0; i < 27; ++i) {
        const TemplateType &type = kTemplateTypes[i % 4];
        if (!typeFilter.isUndefined() && typeFilter.toInt() != 0 && typeFilter.toInt() != type.id)
            continue;
        const QString name = QStringLiteral("%1 %2").arg(QString::fromLatin1(names[i % 9])).arg(i / 9 + 1);
        rows.append(QJsonObject {
            { QStringLiteral("id"), 40 + i },
            { QStringLiteral("name"), name },
            { QStringLiteral("type"), type.id },
            { QStringLiteral("typeName"), text(request, type.name, type.nameZh) },
            { QStringLiteral("description"),
              QStringLiteral("%1 for everyday %2 tasks").arg(name, QString::fromLatin1(type.name).toLower()) },
            { QStringLiteral("initialMessage"), QStringLiteral("Hello! I am your %1. How can I help?").arg(name) },
            { QStringLiteral("isRecommend"), i < 4 } });
    }
    return page(rows, request);
}

StandinReply chatHistory(const Data &data, const StandinRequest &request)
{
    const QString search = request.jsonObject().value(QStringLiteral("searchText")).toString();
    QJsonArray rows;
    QMutexLocker lock(&data->mutex);
    for (const SavedChat &chat : data->chats) {
        const QJsonObject row { { QStringLiteral("id"), chat.id },
                                { QStringLiteral("chatType"), 1 },
                                { QStringLiteral("conversationId"), chat.conversationId },
                                { QStringLiteral("chatName"), chat.chatName },
                                { QStringLiteral("templateName"), chat.templateName },
                                { QStringLiteral("content"), chat.content },
                                { QStringLiteral("synopsis"), chat.content.left(16) },
                                { QStringLiteral("updateTime"), double(chat.updateTime) },
                                { QStringLiteral("senderId"), 10001 },
                                { QStringLiteral("receiverId"), 0 } };
        if (matches(row, "chatName", search) || matches(row, "content", search))
            rows.append(row);
    }
    return page(rows, request);
}

StandinReply deleteChats(const Data &data, const StandinRequest &request)
{
    const QJsonArray ids = idList(request);
    QMutexLocker lock(&data->mutex);
    for (const QJsonValue &id : ids) {
        for (int i = 0; i < data->chats.size(); ++i) {
            if (data->chats.at(i).id == id.toInt()) {
                data->chats.removeAt(i);
                break;
            }
        }
    }
    return StandinReply::json(QJsonValue::Null);
}

StandinReply chatMessages(const Data &data, const StandinRequest &request)
{
    const QString conversationId = request.jsonObject().value(QStringLiteral("conversationId")).toString();
    bool known = false;
    {
        QMutexLocker lock(&data->mutex);
        for (const SavedChat &chat : data->chats)
            known = known || chat.conversationId == conversationId;
    }
    if (!known)
        return badRequest(text(request, "The chat does not exist", "会话不存在"));
    QJsonArray rows;
    for (int i = 0; i < 25; ++i) {
        const bool user = i % 2 == 0;
        rows.append(
            QJsonObject { { QStringLiteral("role"), user ? QStringLiteral("user") : QStringLiteral("assistant") },
                          { QStringLiteral("content"),
                            user ? QStringLiteral("Question %1 of %2").arg(i / 2 + 1).arg(conversationId)
                                 : QStringLiteral("Answer %1.").arg(i / 2 + 1) } });
    }
    return page(rows, request);
}

// ---- Voices ----------------------------------------------------------------

struct Filter
{
    int id;
    const char *name;
    const char *nameZh;
};

const Filter kLabels[]
    = { { 1, "Warm", "温暖" }, { 2, "Deep", "低沉" }, { 3, "Bright", "明亮" }, { 4, "Calm", "沉稳" } };
const Filter kLanguages[]
    = { { 1, "Chinese", "中文" }, { 2, "English", "英语" }, { 3, "Japanese", "日语" }, { 4, "Korean", "韩语" } };

StandinReply filterList(const StandinRequest &request)
{
    QJsonArray labels;
    for (const Filter &f : kLabels)
        labels.append(QJsonObject { { QStringLiteral("id"), f.id },
                                    { QStringLiteral("value"), text(request, f.name, f.nameZh) } });
    QJsonArray languages;
    for (const Filter &f : kLanguages)
        languages.append(QJsonObject { { QStringLiteral("id"), f.id },
                                       { QStringLiteral("value"), text(request, f.name, f.nameZh) } });
    return StandinReply::json(
        QJsonObject { { QStringLiteral("labelList"), labels }, { QStringLiteral("languageList"), languages } });
}

const int kLibraryVoices = 45;

QJsonObject libraryVoice(int i, const StandinRequest &request)
{
    const char *names[] = { "Amy", "Brian", "Chloe", "Daniel", "Emma", "Felix", "Grace", "Henry", "Iris" };
    const Filter &label = kLabels[i % 4];
    return { { QStringLiteral("voiceLibId"), 2000 + i },
             { QStringLiteral("voiceName"),
               QStringLiteral("%1 %2").arg(QString::fromLatin1(names[i % 9])).arg(i / 9 + 1) },
             { QStringLiteral("description"),
               text(request, "%1 voice for narration", "%1的旁白声音").arg(text(request, label.name, label.nameZh)) },
             { QStringLiteral("gender"), 1 + i % 2 },
             { QStringLiteral("label"), label.id },
             { QStringLiteral("language"), 1 + (i / 2) % 4 },
             { QStringLiteral("source"), 1 + (i / 3) % 2 },
             { QStringLiteral("voiceStatus"), 1 },
             { QStringLiteral("voiceStatusDesc"), text(request, "Available", "可用") },
             { QStringLiteral("clonedByCount"), (i * 37) % 500 } };
}

StandinReply libraryVoices(const StandinRequest &request)
{
    const QJsonObject body = request.jsonObject();
    QJsonArray rows;
    for (int i = 0; i < kLibraryVoices; ++i) {
        const QJsonObject voice = libraryVoice(i, request);
        bool keep = true;
        for (const char *key : { "gender", "label", "language", "source" }) {
            const QJsonValue wanted = body.value(QLatin1String(key));
            if (!wanted.isUndefined() && wanted.toInt() != voice.value(QLatin1String(key)).toInt())
                keep = false;
        }
        if (keep)
            rows.append(voice);
    }
    return page(rows, request);
}

StandinReply voiceUrl(const StandinRequest &request, const QString &kind, bool known)
{
    if (!known)
        return badRequest(text(request, "The voice does not exist", "声音不存在"));
    const int voiceId = request.jsonObject().value(QStringLiteral("voiceId")).toInt();
    return StandinReply::json(
        QJsonObject { { QStringLiteral("voiceUrl"),
                        origin(request) + QStringLiteral("/static/voice-sample.wav?%1=%2").arg(kind).arg(voiceId) } });
}

StandinReply libraryVoiceUrl(const StandinRequest &request)
{
    const int voiceId = request.jsonObject().value(QStringLiteral("voiceId")).toInt();
    return voiceUrl(request, QStringLiteral("library"), voiceId >= 2000 && voiceId < 2000 + kLibraryVoices);
}

StandinReply ownVoiceUrl(const Data &data, const StandinRequest &request)
{
    const int voiceId = request.jsonObject().value(QStringLiteral("voiceId")).toInt();
    bool known = false;
    {
        QMutexLocker lock(&data->mutex);
        for (const OwnVoice &voice : data->voices)
            known = known || voice.voiceId == voiceId;
    }
    return voiceUrl(request, QStringLiteral("voice"), known);
}

StandinReply ownVoices(const Data &data, const StandinRequest &request)
{
    QJsonArray rows;
    QMutexLocker lock(&data->mutex);
    for (const OwnVoice &voice : data->voices)
        rows.append(QJsonObject { { QStringLiteral("voiceId"), voice.voiceId },
                                  { QStringLiteral("voiceName"), voice.voiceName },
                                  { QStringLiteral("description"), voice.description },
                                  { QStringLiteral("voiceType"), voice.voiceType },
                                  { QStringLiteral("gender"), voice.gender },
                                  { QStringLiteral("language"), voice.language } });
    return page(rows, request);
}

StandinReply addVoice(const Data &data, const StandinRequest &request)
{
    const QJsonObject body = request.jsonObject();
    const int libraryId = body.value(QStringLiteral("voiceLibId")).toInt();
    if (libraryId < 2000 || libraryId >= 2000 + kLibraryVoices)
        return badRequest(text(request, "The voice does not exist", "声音不存在"));
    const QJsonObject source = libraryVoice(libraryId - 2000, request);
    QString name = body.value(QStringLiteral("voiceLibName")).toString();
    if (name.isEmpty())
        name = source.value(QStringLiteral("voiceName")).toString();
    QMutexLocker lock(&data->mutex);
    data->voices.prepend({ data->nextVoiceId++, name, source.value(QStringLiteral("description")).toString(), 2,
                           source.value(QStringLiteral("gender")).toInt(),
                           source.value(QStringLiteral("language")).toInt() });
    return StandinReply::json(QJsonValue::Null);
}

StandinReply editVoice(const Data &data, const StandinRequest &request)
{
    const QJsonObject body = request.jsonObject();
    const int voiceId = body.value(QStringLiteral("voiceId")).toInt();
    const QString name = body.value(QStringLiteral("voiceName")).toString().trimmed();
    if (name.isEmpty())
        return badRequest(text(request, "Please enter a voice name", "请输入声音名称"));
    QMutexLocker lock(&data->mutex);
    for (OwnVoice &voice : data->voices) {
        if (voice.voiceId == voiceId) {
            voice.voiceName = name;
            voice.description = body.value(QStringLiteral("description")).toString();
            return StandinReply::json(QJsonValue::Null);
        }
    }
    return badRequest(text(request, "The voice does not exist", "声音不存在"));
}

StandinReply deleteVoice(const Data &data, const StandinRequest &request)
{
    const int voiceId = request.jsonObject().value(QStringLiteral("voiceId")).toInt();
    QMutexLocker lock(&data->mutex);
    for (int i = 0; i < data->voices.size(); ++i) {
        if (data->voices.at(i).voiceId == voiceId) {
            data->voices.removeAt(i);
            return StandinReply::json(QJsonValue::Null);
        }
    }
    return badRequest(text(request, "The voice does not exist", "声音不存在"));
}

// ---- Translation history -------------------------------------------------

StandinReply translations(const Data &data, const StandinRequest &request)
{
    const QString search = request.jsonObject().value(QStringLiteral("searchText")).toString();
    const char *types[] = { "", "High precision", "General", "AI" };
    const char *typesZh[] = { "", "高精度", "通用", "AI" };
    QJsonArray rows;
    QMutexLocker lock(&data->mutex);
    for (const SavedTranslation &t : data->translations) {
        const QJsonObject row { { QStringLiteral("id"), t.id },
                                { QStringLiteral("conversationId"), t.conversationId },
                                { QStringLiteral("transName"), t.transName },
                                { QStringLiteral("transTypeName"),
                                  text(request, types[t.transType], typesZh[t.transType]) } };
        if (matches(row, "transName", search))
            rows.append(row);
    }
    return page(rows, request);
}

StandinReply deleteTranslation(const Data &data, const StandinRequest &request)
{
    const QJsonArray ids = idList(request);
    if (ids.isEmpty())
        return badRequest(text(request, "Nothing to delete", "没有要删除的记录"));
    QMutexLocker lock(&data->mutex);
    for (const QJsonValue &id : ids) {
        for (int i = 0; i < data->translations.size(); ++i) {
            if (data->translations.at(i).id == id.toInt()) {
                data->translations.removeAt(i);
                break;
            }
        }
    }
    return StandinReply::json(QJsonValue::Null);
}

} // namespace

void registerApiRoutes(StandinServer &server)
{
    const Data data = std::make_shared<ApiData>();
    const auto withData = [data](StandinReply (*handler)(const Data &, const StandinRequest &)) {
        return [data, handler](const StandinRequest &request) { return handler(data, request); };
    };

    server.route(QStringLiteral("/api/setting/getUserInfo"), userInfo);
    server.route(QStringLiteral("/api/setting/feedback"), feedback);
    server.route(QStringLiteral("/api/teams/invite"), withData(invite));
    server.route(QStringLiteral("/api/teams/getMembers"), withData(teamMembers));
    server.route(QStringLiteral("/api/teams/removeUser"), withData(removeMember));
    server.route(QStringLiteral("/api/config/getChatbotTemplateList"), chatbotTemplates);
    server.route(QStringLiteral("/api/config/getChatbotTempTypeFilter"), templateTypes);
    server.route(QStringLiteral("/api/chatbot/getChatbotHistoryList"), withData(chatHistory));
    server.route(QStringLiteral("/api/chatbot/deleteChatHistory"), withData(deleteChats));
    server.route(QStringLiteral("/api/chatbot/load"), withData(chatMessages));
    server.route(QStringLiteral("/api/voice/library/getFilterList"), filterList);
    server.route(QStringLiteral("/api/voice/library/getList"), libraryVoices);
    server.route(QStringLiteral("/api/voice/library/addVoice"), withData(addVoice));
    server.route(QStringLiteral("/api/voice/library/getVoiceUrl"), libraryVoiceUrl);
    server.route(QStringLiteral("/api/voice/myVoice/getList"), withData(ownVoices));
    server.route(QStringLiteral("/api/voice/myVoice/edit"), withData(editVoice));
    server.route(QStringLiteral("/api/voice/myVoice/delete"), withData(deleteVoice));
    server.route(QStringLiteral("/api/voice/myVoice/getVoiceUrl"), withData(ownVoiceUrl));
    server.route(QStringLiteral("/api/translate/getTransHistoryList"), withData(translations));
    server.route(QStringLiteral("/api/translate/deletetTransHistory"), withData(deleteTranslation));
    server.route(QStringLiteral("/api/config/getGlobalConfig"), globalConfig);
    server.route(QStringLiteral("/api/config/pointCostList"), feeList);
    server.route(QStringLiteral("/api/account/getUserTask"), withData(userTasks));
    server.route(QStringLiteral("/api/account/finishUserTask"), withData(finishTask));
    server.route(QStringLiteral("/api/account/getWechatOfficialQRCode"), officialQr);
}
