#pragma once

#include <QAudioDeviceInfo>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// Where the sound source page gets its devices: the sound system's lists and
// lookups and the descriptions people recognise. A test puts its own lists in.
struct SoundDeviceSource
{
    // Device names, in the sound system's order.
    std::function<QStringList()> inputDevices;
    std::function<QStringList()> outputDevices;
    // The device of that name, else the system's default one.
    std::function<QAudioDeviceInfo(const QString &name)> findInputDevice;
    std::function<QAudioDeviceInfo(const QString &name)> findOutputDevice;
    // Device name to the text an item shows; a name missing here shows itself.
    std::function<QMap<QString, QString>(bool input)> descriptions;

    // The sound system of this machine.
    static SoundDeviceSource system();
};
