#pragma once

#include <QMetaType>
#include <QString>

// One filter value of the voice library: a label or a language.
struct strc_SoundFilter
{
    bool isLabel = false;
    QString value; // the shown name
    int id = 0; // the value sent back as a filter
};

Q_DECLARE_METATYPE(strc_SoundFilter)
