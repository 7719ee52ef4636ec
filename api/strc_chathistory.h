/*
 * Plain row that sig_chatHistoryReplay delivers in a QVector.
 */
#pragma once

#include <QMetaType>
#include <QString>

// One saved chat.
struct strc_ChatHistory
{
    // Without the initialisers a default-initialised row would hold indeterminate integers.
    int id = 0;
    int chatType = 1;
    QString conversationId;
    QString content;
    QString updateTime; // "yyyy-MM-dd hh:mm:ss", local time
    int receiverId = 0;
    int senderId = 0;
    QString synopsis;
    QString templateName;
    QString chatName;
};

Q_DECLARE_METATYPE(strc_ChatHistory)
