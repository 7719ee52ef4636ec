#pragma once

#include "accountrequests.h"
#include "chatbot.h"
#include "chatrowlist.h"
#include "modalanswer.h"
#include "standinchat.h"
#include "standinfixture.h"
#include "settinginterfacebussiness.h"
#include "standinwsreply.h"
#include "streamingclients.h"
#include "toastcollector.h"
#include "wchatitem.h"
#include "wrobotchat.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

// The chat feature against the stand-in service: the settings point at it,
// the session holds one of its tokens, the HTTP worker and the streaming
// clients run as the program runs them, and a recording navigator stands in
// for the shell.
struct ChatFixture : StandinFixture
{
    static constexpr const char *kChat = "/service/v1/chat";

    bool start() { return StandinFixture::start(AccountRequestsWorker | StreamingClientsThreads | RecordedNavigator); }

    static ChatBot *bot() { return StreamingClients::instance()->chatBot(); }
    std::shared_ptr<StandinChat> chat() const { return StandinChat::of(server); }

    QList<QJsonObject> chatMessages() const { return messages(QLatin1String(kChat)); }
    QStringList chatTypes() const { return types(QLatin1String(kChat)); }

    // The questions the stand-in received, in order.
    QStringList questions() const
    {
        QStringList sent;
        for (const QJsonObject &message : chatMessages()) {
            if (message.value(QStringLiteral("type")).toString() == QLatin1String("RESULT"))
                sent << message.value(QStringLiteral("message")).toString();
        }
        return sent;
    }

    static QByteArray piece(const QString &text, bool final)
    {
        return StandinWsReply::result(
            QStringLiteral("CHAT"),
            QJsonObject { { QStringLiteral("message"), text },
                          { QStringLiteral("type"), final ? QStringLiteral("FIN") : QStringLiteral("MID") } });
    }

    // Kinds of the panel's rows, top to bottom.
    static QList<int> kinds(const WRobotChat *panel)
    {
        QList<int> list;
        for (int i = 0; i < panel->rows()->count(); ++i)
            list << panel->row(i)->kind();
        return list;
    }

    static QStringList texts(const WRobotChat *panel, int kind)
    {
        QStringList list;
        for (int i = 0; i < panel->rows()->count(); ++i) {
            if (panel->row(i)->kind() == kind)
                list << panel->row(i)->text();
        }
        return list;
    }

    // The texts of the toasts over scope's window; they go with the call.
    static QStringList takeToasts(QWidget *scope) { return ToastCollector::take(scope->window()); }
};
