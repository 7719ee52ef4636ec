/*
 * Serves the profile, team, fee, configuration and own-voice paths from data held in memory.
 * registerApiRoutes creates one ApiData, shared by the handlers that need it and by the store's
 * restore callback. Handlers lock its mutex, look up or change rows, and answer with a page, null
 * or a refusal in the request's language. Voice changes are also written to the store before the
 * lock is released, and restoreVoices reads them back; team changes stay in memory.
 */
#include "standinroutes.h"

#include "standinroute.h"
#include "standinserver.h"
#include "standinstore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QVector>

#include <algorithm>
#include <memory>

// The profile, feedback, team, fee-list, global-configuration and own-voice
// paths, with a plausible data set (other areas have route files of their
// own). Lists are long
// enough to span several pages; edits and deletions change the data the lists
// show afterwards. Texts follow the "language" header ("zh_cn" or "en_us").

namespace {

using StandinRoute::badRequest;
using StandinRoute::origin;
using StandinRoute::page;
using StandinRoute::text;

// In milliseconds, like kBaseTime. The LL makes the product and the dates derived from it 64-bit.
const qint64 kDay = 24 * 3600 * 1000LL;
const qint64 kBaseTime = 1717200000000LL; // 2024-06-01 00:00 UTC

// Rows are built by position, so the order of the fields matters: swapping two numeric ones could
// still compile.
struct TeamMember
{
    qint64 userId;
    QString userName;
    int status; // 1 joined, 0 invited
    double cost;
    qint64 initTime;
};

// Also filled by position, in the constructor, restoreVoices and addVoice. Four of the fields are
// plain ints, so a changed order would go unnoticed by the compiler.
struct OwnVoice
{
    int voiceId;
    QString voiceName;
    QString description;
    int voiceType;
    int gender;
    int language;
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
        // Ids run from 501 to 512, and the small numbers cycle: voice 504 (i = 3) gets type 2,
        // gender 2 and language 4.
        for (int i = 0; i < 12; ++i)
            voices.append({ 501 + i, QString::fromLatin1(voiceNames[i]), QStringLiteral("Cloned on day %1").arg(i + 1),
                            1 + i % 2, 1 + i % 2, 1 + i % 4 });
        // The first id after the seeded ones, 513.
        nextVoiceId = 501 + 12;
    }

    // Guards team, voices and nextVoiceId. It is not recursive, so a function holding it must not
    // call another that locks it.
    QMutex mutex;
    QVector<TeamMember> team;
    QVector<OwnVoice> voices;
    int nextVoiceId = 0;
    // Not owned. Set once during registration, before any route can use it, and then only read, so
    // it needs no lock.
    StandinStore *store = nullptr;
};

// Saving and restoring must use the same section name, hence one constant.
const QString kVoiceSection = QStringLiteral("voices");

// As the list shows it and the store keeps it.
QJsonObject voiceRow(const OwnVoice &voice)
{
    return { { QStringLiteral("voiceId"), voice.voiceId },         { QStringLiteral("voiceName"), voice.voiceName },
             { QStringLiteral("description"), voice.description }, { QStringLiteral("voiceType"), voice.voiceType },
             { QStringLiteral("gender"), voice.gender },           { QStringLiteral("language"), voice.language } };
}

// Under the data's lock.
void keepVoices(const ApiData &data)
{
    QJsonArray rows;
    for (const OwnVoice &voice : data.voices)
        rows.append(voiceRow(voice));
    // Writes the complete list each time, not just the change. The caller still holds the mutex,
    // so save() must not lead back into restoreVoices on this thread: that would deadlock.
    data.store->save(
        kVoiceSection,
        QJsonObject { { QStringLiteral("nextVoiceId"), data.nextVoiceId }, { QStringLiteral("voices"), rows } });
}

// Replaces the voices with the stored ones. The new list is built before locking, so the mutex is
// held only for the swap. Fields that are missing come out as 0 or empty, and content without
// "voices" leaves an empty list.
void restoreVoices(ApiData &data, const QJsonObject &content)
{
    QVector<OwnVoice> voices;
    int nextId = 0;
    for (const QJsonValue &value : content.value(QStringLiteral("voices")).toArray()) {
        const QJsonObject row = value.toObject();
        voices.append({ row.value(QStringLiteral("voiceId")).toInt(), row.value(QStringLiteral("voiceName")).toString(),
                        row.value(QStringLiteral("description")).toString(),
                        row.value(QStringLiteral("voiceType")).toInt(), row.value(QStringLiteral("gender")).toInt(),
                        row.value(QStringLiteral("language")).toInt() });
        nextId = std::max(nextId, voices.last().voiceId + 1);
    }
    QMutexLocker lock(&data.mutex);
    data.voices = voices;
    // Takes the larger of the stored counter and the highest id plus one. With voices up to 512
    // and a stored 520 the next id is 520, so ids of deleted voices are not handed out again;
    // without a stored counter it is 513.
    data.nextVoiceId = std::max(nextId, content.value(QStringLiteral("nextVoiceId")).toInt());
}

using Data = std::shared_ptr<ApiData>;

// ---- Account centre ----------------------------------------------------

QJsonObject memberRow(const TeamMember &m, const StandinRequest &request)
{
    // A double holds whole numbers exactly up to 2^53, about 9.0e15, so ids near 8.8e12 and
    // millisecond times pass unchanged.
    return { { QStringLiteral("userId"), double(m.userId) },
             { QStringLiteral("userName"), m.userName },
             { QStringLiteral("status"), m.status },
             { QStringLiteral("statusName"),
               m.status == 1 ? text(request, "Joined", "已加入") : text(request, "Invited", "已邀请") },
             { QStringLiteral("cost"), m.cost },
             { QStringLiteral("initTime"), double(m.initTime) } };
}

// Filters first and pages afterwards, so the pages cover only the matching members. An absent or
// empty searchText matches everyone.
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
    // The comparison is exact and case-sensitive, unlike the search in teamMembers. Check and
    // insertion share one lock, so two simultaneous invitations of one name cannot both pass.
    for (const TeamMember &member : data->team) {
        if (member.userName == name)
            return badRequest(text(request, "The user is already in your team", "该用户已在团队中"));
    }
    // Goes to the front, so the new member appears first in the list, as invited (0) and without
    // cost.
    data->team.prepend({ 8800000000000LL + 1000 + data->team.size(), name, 0, 0.0, kBaseTime });
    return StandinReply::json(QJsonValue::Null);
}

StandinReply removeMember(const Data &data, const StandinRequest &request)
{
    const QJsonValue id = request.jsonObject().value(QStringLiteral("userId"));
    // Read as 64 bits: these ids do not fit an int, and toInt() would return 0 for them. Going
    // through a variant also accepts an id sent as a string of digits.
    const qint64 userId = id.toVariant().toLongLong();
    QMutexLocker lock(&data->mutex);
    for (int i = 0; i < data->team.size(); ++i) {
        if (data->team.at(i).userId == userId) {
            // Returning right after the removal matters, as the indexes behind i have shifted.
            data->team.removeAt(i);
            return StandinReply::json(QJsonValue::Null);
        }
    }
    return badRequest(text(request, "The member does not exist", "成员不存在"));
}

// Only checks that there is text besides spaces; the content is not kept.
StandinReply feedback(const StandinRequest &request)
{
    if (request.jsonObject().value(QStringLiteral("content")).toString().trimmed().isEmpty())
        return badRequest(text(request, "Please enter your feedback", "请输入反馈内容"));
    return StandinReply::json(QJsonValue::Null);
}

StandinReply feeList(const StandinRequest &request)
{
    // The English units start with a space and the Chinese ones do not, so cost and unit can be
    // joined directly: "3 points/minute" or "3积分/分钟".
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
        { "Speech generation", "语音生成", 1, " point/100 characters", "积分/100字" },
        { "Screen translation", "截图翻译", 5, " points/time", "积分/次" },
        { "Chat bot", "聊天机器人", 1, " point/message", "积分/条" },
    };
    QJsonArray rows;
    for (const auto &fee : fees)
        rows.append(QJsonObject { { QStringLiteral("businessName"), text(request, fee.name, fee.nameZh) },
                                  { QStringLiteral("cost"), fee.cost },
                                  { QStringLiteral("description"), text(request, fee.unit, fee.unitZh) } });
    return StandinReply::json(rows);
}

StandinReply officialQr(const StandinRequest &request)
{
    // Returns only the address; the picture itself is served by the route registered in
    // accountcentreroutes.cpp.
    return StandinReply::json(origin(request) + QStringLiteral("/static/official-account-qr.png"));
}

StandinReply globalConfig(const StandinRequest &request)
{
    const QJsonObject body = request.jsonObject();
    // The version must be a JSON string; a number is refused just like a missing field.
    if (!body.value(QStringLiteral("winVersion")).isString())
        return badRequest(QStringLiteral("winVersion is required"));
    // Links are built on the address the request came to, so they lead back to this server.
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

// ---- Own voices ------------------------------------------------------------

StandinReply ownVoiceUrl(const Data &data, const StandinRequest &request)
{
    const int voiceId = request.jsonObject().value(QStringLiteral("voiceId")).toInt();
    bool known = false;
    {
        // The inner block releases the lock before the sample address is made, which needs only
        // the id.
        QMutexLocker lock(&data->mutex);
        for (const OwnVoice &voice : data->voices)
            known = known || voice.voiceId == voiceId;
    }
    if (!known)
        return badRequest(text(request, "The voice does not exist", "声音不存在"));
    // The word "voice" and the id together name the sample.
    return standinSampleAddress(request, QStringLiteral("voice"), voiceId);
}

StandinReply ownVoices(const Data &data, const StandinRequest &request)
{
    QJsonArray rows;
    QMutexLocker lock(&data->mutex);
    for (const OwnVoice &voice : data->voices)
        rows.append(voiceRow(voice));
    return page(rows, request);
}

StandinReply addVoice(const Data &data, const StandinRequest &request)
{
    const QJsonObject body = request.jsonObject();
    QJsonObject source;
    // The library lookup fills source and comes before the lock, so an unknown id is refused
    // without touching the data.
    if (!standinLibraryVoice(body.value(QStringLiteral("voiceLibId")).toInt(), request, &source))
        return badRequest(text(request, "The voice does not exist", "声音不存在"));
    QString name = body.value(QStringLiteral("voiceLibName")).toString();
    // An empty or missing name falls back to the library voice's own name.
    if (name.isEmpty())
        name = source.value(QStringLiteral("voiceName")).toString();
    QMutexLocker lock(&data->mutex);
    // The id is taken and advanced under the lock, so two additions cannot get the same one. On
    // the seeded data the first addition becomes voice 513 at the head of the list. Its type is
    // set to 2 regardless of the source.
    data->voices.prepend({ data->nextVoiceId++, name, source.value(QStringLiteral("description")).toString(), 2,
                           source.value(QStringLiteral("gender")).toInt(),
                           source.value(QStringLiteral("language")).toInt() });
    keepVoices(*data);
    return StandinReply::json(QJsonValue::Null);
}

StandinReply editVoice(const Data &data, const StandinRequest &request)
{
    const QJsonObject body = request.jsonObject();
    const int voiceId = body.value(QStringLiteral("voiceId")).toInt();
    // Trimmed before the check, so a name of spaces alone is refused and a stored name has none
    // around it.
    const QString name = body.value(QStringLiteral("voiceName")).toString().trimmed();
    if (name.isEmpty())
        return badRequest(text(request, "Please enter a voice name", "请输入声音名称"));
    QMutexLocker lock(&data->mutex);
    for (OwnVoice &voice : data->voices) {
        if (voice.voiceId == voiceId) {
            voice.voiceName = name;
            // A request without a description clears the old one, so clients must send both
            // fields.
            voice.description = body.value(QStringLiteral("description")).toString();
            // Saved while the lock is held, so the stored list matches this change and not a later
            // one.
            keepVoices(*data);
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
            // The counter is stored along with the shorter list, so the deleted id stays used
            // after a restore.
            keepVoices(*data);
            return StandinReply::json(QJsonValue::Null);
        }
    }
    return badRequest(text(request, "The voice does not exist", "声音不存在"));
}

} // namespace

void registerApiRoutes(StandinServer &server)
{
    // Shared ownership keeps the data alive for as long as a handler or the restore callback holds
    // a copy, well after this function returns.
    const Data data = std::make_shared<ApiData>();
    // Must be set before the voice routes are registered, since keepVoices uses the pointer
    // without a check.
    data->store = &server.store();
    server.store().addSection(kVoiceSection, [data](const QJsonObject &content) { restoreVoices(*data, content); });
    // Adapts a handler that takes the data to the one-argument form route() is given, binding a
    // copy of the shared pointer. Handlers without shared data, such as feedback and feeList, are
    // registered directly.
    const auto withData = [data](StandinReply (*handler)(const Data &, const StandinRequest &)) {
        return [data, handler](const StandinRequest &request) { return handler(data, request); };
    };

    StandinServer *const account = &server;
    server.route(QStringLiteral("/api/setting/getUserInfo"), [account](const StandinRequest &request) {
        // The profile belongs to the server and not to ApiData, so it is asked afresh for each
        // request and is not covered by the mutex above.
        return StandinReply::json(account->profile().userInfo(StandinRoute::chinese(request)));
    });
    server.route(QStringLiteral("/api/setting/feedback"), feedback);
    server.route(QStringLiteral("/api/teams/invite"), withData(invite));
    server.route(QStringLiteral("/api/teams/getMembers"), withData(teamMembers));
    server.route(QStringLiteral("/api/teams/removeUser"), withData(removeMember));
    server.route(QStringLiteral("/api/voice/library/addVoice"), withData(addVoice));
    server.route(QStringLiteral("/api/voice/myVoice/getList"), withData(ownVoices));
    server.route(QStringLiteral("/api/voice/myVoice/edit"), withData(editVoice));
    server.route(QStringLiteral("/api/voice/myVoice/delete"), withData(deleteVoice));
    server.route(QStringLiteral("/api/voice/myVoice/getVoiceUrl"), withData(ownVoiceUrl));
    server.route(QStringLiteral("/api/config/getGlobalConfig"), globalConfig);
    server.route(QStringLiteral("/api/config/pointCostList"), feeList);
    server.route(QStringLiteral("/api/account/getWechatOfficialQRCode"), officialQr);
}
