#pragma once

#include <QMap>
#include <QString>

// What the sound system calls its devices for people. The audio device lists
// carry names meant for programs ("VoiceMeeter_Input.monitor"); where a device
// is shown to the user, its description is the text, while the name stays what
// is stored and matched.
class AudioDeviceNames
{
public:
    enum class Direction { Playback, Capture };

    // Device name to description for every device of that direction; empty
    // when the sound system cannot be asked.
    static QMap<QString, QString> descriptions(Direction direction);

    // The description of one device, or the name itself when none is known.
    static QString displayName(Direction direction, const QString &name);
};
