#pragma once

#include <QAudioDeviceInfo>
#include <QList>
#include <QString>

// The sound system's devices as the windows list and find them.
namespace AudioDevices {

// Devices of the realm "default" only, in the platform's order.
QList<QAudioDeviceInfo> inputDevices();
QList<QAudioDeviceInfo> outputDevices();
// The device with exactly that name and realm, else the platform's default
// device (null, with a warning, when there is no sound system).
QAudioDeviceInfo findInputDevice(const QString &name, const QString &realm);
QAudioDeviceInfo findOutputDevice(const QString &name, const QString &realm);
// False for an empty name without looking.
bool audioDeviceExists(bool input, const QString &name, const QString &realm);

} // namespace AudioDevices
