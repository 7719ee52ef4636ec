#pragma once

#include <QMetaType>

// The filter of a voice-library request; 0 leaves a field unfiltered.
// label and language take the id of a strc_SoundFilter.
struct strc_SoundType
{
    int gender = 0;
    int label = 0;
    int language = 0;
    int source = 0;
};

Q_DECLARE_METATYPE(strc_SoundType)
