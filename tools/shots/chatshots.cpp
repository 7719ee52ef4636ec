// The AI chat: a new chat with its greeting, a conversation with a long
// streamed answer and a link, the save dialog, the saved chats and the
// template library.
#include "shotscenes.h"

#include "chatrowlist.h"
#include "robotchatmainui.h"
#include "settinginterfacebussiness.h"
#include "standinserver.h"
#include "standinwsreply.h"
#include "wchatbotmainui.h"
#include "wchatitem.h"
#include "whistorypage.h"
#include "navig_type.h"
#include "windowregistry.h"
#include "wlibarary.h"
#include "wname.h"
#include "wrobotchat.h"

#include <QJsonObject>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

namespace {

QByteArray piece(const QString &text, bool final)
{
    return StandinWsReply::result(
        QStringLiteral("CHAT"),
        QJsonObject { { QStringLiteral("message"), text },
                      { QStringLiteral("type"), final ? QStringLiteral("FIN") : QStringLiteral("MID") } });
}

QString longAnswer(bool chinese)
{
    if (chinese)
        return QString::fromUtf8(
            "当然可以。下面是一个三天的京都行程建议：\n\n第一天：清水寺、二年坂和三年坂，傍晚去祇园散步。\n"
            "第二天：早上去伏见稻荷大社，避开人流；下午参观东福寺。\n第三天：岚山竹林、天龙寺，"
            "最后乘坐嵯峨野观光小火车。\n\n更多交通信息请看 https://www.example.com/kyoto-guide");
    return QStringLiteral("Of course. Here is a three-day plan for Kyoto:\n\nDay 1: Kiyomizu-dera, the old lanes of "
                          "Ninenzaka and Sannenzaka, and an evening walk through Gion.\nDay 2: Fushimi Inari early in "
                          "the morning before the crowds, then Tofuku-ji in the afternoon.\nDay 3: the bamboo grove of "
                          "Arashiyama, Tenryu-ji, and the Sagano scenic railway.\n\nTimetables and tickets: "
                          "https://www.example.com/kyoto-guide");
}

void chatScenes(ShotContext &context)
{
    auto *chat = qobject_cast<RobotChatMainUI *>(WindowRegistry::instance().window(Navig_AIChat));
    if (!chat)
        return;
    WRobotChat *panel = chat->chatPanel();

    // A new chat: a time row and the greeting.
    chat->hide();
    chat->openFromNavigation(0);
    context.waitUntil([panel] { return panel->rows()->count() >= 2 && panel->link() == WRobotChat::Link::Up; }, 5000);
    context.shoot(chat, QStringLiteral("new-chat"));

    // A long answer streamed in pieces, with a link.
    // The interface speaks Chinese when the window's title is translated.
    const bool chinese = chat->windowTitle() != QLatin1String("Chat");
    const QString answer = longAnswer(chinese);
    QList<QByteArray> frames;
    for (int at = 0; at < answer.size(); at += 6)
        frames << piece(answer.mid(at, 6), false);
    frames << piece(answer, true);
    context.service.scriptWs(QStringLiteral("/service/v1/chat"), "\"type\":\"RESULT\"", frames);
    auto *input = panel->findChild<QTextEdit *>(QStringLiteral("textEdit"));
    input->setPlainText(chinese ? QString::fromUtf8("帮我规划三天的京都行程")
                                : QStringLiteral("Plan three days in Kyoto for me"));
    panel->on_pb_send_clicked();
    context.waitUntil([panel] { return panel->isReady() && panel->rows()->count() >= 5; }, 5000);
    context.settle(300);
    context.shoot(chat, QStringLiteral("conversation"));
    context.service.clearWsScripts();

    // The save dialog over the chat.
    QTimer::singleShot(0, chat, [&context, chat] {
        context.shoot(chat, QStringLiteral("save-dialog"));
        if (WName *dialog = chat->saveDialog())
            dialog->reject();
    });
    chat->saveChatRecord();
    panel->markSaved();
    chat->close();

    // The Chat AI page alone: the saved chats (two pages) and the library.
    QWidget *page = WindowRegistry::instance().createPage(WindowRegistry::ChatSettingsPage, nullptr);
    auto *settings = qobject_cast<WChatBotMainUI *>(page);
    if (!settings) {
        delete page;
        return;
    }
    settings->resize(830, 660);
    settings->show();
    settings->on_pb_history_clicked();
    context.waitUntil([settings] { return !settings->historyPage()->records().isEmpty(); }, 5000);
    context.shoot(settings, QStringLiteral("saved-chats"));
    settings->on_pb_lib_clicked();
    // The filter is asked for once per process; this page came later.
    SettingInterfaceBussiness::instance()->getChatbotTypeFilterReq();
    context.waitUntil([settings] { return settings->library()->total() > 0 && !settings->typeButtons().isEmpty(); },
                      5000);
    context.shoot(settings, QStringLiteral("library"));
    delete settings;
}

} // namespace

VORNELLE_SHOT_SCENES("chat", chatScenes);
