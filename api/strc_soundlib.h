/*
 * One row of the page that sig_soundLibReplay delivers.
 */
#pragma once

#include <QMetaType>
#include <QString>

// One voice of the voice library.
struct strc_SoundLib
{
    QString description;
    // Here 0 is just the default; in strc_SoundType it means unfiltered.
    int gender = 0;
    int label = 0;
    int language = 0;
    int voiceStatus = 0;
    QString voiceStatusDesc;
    int source = 0;
    int voiceLibId = 0;
    int clonedByCount = 0;
    QString voiceName;
};

Q_DECLARE_METATYPE(strc_SoundLib)
