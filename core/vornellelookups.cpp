// The controller's lookups: the cached languages and speakers, and the audio
// devices of the sound system.

#include "vornelle.h"

#include <QAudio>
#include <QAudioDeviceInfo>

#include <set>

namespace {

const QString kRealm = QStringLiteral("default");

// Writes out only on a match, so after a false return the caller's value is unchanged. The
// comparison is case-sensitive: "EN" does not find "en".
bool findLanguage(const std::vector<TranslationLanguage> &list, const QString &code, TranslationLanguage &out)
{
    for (const TranslationLanguage &language : list) {
        if (language.language == code) {
            out = language;
            return true;
        }
    }
    return false;
}

// The set has already sorted the ids and dropped repeats, so copying is enough: 3, 1, 3 inserted
// comes out as 1, 3.
QList<int> ascending(const std::set<int> &ids)
{
    return QList<int>(ids.begin(), ids.end());
}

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
    // Without this check an empty name could match the nameless PulseAudio entry and pass for a
    // real device.
    if (name.isEmpty())
        return QAudioDeviceInfo();
    // Scans the unfiltered list because the caller supplies the realm; a device outside "default"
    // can be found here although devicesOf() leaves it out.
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
    // The default may be a different device from the one named, so a non-null result does not
    // prove that the requested device is present.
    const QAudioDeviceInfo fallback = mode == QAudio::AudioInput ? QAudioDeviceInfo::defaultInputDevice()
                                                                 : QAudioDeviceInfo::defaultOutputDevice();
    if (fallback.isNull()) {
        qWarning("No %s device: the sound system lists none (is a PulseAudio server running?)",
                 mode == QAudio::AudioInput ? "capture" : "playback");
    }
    return fallback;
}

} // namespace

bool Vornelle::findSourceLanguage(const QString &code, TranslationLanguage &out) const
{
    return findLanguage(m_sourceLanguages, code, out);
}

bool Vornelle::findTargetLanguage(const QString &code, TranslationLanguage &out) const
{
    return findLanguage(m_targetLanguages, code, out);
}

bool Vornelle::findSpeaker(int id, VoiceData &out) const
{
    for (const VoiceData &speaker : m_speakers) {
        if (speaker.id == id) {
            out = speaker;
            return true;
        }
    }
    return false;
}

QList<int> Vornelle::speakerLanguages() const
{
    std::set<int> ids;
    for (const VoiceData &speaker : m_speakers)
        ids.insert(speaker.language);
    return ascending(ids);
}

// For speakers with (language, gender) of (1, 0), (1, 1) and (2, 1), language 2 gives just 1,
// while -1 gives 0 and 1.
QList<int> Vornelle::speakerGenders(int language) const
{
    std::set<int> ids;
    for (const VoiceData &speaker : m_speakers) {
        if (language == -1 || speaker.language == language)
            ids.insert(speaker.gender);
    }
    return ascending(ids);
}

QList<int> Vornelle::speakerIds(int language, int gender) const
{
    std::set<int> ids;
    for (const VoiceData &speaker : m_speakers) {
        // Each filter is skipped on its own when it is -1, and both must pass: (-1, 1) selects one
        // gender across the languages, (-1, -1) the whole cache.
        if ((language == -1 || speaker.language == language) && (gender == -1 || speaker.gender == gender))
            ids.insert(speaker.id);
    }
    return ascending(ids);
}

// The name comes from the first cached speaker with this language. Here -1 is compared like an
// ordinary id, not taken as "any"; no match gives a null string.
QString Vornelle::speakerLanguageName(int language) const
{
    for (const VoiceData &speaker : m_speakers) {
        if (speaker.language == language)
            return speaker.languageName;
    }
    return QString();
}

QString Vornelle::speakerGenderName(int gender) const
{
    for (const VoiceData &speaker : m_speakers) {
        if (speaker.gender == gender)
            return speaker.genderName;
    }
    return QString();
}

// No device list is kept between calls, so each call asks Qt again.
QList<QAudioDeviceInfo> Vornelle::inputDevices()
{
    return devicesOf(QAudio::AudioInput);
}

QList<QAudioDeviceInfo> Vornelle::outputDevices()
{
    return devicesOf(QAudio::AudioOutput);
}

QAudioDeviceInfo Vornelle::findInputDevice(const QString &name, const QString &realm)
{
    return findDevice(QAudio::AudioInput, name, realm);
}

QAudioDeviceInfo Vornelle::findOutputDevice(const QString &name, const QString &realm)
{
    return findDevice(QAudio::AudioOutput, name, realm);
}

// Uses the exact match without the default fallback, so a missing device gives false even where
// findInputDevice() or findOutputDevice() would still return a usable default.
bool Vornelle::audioDeviceExists(bool input, const QString &name, const QString &realm)
{
    return !exactDevice(input ? QAudio::AudioInput : QAudio::AudioOutput, name, realm).isNull();
}
