/*
 * Builds the table of API requests for the tests: a function that starts each request, the path
 * and body expected on the wire, a scripted answer, and the signal expected for each kind of
 * outcome. Outcomes are plain texts made by RecordDump::call, the formatter ApiRecorder also
 * applies to real emissions, so expected and recorded signals can be compared as strings. okData
 * and paged wrap the reply data, typed and common fill rows whose failures share one signal, and
 * catalogue() puts the rows together. Nothing is sent while the table is built; a request begins
 * when its start function is called.
 */
#include "apicatalogue.h"

#include "rechargebussiness.h"
#include "recorddump.h"
#include "settinginterfacebussiness.h"

using RecordDump::call;

// ApiRecorder writes "main" for the application's thread and the objectName of another thread, so
// these texts must match those names. The extern declarations in the header give the constants
// external linkage, which a const at namespace scope lacks by default.
const QString kMain = QStringLiteral("main");
const QString kHttpThread = QStringLiteral("http_thread");
const QString kRechargeThread = QStringLiteral("RechargeBusinessThread");
const QByteArray kRefused = R"({"code":500,"msg":"Server busy","data":null})";
const QByteArray kUnreadable = "<html><body>502 Bad Gateway</body></html>";

// Gives the text of one sig_common_replay emission: common(1, true, "invite Success") yields
// sig_common_replay(1,true,"invite Success"). A null msg and an empty one both print as "", so an
// outcome cannot tell them apart.
QString common(int type, bool ok, const QString &msg)
{
    return call("sig_common_replay", type, ok, msg);
}

namespace {

// A row whose failures all go through sig_common_replay.
Row typed(const QString &name, std::function<void()> start, const QString &path, const QByteArray &body,
          const QString &thread, const QByteArray &reply, const QString &success, int type, const QString &timeoutText,
          const QString &failText, const QString &unreadableText = QString())
{
    // Row is filled by position, and its outcomes are all QString, so the compiler would not
    // notice a swap. unreadableText is tested with isNull, not isEmpty: when it is left out the
    // unreadable answer gets failText, while an empty literal would count as a text of its own.
    return { name,
             std::move(start),
             path,
             body,
             thread,
             reply,
             success,
             common(type, false, QStringLiteral("Server busy")),
             common(type, false, unreadableText.isNull() ? failText : unreadableText),
             common(type, false, timeoutText),
             common(type, false, failText) };
}

} // namespace

// Takes pages before current, while paged() takes current before pages: pageInfo(25, 10, 3, 2)
// describes the same page as paged(records, 25, 10, 2, 3). A mix-up shows only where the two
// numbers differ.
strc_PageInfo pageInfo(int total, int size, int pages, int current)
{
    strc_PageInfo page;
    page.total = total;
    page.size = size;
    page.pages = pages;
    page.current = current;
    return page;
}

namespace {

QByteArray paged(const QByteArray &records, int total, int size, int current, int pages)
{
    // The arg calls run one after the other, and each replaces the lowest numbered marker in the
    // text so far, inserted text included. So records must not contain a percent sign followed by
    // a digit.
    return QStringLiteral(
               R"({"code":200,"msg":"success","data":{"records":%1,"total":%2,"size":%3,"current":%4,"pages":%5}})")
        .arg(QString::fromUtf8(records))
        .arg(total)
        .arg(size)
        .arg(current)
        .arg(pages)
        .toUtf8();
}

// Pastes data in as raw JSON, so the caller supplies a complete value: null, an object, an array,
// or a string with its own quotes, as the QR row does.
QByteArray okData(const QByteArray &data)
{
    return R"({"code":200,"msg":"success","data":)" + data + '}';
}

} // namespace

QList<Row> catalogue()
{
    // The start lambdas copy this pointer instead of referring to the local, because they run
    // after catalogue() has returned.
    SettingInterfaceBussiness *api = SettingInterfaceBussiness::instance();
    QList<Row> rows;

    // The reply nests packageName and expireTime in userPackageVO, but the record is flat.
    // expireTime stays in milliseconds, while the team and chat rows expect their times as text.
    stru_UserInfo user;
    user.userId = 7;
    user.mobileNumber = QStringLiteral("138");
    user.username = QStringLiteral("ann");
    user.packageName = QStringLiteral("VIP");
    user.expireTime = 1700000000000LL;
    user.balance = 12.5;
    // This signal carries its own code: a refusal passes on the 500 and msg of the reply, a
    // time-out gives -1, and an unreadable answer and an HTTP error both give -2. The failures
    // carry a default record.
    rows << Row {
        "user information",
        [api] { api->getUserInfoReq(); },
        "setting/getUserInfo",
        "",
        kHttpThread,
        okData(
            R"({"userId":7,"username":"ann","mobileNumber":"138","balance":12.5,"userPackageVO":{"packageName":"VIP","expireTime":1700000000000}})"),
        call("sig_getUserInfoReplay", true, 200, QString(), user),
        call("sig_getUserInfoReplay", false, 500, QStringLiteral("Server busy"), stru_UserInfo()),
        call("sig_getUserInfoReplay", false, -2, QStringLiteral("select user info fail"), stru_UserInfo()),
        call("sig_getUserInfoReplay", false, -1, QStringLiteral("select user info timeout"), stru_UserInfo()),
        call("sig_getUserInfoReplay", false, -2, QStringLiteral("select user info fail"), stru_UserInfo())
    };

    rows << typed(
        "invite", [api] { api->inviteUserJoinReq(QStringLiteral("ann")); }, "teams/invite",
        R"({"inviteUserName":"ann"})", kMain, okData("null"), common(1, true, "invite Success"), 1,
        "invite user timeout", "invite user fail");

    // 1700000000000 ms is 2023-11-14 22:13:20 UTC, so the expected text is in a zone eight hours
    // ahead. The id 5000000000 is above 2147483647, so narrowing it to 32 bits on the way would
    // change the dump.
    struc_teamInfo member;
    member.userName = QStringLiteral("bo");
    member.statusName = QStringLiteral("Joined");
    member.cost = 3.5;
    member.initTime = QStringLiteral("2023-11-15 06:13:20");
    member.status = 1;
    member.userId = 5000000000LL;
    rows << typed(
        "team members", [api] { api->getTeamRecordReq(2, 10, QStringLiteral("bo")); }, "teams/getMembers",
        R"({"pageNo":2,"pageSize":10,"searchText":"bo"})", kHttpThread,
        paged(
            R"([{"userName":"bo","statusName":"Joined","cost":3.5,"initTime":1700000000000,"status":1,"userId":5000000000}])",
            25, 10, 2, 3),
        // pages, then total, then current, then the request's serial
        call("sig_searchTeam_replay", 3, 25, 2, QVector<struc_teamInfo> { member }, 0), 2,
        QString::fromUtf8("查询团队成员超时"), QString::fromUtf8("查询团队成员失败"));

    rows << typed(
        "remove member", [api] { api->removeTeamReq(5000000000LL); }, "teams/removeUser", R"({"userId":5000000000})",
        kHttpThread, okData("null"), common(3, true, QString()), 3, "remove user timeout", "remove user fail");

    rows << typed(
        "feedback", [api] { api->feedBackReq(QStringLiteral("slow")); }, "setting/feedback", R"({"content":"slow"})",
        kMain, okData("null"), common(4, true, QString()), 4, QString::fromUtf8("反馈超时"),
        QString::fromUtf8("反馈请求失败"));

    strc_ChatbotInfo bot;
    bot.typeName = QStringLiteral("Work");
    bot.type = 2;
    bot.name = QStringLiteral("Mail");
    bot.id = 41;
    bot.isRecommend = true;
    const QByteArray botReply
        = paged(R"([{"id":41,"name":"Mail","type":2,"typeName":"Work","isRecommend":true}])", 1, 20, 1, 1);
    const QString botSuccess
        = call("sig_getChatBotListReplay", true, 200, pageInfo(1, 20, 1, 1), QVector<strc_ChatbotInfo> { bot });
    // -1 asks for every type and leaves the key out of the body, while 0 is a type like the others
    // and is sent, as the next row shows. Code that treats 0 as "no type" would break that row.
    rows << typed(
        "chat-bot templates, every type", [api] { api->getCharBotListReq(1, 20, -1); }, "config/getChatbotTemplateList",
        R"({"pageNo":1,"pageSize":20})", kHttpThread, botReply, botSuccess, 5, QString::fromUtf8("获取ChatBot超时"),
        QString::fromUtf8("获取ChatBot失败"));
    rows << typed(
        "chat-bot templates of type 0", [api] { api->getCharBotListReq(1, 20, 0); }, "config/getChatbotTemplateList",
        R"({"pageNo":1,"pageSize":20,"type":0})", kHttpThread, botReply, botSuccess, 5,
        QString::fromUtf8("获取ChatBot超时"), QString::fromUtf8("获取ChatBot失败"));

    strc_SoundFilter warm;
    warm.isLabel = true;
    warm.value = QStringLiteral("Warm");
    warm.id = 1;
    strc_SoundFilter english;
    english.value = QStringLiteral("English");
    english.id = 2;
    // Labels are expected ahead of languages, although languageList comes first in the reply.
    rows << typed(
        "voice filters", [api] { api->getFilterListReq(); }, "voice/library/getFilterList", "", kMain,
        okData(R"({"languageList":[{"id":2,"value":"English"}],"labelList":[{"id":1,"value":"Warm"}]})"),
        call("sig_soundFilterReplay", true, 200, QString(), QVector<strc_SoundFilter> { warm, english }), 6,
        QString::fromUtf8("获取声音列表超时"), QString::fromUtf8("获取声音列表失败"));

    // senderId arrives as 3.9 and is expected as 3: the fraction is cut off, not rounded to 4. The
    // null search text of the request is sent as an empty string, not left out.
    strc_ChatHistory chat;
    chat.id = 3;
    chat.chatType = 2;
    chat.conversationId = QStringLiteral("c1");
    chat.updateTime = QStringLiteral("2023-11-15 06:13:20");
    chat.senderId = 3;
    chat.chatName = QStringLiteral("n");
    rows << typed(
        "saved chats", [api] { api->getChatHistoryReq(3, QString(), 15); }, "chatbot/getChatbotHistoryList",
        R"({"pageNo":3,"pageSize":15,"searchText":""})", kMain,
        paged(
            R"([{"id":3,"chatType":2,"conversationId":"c1","chatName":"n","updateTime":1700000000000,"senderId":3.9}])",
            31, 15, 3, 3),
        call("sig_chatHistoryReplay", true, 200, pageInfo(31, 15, 3, 3), QVector<strc_ChatHistory> { chat }), 7,
        "search chatbot history timeout", "search chatbot history fail");

    // The map is ordered by id, so Life comes before Work whatever the order of the reply:
    // sig_chatBotListReplay(true,8,{1:Life,4:Work}). The type number is the second argument here,
    // not the first as in sig_common_replay.
    rows << typed(
        "chat-bot types", [api] { api->getChatbotTypeFilterReq(); }, "config/getChatbotTempTypeFilter", "", kMain,
        okData(R"({"typeList":[{"id":4,"value":"Work"},{"id":1,"value":"Life"}]})"),
        call("sig_chatBotListReplay", true, 8, QMap<int, QString> { { 1, "Life" }, { 4, "Work" } }), 8,
        "get chatbot type timeout", "get chatbot type fail");

    // The ids are strings for the caller and numbers on the wire. "x" is not a number and is
    // expected as 0, in its place between 12 and 99. The last argument gives the unreadable answer
    // its own text.
    rows << typed(
        "delete saved chats",
        [api] {
            api->delChatHsitory({ "12", "x", "99" });
        },
        "chatbot/deleteChatHistory", R"({"idList":[12,0,99]})", kMain, okData("null"), common(9, true, "del Success"),
        9, "del chat history timeout", "del chat history fail", "del chat history");
    // An empty selection still sends a request, with an empty array, and has the same outcomes as
    // a filled one.
    rows << typed(
        "delete no saved chats", [api] { api->delChatHsitory({}); }, "chatbot/deleteChatHistory", R"({"idList":[]})",
        kMain, okData("null"), common(9, true, "del Success"), 9, "del chat history timeout", "del chat history fail",
        "del chat history");

    strc_SoundLib amy;
    amy.voiceLibId = 2001;
    amy.voiceName = QStringLiteral("Amy");
    amy.gender = 2;
    amy.language = 3;
    const QByteArray libraryReply
        = paged(R"([{"voiceLibId":2001,"voiceName":"Amy","gender":2,"language":3}])", 1, 12, 1, 1);
    const QString librarySuccess
        = call("sig_soundLibReplay", true, 200, pageInfo(1, 12, 1, 1), QVector<strc_SoundLib> { amy });
    // The outer lambda can capture by reference since it is called only inside catalogue(). The
    // inner one is kept in the row and runs later, so it must copy api and filter.
    const auto libraryRow = [&](const QString &name, strc_SoundType filter, const QByteArray &body) {
        return typed(
            name, [api, filter] { api->getSoundLIbReq(1, 12, filter); }, "voice/library/getList", body, kHttpThread,
            libraryReply, librarySuccess, 10, "get sound list timeout", "get sound list fail");
    };
    // The filter's values are gender, label, language and source, in that order, and a 0 leaves
    // its key out: { 2, 0, 3, 0 } sends just gender 2 and language 3.
    rows << libraryRow("voice library, two filters", { 2, 0, 3, 0 },
                       R"({"gender":2,"language":3,"pageNo":1,"pageSize":12})");
    rows << libraryRow("voice library, no filter", {}, R"({"pageNo":1,"pageSize":12})");
    rows << libraryRow("voice library, every filter", { 2, 4, 3, 1 },
                       R"({"gender":2,"label":4,"language":3,"pageNo":1,"pageSize":12,"source":1})");

    rows << typed(
        "add library voice", [api] { api->addVoiceReq(2001, QStringLiteral("Amy")); }, "voice/library/addVoice",
        R"({"voiceLibId":2001,"voiceLibName":"Amy"})", kMain, okData("null"), common(11, true, "add Success"), 11,
        "add voice timeout", "add voice fail");

    // Sorted keys on the wire, not the order of the parameters.
    rows << typed(
        "edit own voice", [api] { api->editMyVoice(501, QStringLiteral("Me"), QStringLiteral("mine")); },
        "voice/myVoice/edit", R"({"description":"mine","voiceId":501,"voiceName":"Me"})", kMain, okData("null"),
        common(12, true, "edit Success"), 12, "edit voice timeout", "edit voice fail");

    strc_MyVoice mine;
    mine.voiceId = 501;
    mine.voiceName = QStringLiteral("Me");
    mine.gender = 0; // a missing key reads as 0, not the record's default
    mine.language = 0;
    rows << typed(
        "own voices", [api] { api->getVoiceListReq(2, 5); }, "voice/myVoice/getList", R"({"pageNo":2,"pageSize":5})",
        kHttpThread, paged(R"([{"voiceId":501,"voiceName":"Me"}])", 6, 5, 2, 2),
        call("sig_myVoiceListReplay", true, 200, pageInfo(6, 5, 2, 2), QVector<strc_MyVoice> { mine }), 13,
        "get voice list timeout", "get voice list fail");

    rows << typed(
        "delete own voice", [api] { api->delVoiceReq(501); }, "voice/myVoice/delete", R"({"voiceId":501})", kMain,
        okData("null"), common(14, true, "delete voice Success"), 14, "delete voice timeout", "delete voice fail");

    // The flag picks the path and the type: true gives myVoice and 15, false gives library and 16.
    // The voice's address travels as the msg of sig_common_replay. An unreadable answer is
    // expected with the time-out text, an HTTP error with the fail text.
    rows << typed(
        "own voice sample", [api] { api->getVoiceUrlReq(7, true); }, "voice/myVoice/getVoiceUrl", R"({"voiceId":7})",
        kHttpThread, okData(R"({"voiceUrl":"http://s/7.mp3"})"), common(15, true, "http://s/7.mp3"), 15,
        "get voice url timeout", "get voice url fail", "get voice url timeout");
    rows << typed(
        "library voice sample", [api] { api->getVoiceUrlReq(7, false); }, "voice/library/getVoiceUrl",
        R"({"voiceId":7})", kHttpThread, okData(R"({"voiceUrl":"http://s/lib7.mp3"})"),
        common(16, true, "http://s/lib7.mp3"), 16, "get voice url timeout", "get voice url fail",
        "get voice url timeout");

    strc_transHistory record;
    record.id = 1;
    record.conversationId = QStringLiteral("st-1");
    record.transName = QStringLiteral("Customer call");
    record.transTypeName = QStringLiteral("AI");
    // The page size is the first argument and the page number the second, the reverse of
    // getTeamRecordReq: (10, 2) is sent as pageNo 2 and pageSize 10. getChatRecord below takes
    // them in this order too.
    rows << typed(
        "translation history", [api] { api->getTransHistoryList(10, 2, QStringLiteral("call")); },
        "translate/getTransHistoryList", R"({"pageNo":2,"pageSize":10,"searchText":"call"})", kMain,
        paged(R"([{"id":1,"conversationId":"st-1","transName":"Customer call","transTypeName":"AI"}])", 11, 10, 2, 2),
        call("sig_transHistoryReplay", true, 200, pageInfo(11, 10, 2, 2), QVector<strc_transHistory> { record }), 17,
        "search Trans history timeout", "search Trans history fail");

    rows << typed(
        "delete translation", [api] { api->delTransHistory(9); }, "translate/deletetTransHistory", R"({"idList":[9]})",
        kMain, okData("null"), common(18, true, "delete trans Success"), 18, "delete trans timeout",
        "delete trans fail");

    strc_chatRecord message;
    message.role = QStringLiteral("user");
    message.content = QStringLiteral("hi");
    rows << typed(
        "chat messages", [api] { api->getChatRecord(10, 2, QStringLiteral("chat-1")); }, "chatbot/load",
        R"({"conversationId":"chat-1","pageNo":2,"pageSize":10})", kHttpThread,
        paged(R"([{"role":"user","content":"hi"}])", 11, 10, 2, 2),
        call("sig_chatRecordReplay", true, 200, pageInfo(11, 10, 2, 2), QVector<strc_chatRecord> { message }), 19,
        "get chatbot record timeout", "get chatbot record fail");

    // The scripted reply is a raw string, so its \n stays a backslash and a letter, the JSON
    // escape. The \n in updateInfo here is a real line break, the decoded form.
    strc_globalInfo global;
    global.appWinVersion = QStringLiteral("1.1.0");
    global.forceUpdate = true;
    global.newestFileUrl = QStringLiteral("http://d/x.exe");
    global.updateInfo = QStringLiteral("a\nb");
    // The client id is read while the table is built and must equal the one sent later. It is
    // pasted in unescaped, so it must not hold characters that JSON escapes, such as quotes.
    const QByteArray globalBody
        = "{\"clientId\":\"" + SettingInterfaceBussiness::getClientId().toUtf8() + "\",\"winVersion\":\"1.0.9\"}";
    // Only the controller listens; without an answer it keeps what it has.
    rows << Row {
        "global configuration",
        [api] { api->getGlobalInfo(); },
        "config/getGlobalConfig",
        globalBody,
        kHttpThread,
        okData(
            R"({"appWinVersion":"1.1.0","forceUpdate":true,"newestFileUrl":"http://d/x.exe","updateInfo":"a\nb","websiteRechargeUrl":"http://r"})"),
        call("sig_global_replay", global),
        "",
        "",
        "",
        ""
    };

    // A refusal is silent for the point costs and for the task, package, bundle and QR rows below:
    // their refused outcome is empty, while the other three failures share one text.
    const QString noFees = call("sig_fee_infoList", false, QList<QString>());
    // The expected text is businessName, a space, cost, then description. The space after the 2 is
    // the first character of the description, so the code that joins them must not add another.
    rows << Row { "point costs",
                  [api] { api->getFeeInfo(); },
                  "config/pointCostList",
                  "",
                  kHttpThread,
                  okData(R"([{"businessName":"AI Talk","cost":2,"description":" points/minute"}])"),
                  call("sig_fee_infoList", true, QList<QString> { "AI Talk 2 points/minute" }),
                  "",
                  noFees,
                  noFees,
                  noFees };

    strc_userTask task;
    task.taskId = 2;
    task.taskName = QStringLiteral("First");
    task.taskType = QStringLiteral("NOVICE");
    task.taskStatus = QStringLiteral("UNFINISHED");
    const QString noTasks
        = call("sig_userTaskReplay", false, false, QList<strc_userTask>(), QStringLiteral("System Error"));
    rows << Row { "user tasks",
                  [api] { api->getUserTask(); },
                  "account/getUserTask",
                  "",
                  kHttpThread,
                  okData(R"([{"taskId":2,"taskType":"NOVICE","taskStatus":"UNFINISHED","taskName":"First"}])"),
                  call("sig_userTaskReplay", true, true, QList<strc_userTask> { task }, QString()),
                  "",
                  noTasks,
                  noTasks,
                  noTasks };

    const QString noPackages
        = call("sig_packPageReplay", false, QList<strc_packpageInfo>(), QStringLiteral("System Error"));
    // id and the amounts come from the entry in priceList, name and packageType from the group
    // around it. historyAmount is a string in the reply but a number in the record. count2 has no
    // key in the reply; it is expected as 1 for this single price of packageType 2.
    strc_packpageInfo grouped;
    grouped.id = 22;
    grouped.amount = 49.9;
    grouped.historyAmount = 69.9;
    grouped.name = QStringLiteral("VIP");
    grouped.packageType = 2;
    grouped.count2 = 1;
    rows << Row {
        "grouped packages",
        [api] { api->getPackageInfo(); },
        "config/getPackageConfig/group",
        "",
        kHttpThread,
        okData(R"([{"packageType":2,"name":"VIP","priceList":[{"id":22,"amount":49.9,"historyAmount":"69.9"}]}])"),
        call("sig_packPageReplay", true, QList<strc_packpageInfo> { grouped }, QString()),
        "",
        noPackages,
        noPackages,
        noPackages
    };

    strc_packpageInfo flat;
    flat.id = 5;
    flat.name = QStringLiteral("VIP");
    flat.packageType = 2;
    flat.discount = QString::fromUtf8("7折");
    flat.billType = QStringLiteral("AUTO");
    // The method is looked up by name at run time, so a misspelt name still compiles and the
    // request just never starts. The queued connection runs it in the thread api lives in.
    rows << Row { "flat packages",
                  [api] { QMetaObject::invokeMethod(api, "_getPackageInfox", Qt::QueuedConnection); },
                  "config/getPackageConfig",
                  "",
                  kHttpThread,
                  okData(R"([{"id":5,"name":"VIP","packageType":2,"discount":"7折","billType":"AUTO"}])"),
                  call("sig_packPageReplay", true, QList<strc_packpageInfo> { flat }, QString()),
                  "",
                  noPackages,
                  noPackages,
                  noPackages };

    strc_pointInfo bundle;
    bundle.id = 102;
    bundle.amount = 30;
    bundle.balance = 3000;
    bundle.historyAmount = 30;
    bundle.packageType = 0;
    const QString noBundles
        = call("sig_rechargePointReplay", false, QList<strc_pointInfo>(), QStringLiteral("System Error"));
    rows << Row { "point bundles",
                  [api] { api->getRechargePointInfo(); },
                  "config/getChargePointsConfig",
                  "",
                  kHttpThread,
                  okData(R"([{"id":102,"amount":30,"balance":3000,"historyAmount":"30"}])"),
                  call("sig_rechargePointReplay", true, QList<strc_pointInfo> { bundle }, QString()),
                  "",
                  noBundles,
                  noBundles,
                  noBundles };

    const QString noAddress = call("sig_officAccountReplay", false, QString(), QStringLiteral("System Error"));
    rows << Row { "official account QR",
                  [api] { api->getOfficAccountUrl(); },
                  "account/getWechatOfficialQRCode",
                  "",
                  kHttpThread,
                  okData(R"("http://qr.png")"),
                  call("sig_officAccountReplay", true, QStringLiteral("http://qr.png"), QString()),
                  "",
                  noAddress,
                  noAddress,
                  noAddress };

    // The outcomes are all empty: whatever the answer, no signal is expected, so this row can only
    // check the request itself.
    rows << Row { "complete task",
                  [api] { api->reqCompleteTask(4); },
                  "account/finishUserTask",
                  R"({"taskId":4})",
                  kHttpThread,
                  okData(R"("ok")"),
                  "",
                  "",
                  "",
                  "",
                  "" };

    strc_rechargeInfo order;
    order.id = 5;
    order.payPlatformType = 3;
    order.payReturnShowType = 2;
    order.kind = 1;
    order.pageType = 2;
    // The reply holds none of id, payPlatformType, kind and pageType, so they have to be carried
    // over from the order. kind and pageType are not in the request body either and never leave
    // the program.
    strc_orederInfo answer;
    answer.id = 5;
    answer.payPlatformType = 3;
    answer.base64Image = QStringLiteral("iVBO");
    answer.orderStr = QStringLiteral("ORD1");
    answer.checkoutUrl = QStringLiteral("http://c");
    answer.kind = 1;
    answer.pageType = 2;
    // The lambda copies order, a local that is gone when it runs. The failure texts differ by one
    // word: a time-out lacks the final "error" that an unreadable answer and an HTTP error have.
    rows << Row { "payment order",
                  [order] { reChargeBussiness::instance()->createRechargeUrl(order); },
                  "pay/create-checkout-session",
                  R"({"id":5,"payPlatformType":3,"payReturnShowType":2})",
                  kRechargeThread,
                  okData(R"({"base64Image":"iVBO","orderStr":"ORD1","checkoutUrl":"http://c"})"),
                  call("sigChargeCode", true, answer, QString()),
                  call("sigChargeCode", false, strc_orederInfo(), QStringLiteral("Server busy")),
                  call("sigChargeCode", false, strc_orederInfo(), QStringLiteral("get getRechargePointInfo error")),
                  call("sigChargeCode", false, strc_orederInfo(), QStringLiteral("get getRechargePointInfo")),
                  call("sigChargeCode", false, strc_orederInfo(), QStringLiteral("get getRechargePointInfo error")) };
    return rows;
}
