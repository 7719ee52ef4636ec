#pragma once

#include <QMetaType>
#include <QString>

// One benefit line of a membership package.
struct strc_packDesc
{
    QString icon;
    QString message;
    QString extra;
};

Q_DECLARE_METATYPE(strc_packDesc)
