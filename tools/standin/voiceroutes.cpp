/*
 * Computes the voice library from an index and stores no voices: the fields follow from the index
 * by divisions and remainders, so equal requests describe equal voices. The list route builds all
 * the voices, then filters and pages them; the address route and standinLibraryVoice() accept the
 * same range of ids. The sample addresses differ only in their query and lead to one sound made at
 * registration.
 */
#include "standinroutes.h"

#include "standinroute.h"
#include "standinserver.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QtEndian>

#include <cmath>

// The voice library: its filters, its list and the sample addresses, with
// library voices of every membership state, one voice whose address is
// empty, and a short sound behind every address, so that a sample really
// plays.

namespace {

using StandinRoute::origin;
using StandinRoute::page;
using StandinRoute::text;

// Library ids run from 2000 to 2044; the voice without a sample must lie within them to be
// reachable.
constexpr int kFirstLibraryVoice = 2000;
constexpr int kLibraryVoices = 45;
// Its address comes back empty.
constexpr int kVoiceWithoutSample = 2004;

// Shared by the address builder and the route, so that the addresses handed out are really served.
const char *const kSamplePath = "/static/voice-sample.wav";

struct Filter
{
    int id;
    const char *name;
    const char *nameZh;
};

// libraryVoice() indexes this with i % 4, so a change in the number of labels must be made there
// as well.
const Filter kLabels[]
    = { { 1, "Warm", "温暖" }, { 2, "Deep", "低沉" }, { 3, "Bright", "明亮" }, { 4, "Calm", "沉稳" } };
// Voices do not look their language up here: libraryVoice() computes an id from 1 to 4, which must
// match these ids.
const Filter kLanguages[]
    = { { 1, "Chinese", "中文" }, { 2, "English", "英语" }, { 3, "Japanese", "日语" }, { 4, "Korean", "韩语" } };

StandinReply filterList(const StandinRequest &request)
{
    QJsonArray labels;
    for (const Filter &f : kLabels)
        labels.append(QJsonObject { { QStringLiteral("id"), f.id },
                                    { QStringLiteral("value"), text(request, f.name, f.nameZh) } });
    QJsonArray languages;
    for (const Filter &f : kLanguages)
        languages.append(QJsonObject { { QStringLiteral("id"), f.id },
                                       { QStringLiteral("value"), text(request, f.name, f.nameZh) } });
    return StandinReply::json(
        QJsonObject { { QStringLiteral("labelList"), labels }, { QStringLiteral("languageList"), languages } });
}

// 0 addable, 1 Plus members, 2 Premium members, 3 not offered yet.
int statusOf(int i)
{
    // Tested first because the rules overlap: voice 10 also has 10 % 7 == 3, yet it counts as not
    // offered. Voice 3 gives 1, and voice 5 gives 2.
    if (i % 11 == 10)
        return 3;
    if (i % 7 == 3)
        return 1;
    if (i % 7 == 5)
        return 2;
    return 0;
}

QString statusText(int status, const StandinRequest &request)
{
    switch (status) {
    case 1:
        return text(request, "Plus", "Plus会员");
    case 2:
        return text(request, "Premium", "高级会员");
    case 3:
        return text(request, "Coming soon", "即将上线");
    default:
        return text(request, "Available", "可用");
    }
}

// For i = 13 the id is 2013, the name is the fifth one with the number 13 / 9 + 1 = 2, the label
// is 2, the gender 2, the language 1 + 6 % 4 = 3, the source 1 + 4 % 2 = 1 and the status 0. Nine
// names over five rounds keep the 45 names distinct.
QJsonObject libraryVoice(int i, const StandinRequest &request)
{
    const char *names[] = { "Amy", "Brian", "Chloe", "Daniel", "Emma", "Felix", "Grace", "Henry", "Iris" };
    const Filter &label = kLabels[i % 4];
    const int status = statusOf(i);
    return { { QStringLiteral("voiceLibId"), kFirstLibraryVoice + i },
             { QStringLiteral("voiceName"),
               QStringLiteral("%1 %2").arg(QString::fromLatin1(names[i % 9])).arg(i / 9 + 1) },
             { QStringLiteral("description"),
               text(request, "%1 voice for narration", "%1的旁白声音").arg(text(request, label.name, label.nameZh)) },
             { QStringLiteral("gender"), 1 + i % 2 },
             { QStringLiteral("label"), label.id },
             { QStringLiteral("language"), 1 + (i / 2) % 4 },
             { QStringLiteral("source"), 1 + (i / 3) % 2 },
             { QStringLiteral("voiceStatus"), status },
             { QStringLiteral("voiceStatusDesc"), statusText(status, request) },
             { QStringLiteral("clonedByCount"), (i * 37) % 500 } };
}

StandinReply libraryVoices(const StandinRequest &request)
{
    const QJsonObject body = request.jsonObject();
    QJsonArray rows;
    for (int i = 0; i < kLibraryVoices; ++i) {
        const QJsonObject voice = libraryVoice(i, request);
        bool keep = true;
        for (const char *key : { "gender", "label", "language", "source" }) {
            const QJsonValue wanted = body.value(QLatin1String(key));
            // An absent key does not filter, and the keys present must all match. A value that is
            // not a number reads as 0 and matches nothing, since these fields start at 1. Gender 2
            // with label 2 keeps the voices 1, 5, 9 and so on up to 41.
            if (!wanted.isUndefined() && wanted.toInt() != voice.value(QLatin1String(key)).toInt())
                keep = false;
        }
        if (keep)
            rows.append(voice);
    }
    // Paging comes after filtering, so pages are cut from the matching voices only.
    return page(rows, request);
}

StandinReply libraryVoiceUrl(const StandinRequest &request)
{
    // A missing id reads as 0 and is refused by the range check.
    const int voiceId = request.jsonObject().value(QStringLiteral("voiceId")).toInt();
    if (voiceId < kFirstLibraryVoice || voiceId >= kFirstLibraryVoice + kLibraryVoices)
        return StandinReply::failure(400, text(request, "The voice does not exist", "声音不存在"));
    // A success with an empty address, not a failure, so a client can meet a voice that has no
    // sample.
    if (voiceId == kVoiceWithoutSample)
        return StandinReply::json(QJsonObject { { QStringLiteral("voiceUrl"), QString() } });
    return standinSampleAddress(request, QStringLiteral("library"), voiceId);
}

// Half a second of a soft two-tone chime, 16 kHz mono 16-bit, as a WAV file.
QByteArray sampleWav()
{
    constexpr int kRate = 16000;
    constexpr int kSamples = kRate / 2;
    // May start uninitialized because the loop writes both bytes of all 8000 samples.
    QByteArray pcm(kSamples * 2, Qt::Uninitialized);
    for (int i = 0; i < kSamples; ++i) {
        const double t = double(i) / kRate;
        const double frequency = i < kSamples / 2 ? 660.0 : 880.0;
        // A half sine that starts again with the second tone: 0 at sample 0, 1 at sample 2000,
        // near 0 at 3999 and 0 again at 4000. The change of pitch thus falls in silence and does
        // not click.
        const double envelope = std::sin(M_PI * double(i % (kSamples / 2)) / (kSamples / 2));
        // The peak of 8000 stays well inside the 16-bit range.
        const auto value = qint16(8000.0 * envelope * std::sin(2 * M_PI * frequency * t));
        qToLittleEndian<qint16>(value, pcm.data() + 2 * i);
    }
    QByteArray wav;
    // WAV numbers are little-endian, so the bytes are put in that order on any host.
    const auto u32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian<quint32>(v, b);
        wav.append(b, 4);
    };
    const auto u16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian<quint16>(v, b);
        wav.append(b, 2);
    };
    wav.append("RIFF");
    // Counts what follows this field: 36 header bytes and 16000 bytes of sound make 16036.
    u32(36 + pcm.size());
    wav.append("WAVEfmt ");
    // The length of the format fields up to the "data" mark: 2 + 2 + 4 + 4 + 2 + 2.
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    // Bytes per second, two for each sample; next come the bytes per sample and the bits per
    // sample.
    u32(kRate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(pcm.size());
    wav.append(pcm);
    return wav;
}

} // namespace

// Leaves *voice untouched when it returns false; voice must not be null otherwise.
bool standinLibraryVoice(int voiceLibId, const StandinRequest &request, QJsonObject *voice)
{
    if (voiceLibId < kFirstLibraryVoice || voiceLibId >= kFirstLibraryVoice + kLibraryVoices)
        return false;
    *voice = libraryVoice(voiceLibId - kFirstLibraryVoice, request);
    return true;
}

// The kind becomes the query's key, so library voice 2007 ends in "?library=2007". The id is not
// checked here; callers do that.
StandinReply standinSampleAddress(const StandinRequest &request, const QString &kind, int voiceId)
{
    return StandinReply::json(QJsonObject {
        { QStringLiteral("voiceUrl"),
          QStringLiteral("%1%2?%3=%4").arg(origin(request), QLatin1String(kSamplePath), kind).arg(voiceId) } });
}

void registerVoiceRoutes(StandinServer &server)
{
    server.route(QStringLiteral("/api/voice/library/getFilterList"), filterList);
    server.route(QStringLiteral("/api/voice/library/getList"), libraryVoices);
    server.route(QStringLiteral("/api/voice/library/getVoiceUrl"), libraryVoiceUrl);
    // Built once and captured by the route, which ignores the query and gives the same sound for
    // any voice.
    const QByteArray wav = sampleWav();
    server.route(QString::fromLatin1(kSamplePath),
                 [wav](const StandinRequest &) { return StandinReply::raw(wav, 200, "audio/wav"); });
}
