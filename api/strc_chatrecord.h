#pragma once

#include <QMetaType>
#include <QString>

// One stored message of a saved chat.
struct strc_chatRecord
{
    QString role;
    QString content;
};

Q_DECLARE_METATYPE(strc_chatRecord)
