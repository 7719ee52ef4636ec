// The audio devices of the sound system, as the windows offer and find them.

#include "audiodevices.h"

#include <QAudio>

namespace {

const QString kRealm = QStringLiteral("default");

// The platform may list one device under several back ends; only the
// "default" one is offered, so that each device appears once. Without a
// sound server Qt's PulseAudio back end lists one device without a name,
// which stands for no device at all.
QList<QAudioDeviceInfo> devicesOf(QAudio::Mode mode)
{
    QList<QAudioDeviceInfo> devices;
    for (const QAudioDeviceInfo &device : QAudioDeviceInfo::availableDevices(mode)) {
        if (device.realm() == kRealm && !device.deviceName().isEmpty())
            devices << device;
    }
    return devices;
}

// Null when no device has exactly that name and realm; never for an empty name.
QAudioDeviceInfo exactDevice(QAudio::Mode mode, const QString &name, const QString &realm)
{
    if (name.isEmpty())
        return QAudioDeviceInfo();
    for (const QAudioDeviceInfo &device : QAudioDeviceInfo::availableDevices(mode)) {
        if (device.deviceName() == name && device.realm() == realm)
            return device;
    }
    return QAudioDeviceInfo();
}

QAudioDeviceInfo findDevice(QAudio::Mode mode, const QString &name, const QString &realm)
{
    const QAudioDeviceInfo device = exactDevice(mode, name, realm);
    if (!device.isNull())
        return device;
    const QAudioDeviceInfo fallback
        = mode == QAudio::AudioInput ? QAudioDeviceInfo::defaultInputDevice() : QAudioDeviceInfo::defaultOutputDevice();
    if (fallback.isNull()) {
        qWarning("No %s device: the sound system lists none (is a PulseAudio server running?)",
                 mode == QAudio::AudioInput ? "capture" : "playback");
    }
    return fallback;
}

} // namespace

QList<QAudioDeviceInfo> AudioDevices::inputDevices()
{
    return devicesOf(QAudio::AudioInput);
}

QList<QAudioDeviceInfo> AudioDevices::outputDevices()
{
    return devicesOf(QAudio::AudioOutput);
}

QAudioDeviceInfo AudioDevices::findInputDevice(const QString &name, const QString &realm)
{
    return findDevice(QAudio::AudioInput, name, realm);
}

QAudioDeviceInfo AudioDevices::findOutputDevice(const QString &name, const QString &realm)
{
    return findDevice(QAudio::AudioOutput, name, realm);
}

bool AudioDevices::audioDeviceExists(bool input, const QString &name, const QString &realm)
{
    return !exactDevice(input ? QAudio::AudioInput : QAudio::AudioOutput, name, realm).isNull();
}
