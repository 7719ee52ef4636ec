/*
 * Plain row that sig_transHistoryReplay delivers.
 */
#pragma once

#include <QMetaType>
#include <QString>

// One saved translation conversation.
struct strc_transHistory
{
    int id = 0;
    QString conversationId;
    QString transName;
    QString transTypeName;
};

// Lets QVariant hold the type; needs the complete struct above.
Q_DECLARE_METATYPE(strc_transHistory)
