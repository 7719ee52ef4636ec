/*
 * Fills a SoundDeviceSource with functions that ask the real sound system.
 */
#include "sounddevicesource.h"

#include "audiodevicenames.h"
#include "audiodevices.h"

namespace {

// Passed to both lookups, so input and output devices are searched for in the same realm.
const QString kRealm = QStringLiteral("default");

// Keeps the order and any repeated names of the given list.
QStringList namesOf(const QList<QAudioDeviceInfo> &devices)
{
    QStringList names;
    for (const QAudioDeviceInfo &device : devices)
        names << device.deviceName();
    return names;
}

} // namespace

// The functions hold no device data: each call asks again, so a list can differ from the one
// before it.
SoundDeviceSource SoundDeviceSource::system()
{
    SoundDeviceSource source;
    source.inputDevices = [] { return namesOf(AudioDevices::inputDevices()); };
    source.outputDevices = [] { return namesOf(AudioDevices::outputDevices()); };
    source.findInputDevice = [](const QString &name) { return AudioDevices::findInputDevice(name, kRealm); };
    source.findOutputDevice = [](const QString &name) { return AudioDevices::findOutputDevice(name, kRealm); };
    source.descriptions = [](bool input) {
        return AudioDeviceNames::descriptions(input ? AudioDeviceNames::Direction::Capture
                                                    : AudioDeviceNames::Direction::Playback);
    };
    return source;
}
