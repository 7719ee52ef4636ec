#pragma once

#include <QMetaType>
#include <QString>

// One of the user's own voices.
struct strc_MyVoice
{
    QString description;
    int voiceId = 0;
    QString voiceName;
    int voiceType = 0;
    int gender = 1;
    int language = 1;
};

Q_DECLARE_METATYPE(strc_MyVoice)
