/*
 * Plain row that sig_getChatBotListReplay delivers in a QVector beside the reply's paging block.
 */
#pragma once

#include <QMetaType>
#include <QString>

// One chat-bot template.
struct strc_ChatbotInfo
{
    QString typeName;
    int type = 0;
    QString name;
    QString description;
    int id = 0;
    QString initialMessage;
    bool isRecommend = false;
};

Q_DECLARE_METATYPE(strc_ChatbotInfo)
