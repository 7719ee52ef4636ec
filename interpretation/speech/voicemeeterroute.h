#pragma once

#include <QAudioDeviceInfo>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

// Finding the virtual audio route among the sound devices, and offering to
// make it. A device plays the route's part when its name, or the
// description the sound server shows for it, contains the marker
// (case-sensitive): on Linux the names are meant for programs
// ("VoiceMeeter_Input") and the vendor's wording is the description.
class VoiceMeeterRoute
{
public:
    struct Device
    {
        QString name;
        QString description;
    };

    static bool matches(const Device &device, const QString &marker);
    // The first matching device's name, empty when none matches.
    static QString firstMatch(const QList<Device> &devices, const QString &marker);

    using Lister = std::function<QList<Device>(bool input)>;

    // The "default" realm's devices with their descriptions.
    static QList<Device> outputDevices();
    static QList<Device> inputDevices();
    // Tests list devices of their own; an empty lister asks the sound system.
    static void setDeviceLister(Lister lister);

    // The device of that name, else the one whose description is that name,
    // else the system's default device.
    static QAudioDeviceInfo findOutput(const QString &name);
    static QAudioDeviceInfo findInput(const QString &name);
    using Resolver = std::function<QAudioDeviceInfo(bool input, const QString &name)>;
    // Tests that need no sound pick the devices; empty: the sound system.
    static void setDeviceResolver(Resolver resolver);

    // Runs the installer question (modal) and, after a yes, has the route
    // made; a refusal with a reason is shown as a toast on parent. The
    // texts come translated by the asking window; on a system whose route
    // lasts only until the sound server restarts, the warning says that
    // instead. Returns whether a route exists now or an installer runs.
    static bool offerInstall(QWidget *parent, const QString &question, const QString &warning,
                             const QString &temporaryWarning);
};
