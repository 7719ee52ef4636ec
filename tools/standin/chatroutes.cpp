/*
 * Answers seven paths, six of them from one StandinChat that every such route holds by shared
 * pointer. Template requests only read it; for conversations the order matters, since one needs
 * recorded messages before it can first be saved, and must be saved before its messages can be
 * loaded. Names and error texts follow the language of the request, and the lists go out through
 * the common page helper.
 */
#include "standinroutes.h"

#include "standinchat.h"
#include "standinroute.h"
#include "standinserver.h"

#include <QJsonArray>
#include <QJsonObject>

// The chat service's paths: the bot templates and their types, one
// template's greeting, saving a conversation, the saved chats and their
// messages. Everything reads and changes the server's StandinChat, which the
// chat endpoint fills with what was said.

namespace {

using StandinRoute::badRequest;
using StandinRoute::chinese;
using StandinRoute::page;
using StandinRoute::text;

// The id is the number a template carries as its type, so templateTypes offers the client the same
// values that templateList accepts as a filter.
struct TemplateType
{
    int id;
    const char *name;
    const char *nameZh;
};

const TemplateType kTypes[] = {
    { 1, "Work", "工作" },
    { 2, "Study", "学习" },
    { 3, "Life", "生活" },
    { 4, "Entertainment", "娱乐" },
};

// A type outside the table gives a null string, so its row is still sent, with an empty type name.
QString typeName(const StandinRequest &request, int type)
{
    for (const TemplateType &entry : kTypes) {
        if (entry.id == type)
            return text(request, entry.name, entry.nameZh);
    }
    return QString();
}

QString templateName(const StandinRequest &request, const StandinChat::Template &bot)
{
    return chinese(request) ? bot.nameZh : bot.name;
}

// Builds the row for both the list and the single template, so the two replies cannot differ. In
// English a bot named Planner of type 1 is described as "Planner for everyday work tasks"; the
// type name is lowered because it stands inside the sentence.
QJsonObject templateRow(const StandinRequest &request, const StandinChat::Template &bot)
{
    const QString name = templateName(request, bot);
    return { { QStringLiteral("id"), bot.id },
             { QStringLiteral("name"), name },
             { QStringLiteral("type"), bot.type },
             { QStringLiteral("typeName"), typeName(request, bot.type) },
             { QStringLiteral("description"),
               chinese(request)
                   ? QStringLiteral("%1，帮你处理日常%2任务").arg(name, typeName(request, bot.type))
                   : QStringLiteral("%1 for everyday %2 tasks").arg(name, typeName(request, bot.type).toLower()) },
             { QStringLiteral("initialMessage"),
               chinese(request) ? QStringLiteral("你好！我是你的%1，有什么可以帮你？").arg(name)
                                : QStringLiteral("Hello! I am your %1. How can I help?").arg(name) },
             { QStringLiteral("isRecommend"), bot.isRecommend } };
}

using Chat = std::shared_ptr<StandinChat>;

StandinReply templateList(const Chat &chat, const StandinRequest &request)
{
    const QJsonValue filter = request.jsonObject().value(QStringLiteral("type"));
    QJsonArray rows;
    for (const StandinChat::Template &bot : chat->templates()) {
        // A missing type, 0 or a value that is not a number lets every template through, as toInt
        // gives 0 for the last; 2 keeps only the templates of type 2.
        if (!filter.isUndefined() && filter.toInt() != 0 && filter.toInt() != bot.type)
            continue;
        rows.append(templateRow(request, bot));
    }
    return page(rows, request);
}

StandinReply templateTypes(const StandinRequest &request)
{
    QJsonArray rows;
    for (const TemplateType &type : kTypes)
        rows.append(QJsonObject { { QStringLiteral("id"), type.id },
                                  { QStringLiteral("value"), text(request, type.name, type.nameZh) } });
    return StandinReply::json(QJsonObject { { QStringLiteral("typeList"), rows } });
}

StandinReply oneTemplate(const Chat &chat, const StandinRequest &request)
{
    // Used only after findTemplate has returned true. A request without templateId looks for
    // template 0.
    StandinChat::Template bot {};
    if (!chat->findTemplate(request.jsonObject().value(QStringLiteral("templateId")).toInt(), &bot))
        return StandinReply::failure(10060, text(request, "Template not found", "模板不存在"));
    return StandinReply::json(templateRow(request, bot));
}

StandinReply saveConversation(const Chat &chat, const StandinRequest &request)
{
    const QJsonObject body = request.jsonObject();
    const QString conversation = body.value(QStringLiteral("conversationId")).toString();
    if (conversation.isEmpty())
        return StandinReply::failure(10040, text(request, "No conversation to save", "没有可保存的会话"));
    // A conversation that is already saved passes even without messages, so saving it again is not
    // refused.
    if (chat->messages(conversation).isEmpty() && !chat->isSaved(conversation))
        return StandinReply::failure(10041, text(request, "The conversation has no messages yet", "会话还没有消息"));
    chat->save(conversation, body.value(QStringLiteral("chatName")).toString(),
               body.value(QStringLiteral("templateId")).toInt());
    // Counted after the save, so it takes in the new chat. Pages round up at ten a page: 10 chats
    // make 1 page and 11 make 2.
    const int total = chat->savedChats().size();
    return StandinReply::json(QJsonObject { { QStringLiteral("current"), 1 },
                                            { QStringLiteral("pages"), (total + 9) / 10 },
                                            { QStringLiteral("records"), 1 },
                                            { QStringLiteral("size"), 10 },
                                            { QStringLiteral("total"), total } });
}

StandinReply savedChats(const Chat &chat, const StandinRequest &request)
{
    const QString search = request.jsonObject().value(QStringLiteral("searchText")).toString();
    QJsonArray rows;
    for (const StandinChat::SavedChat &saved : chat->savedChats()) {
        // The last message serves as the preview and, next to the chat name, as the text that is
        // searched. The first is only shown as the synopsis, so a word found there alone does not
        // match. Without messages both are empty and only the name can match.
        const QVector<StandinChat::Message> said = chat->messages(saved.conversationId);
        const QString first = said.isEmpty() ? QString() : said.first().content;
        const QString last = said.isEmpty() ? QString() : said.last().content;
        if (!search.isEmpty() && !saved.chatName.contains(search, Qt::CaseInsensitive)
            && !last.contains(search, Qt::CaseInsensitive))
            continue;
        StandinChat::Template bot {};
        // A saved chat whose template is not found stays in the list with an empty template name.
        const bool known = chat->findTemplate(saved.templateId, &bot);
        rows.append(QJsonObject { { QStringLiteral("id"), saved.id },
                                  { QStringLiteral("chatType"), 1 },
                                  { QStringLiteral("conversationId"), saved.conversationId },
                                  { QStringLiteral("chatName"), saved.chatName },
                                  { QStringLiteral("templateName"), known ? templateName(request, bot) : QString() },
                                  { QStringLiteral("content"), last },
                                  { QStringLiteral("synopsis"), first },
                                  { QStringLiteral("updateTime"), double(saved.updateTime) },
                                  { QStringLiteral("senderId"), 10001 },
                                  { QStringLiteral("receiverId"), 0 } });
    }
    return page(rows, request);
}

StandinReply deleteChats(const Chat &chat, const StandinRequest &request)
{
    QList<int> ids;
    for (const QJsonValue &id : request.jsonObject().value(QStringLiteral("idList")).toArray())
        ids.append(id.toInt());
    // A missing idList or one that is not an array reads as empty and is refused here, before the
    // chat is touched.
    if (ids.isEmpty())
        return badRequest(text(request, "Nothing to delete", "没有要删除的记录"));
    // Only an empty result from remove counts as a failure; otherwise the reply is a plain success
    // with no word on which ids were found.
    if (chat->remove(ids).isEmpty())
        return badRequest(text(request, "The chat does not exist", "会话不存在"));
    return StandinReply::json(QJsonValue::Null);
}

StandinReply chatMessages(const Chat &chat, const StandinRequest &request)
{
    const QString conversation = request.jsonObject().value(QStringLiteral("conversationId")).toString();
    // Recorded messages alone are not enough: a conversation that was held but not saved is
    // refused as well.
    if (!chat->isSaved(conversation))
        return badRequest(text(request, "The chat does not exist", "会话不存在"));
    // Newest first: the client puts each one above the one before.
    const QVector<StandinChat::Message> said = chat->messages(conversation);
    QJsonArray rows;
    // Three messages go out as 2, 1, 0. The order is turned before page sees the rows, so paging
    // starts from the latest message. The index is signed, so with no messages it starts at -1 and
    // the loop does not run.
    for (int i = said.size() - 1; i >= 0; --i)
        rows.append(QJsonObject { { QStringLiteral("role"), said.at(i).role },
                                  { QStringLiteral("content"), said.at(i).content } });
    return page(rows, request);
}

} // namespace

void registerChatRoutes(StandinServer &server)
{
    // The chat endpoint's handler fetches this same object with StandinChat::of, which is how its
    // recorded messages reach the routes below.
    const Chat chat = std::make_shared<StandinChat>(&server);
    StandinChat::attach(server, chat);
    // A pace for running the program by hand against the stand-in.
    bool paced = false;
    // The flag stays false when the variable is unset or not a whole number, and the interval is
    // then left as it was. With 0 the chat handler returns its messages at once.
    const int pace = qEnvironmentVariableIntValue("VORNELLE_STANDIN_CHAT_PACE_MS", &paced);
    if (paced)
        chat->setPieceInterval(pace);
    // Binds the chat to a plain function so that it takes the request alone, as a route does. The
    // copied pointer keeps the chat alive for as long as the route exists.
    const auto with = [chat](StandinReply (*handler)(const Chat &, const StandinRequest &)) {
        return [chat, handler](const StandinRequest &request) { return handler(chat, request); };
    };
    server.route(QStringLiteral("/api/config/getChatbotTemplateList"), with(templateList));
    // The types come from a constant table, so this handler needs no chat and is registered
    // directly.
    server.route(QStringLiteral("/api/config/getChatbotTempTypeFilter"), templateTypes);
    server.route(QStringLiteral("/api/config/getChatbotTemplate"), with(oneTemplate));
    server.route(QStringLiteral("/api/chatbot/saveConversation"), with(saveConversation));
    server.route(QStringLiteral("/api/chatbot/getChatbotHistoryList"), with(savedChats));
    server.route(QStringLiteral("/api/chatbot/deleteChatHistory"), with(deleteChats));
    server.route(QStringLiteral("/api/chatbot/load"), with(chatMessages));
}
