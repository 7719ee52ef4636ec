/*
 * Lists the sound devices with their descriptions, picks one by name, and asks the user before the
 * virtual route is installed. Listing and picking each try a replaceable function first and turn
 * to AudioDevices only when none is set. Picking by description goes through the lists, so a set
 * lister affects it, while a set resolver bypasses both. The install step works separately,
 * through VirtualAudioRoute.
 */
#include "voicemeeterroute.h"

#include "audiodevicenames.h"
#include "audiodevices.h"
#include "dialogstacking.h"
#include "virtualaudioroute.h"
#include "wconformdlg.h"
#include "wtip.h"

namespace {

const QString kRealm = QStringLiteral("default");

VoiceMeeterRoute::Lister &lister()
{
    // Created on first use, so the setter works however early it is called.
    static VoiceMeeterRoute::Lister l;
    return l;
}

QList<VoiceMeeterRoute::Device> describe(const QList<QAudioDeviceInfo> &devices, AudioDeviceNames::Direction direction)
{
    const QMap<QString, QString> descriptions = AudioDeviceNames::descriptions(direction);
    QList<VoiceMeeterRoute::Device> out;
    // A device without a description stays in the list with an empty one and can then match by
    // name only.
    for (const QAudioDeviceInfo &device : devices)
        out.append({ device.deviceName(), descriptions.value(device.deviceName()) });
    return out;
}

VoiceMeeterRoute::Resolver &resolver()
{
    static VoiceMeeterRoute::Resolver r;
    return r;
}

QAudioDeviceInfo find(bool input, const QString &name)
{
    if (resolver())
        return resolver()(input, name);
    // An exact device name wins over another device's description. If VoiceMeeter_Input is
    // described as "VoiceMeeter Input", asking for the latter finds no such name, matches the
    // description and opens VoiceMeeter_Input.
    if (!name.isEmpty() && !AudioDevices::audioDeviceExists(input, name, kRealm)) {
        const QList<VoiceMeeterRoute::Device> devices
            = input ? VoiceMeeterRoute::inputDevices() : VoiceMeeterRoute::outputDevices();
        for (const VoiceMeeterRoute::Device &device : devices) {
            if (device.description == name)
                return input ? AudioDevices::findInputDevice(device.name, kRealm)
                             : AudioDevices::findOutputDevice(device.name, kRealm);
        }
    }
    return input ? AudioDevices::findInputDevice(name, kRealm) : AudioDevices::findOutputDevice(name, kRealm);
}

} // namespace

bool VoiceMeeterRoute::matches(const Device &device, const QString &marker)
{
    // An empty marker matches every device, since each string contains the empty one.
    return device.name.contains(marker, Qt::CaseSensitive) || device.description.contains(marker, Qt::CaseSensitive);
}

QString VoiceMeeterRoute::firstMatch(const QList<Device> &devices, const QString &marker)
{
    for (const Device &device : devices) {
        if (matches(device, marker))
            return device.name;
    }
    return QString();
}

void VoiceMeeterRoute::setDeviceResolver(Resolver r)
{
    resolver() = std::move(r);
}

void VoiceMeeterRoute::setDeviceLister(Lister l)
{
    lister() = std::move(l);
}

QList<VoiceMeeterRoute::Device> VoiceMeeterRoute::outputDevices()
{
    if (lister())
        return lister()(false);
    return describe(AudioDevices::outputDevices(), AudioDeviceNames::Direction::Playback);
}

QList<VoiceMeeterRoute::Device> VoiceMeeterRoute::inputDevices()
{
    if (lister())
        return lister()(true);
    return describe(AudioDevices::inputDevices(), AudioDeviceNames::Direction::Capture);
}

QAudioDeviceInfo VoiceMeeterRoute::findOutput(const QString &name)
{
    return find(false, name);
}

QAudioDeviceInfo VoiceMeeterRoute::findInput(const QString &name)
{
    return find(true, name);
}

bool VoiceMeeterRoute::offerInstall(QWidget *parent, const QString &question, const QString &warning,
                                    const QString &temporaryWarning)
{
    VirtualAudioRoute *route = VirtualAudioRoute::instance();
    int answer = 0;
    {
        // The block destroys the dialog before the installation begins.
        WConformDlg dialog;
        DialogStacking::placeAbove(&dialog, parent);
        answer = dialog.setWarnMessage(question, route->isTemporary() ? temporaryWarning : warning);
    }
    if (answer != 1)
        return false;
    const VirtualAudioRoute::Result result = route->install();
    if (result.outcome == VirtualAudioRoute::Outcome::Failed) {
        if (!result.message.isEmpty())
            WTip::showMessage(parent, result.message);
        return false;
    }
    // True covers every outcome but Failed, so the device may not be there yet; callers have to
    // search for it again.
    return true;
}
