#include "sounddevicesource.h"

#include "audiodevicenames.h"
#include "audiodevices.h"

namespace {

const QString kRealm = QStringLiteral("default");

} // namespace

SoundDeviceSource SoundDeviceSource::system()
{
    SoundDeviceSource source;
    source.inputDevices = [] { return AudioDevices::inputDevices(); };
    source.outputDevices = [] { return AudioDevices::outputDevices(); };
    source.findInputDevice = [](const QString &name) { return AudioDevices::findInputDevice(name, kRealm); };
    source.findOutputDevice = [](const QString &name) { return AudioDevices::findOutputDevice(name, kRealm); };
    source.descriptions = [](bool input) {
        return AudioDeviceNames::descriptions(input ? AudioDeviceNames::Direction::Capture
                                                    : AudioDeviceNames::Direction::Playback);
    };
    return source;
}
