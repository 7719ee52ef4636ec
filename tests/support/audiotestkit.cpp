/*
 * Makes, plays and measures test sound, and asks the PulseAudio daemon about its state. Sound
 * travels as a QByteArray of 16-bit little-endian mono samples: the generators return it,
 * writeWav() and playInto() take it, and samples() unpacks it for the peak, threshold and
 * correlation functions. Speech, playback and daemon queries run outside programs (espeak-ng, sox,
 * paplay, pactl) and block until these end or time out. Their temporary files share one scratch
 * folder per process.
 */
#include "audiotestkit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// The reverse of samples(). The buffer may start uninitialized because the loop writes both bytes
// of every sample.
QByteArray fromSamples(const QVector<qint16> &s)
{
    QByteArray pcm(s.size() * 2, Qt::Uninitialized);
    for (int i = 0; i < s.size(); ++i)
        qToLittleEndian<qint16>(s.at(i), pcm.data() + 2 * i);
    return pcm;
}

// Limits first, then rounds: 40000.0 becomes 32767 and -1.5 becomes -2. Without the limit a loud
// value would not fit the 16 bits and could turn into one of the opposite sign.
qint16 clamp16(double v)
{
    return qint16(std::lround(std::clamp(v, -32768.0, 32767.0)));
}

// Created on the first call and deleted with its contents when the program's static objects are
// destroyed, so files kept in it last for one run.
QString scratchFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vornelle-audio-XXXXXX"));
    return dir.path();
}

} // namespace

// An empty string means the tests can run. Only the variable is looked at; daemonAnswers() is the
// one that contacts the daemon.
QString AudioTestKit::unavailableReason()
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return QStringLiteral("PULSE_SERVER is not set: start the test PulseAudio with scripts/test-services.sh "
                              "(scripts/test.sh does) to run the audio tests");
    return QString();
}

bool AudioTestKit::daemonAnswers()
{
    return !pactl({ QStringLiteral("info") }).isEmpty();
}

// The same device name can turn up under several realms, so both are compared. Without a match the
// result is a default-constructed info, whose isNull() is true.
QAudioDeviceInfo AudioTestKit::device(QAudio::Mode mode, const QString &name)
{
    const QList<QAudioDeviceInfo> devices = QAudioDeviceInfo::availableDevices(mode);
    for (const QAudioDeviceInfo &info : devices) {
        if (info.realm() == QLatin1String("default") && info.deviceName() == name)
            return info;
    }
    return QAudioDeviceInfo();
}

// The division comes before the doubling, so the length is always a whole number of samples: at
// 16000 per second, 20 ms are 320 samples or 640 bytes.
QByteArray AudioTestKit::silence(int ms)
{
    return QByteArray(kSampleRate * ms / 1000 * 2, '\0');
}

QByteArray AudioTestKit::sine(int ms, double frequency, int amplitude)
{
    QVector<qint16> s(kSampleRate * ms / 1000);
    for (int i = 0; i < s.size(); ++i)
        s[i] = clamp16(amplitude * std::sin(2.0 * M_PI * frequency * i / kSampleRate));
    return fromSamples(s);
}

// Every step has a pitch of its own, 300, 397, 494 Hz and so on, and starts at phase zero because
// sine() begins afresh.
QByteArray AudioTestKit::toneSteps(int steps, int stepMs, int amplitude)
{
    QByteArray all;
    for (int i = 0; i < steps; ++i)
        all += sine(stepMs, 300.0 + 97.0 * i, amplitude);
    return all;
}

// The same seed gives the same noise again within a build. The amplitude must lie between 0 and
// 32767, since the values are cast without clamp16().
QByteArray AudioTestKit::noise(int ms, int amplitude, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> spread(-amplitude, amplitude);
    QVector<qint16> s(kSampleRate * ms / 1000);
    for (qint16 &v : s)
        v = qint16(spread(generator));
    return fromSamples(s);
}

// The spoken text is cached unscaled, so a repeated text skips both programs and can still be
// asked for at another level. An empty result means that a program could not be run or failed, or
// that the file could not be read.
QByteArray AudioTestKit::speech(const QString &text, double peakDb)
{
    const QString base = scratchFolder() + QStringLiteral("/speech-%1").arg(qHash(text));
    const QString wav = base + QStringLiteral(".wav");
    const QString raw = base + QStringLiteral(".raw");
    if (!QFile::exists(raw)) {
        if (QProcess::execute(QStringLiteral("espeak-ng"), { QStringLiteral("-w"), wav, text }) != 0)
            return QByteArray();
        if (QProcess::execute(QStringLiteral("sox"),
                              { wav, QStringLiteral("-r"), QStringLiteral("16000"), QStringLiteral("-c"),
                                QStringLiteral("1"), QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-e"),
                                QStringLiteral("signed-integer"), QStringLiteral("-t"), QStringLiteral("raw"), raw })
            != 0)
            return QByteArray();
    }
    QFile file(raw);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray pcm = file.readAll();
    const int top = peak(pcm);
    // Silence cannot be raised to a peak, and the factor below would divide by zero.
    if (top == 0)
        return pcm;
    // For peakDb = -6 the target is 32767 * 0.501, about 16422; with a top of 8211 the factor is
    // 2.
    return scaled(pcm, 32767.0 * std::pow(10.0, peakDb / 20.0) / top);
}

QByteArray AudioTestKit::scaled(const QByteArray &pcm, double factor)
{
    QVector<qint16> s = samples(pcm);
    for (qint16 &v : s)
        v = clamp16(v * factor);
    return fromSamples(s);
}

bool AudioTestKit::writeWav(const QString &path, const QByteArray &pcm)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    auto u32 = [&file](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        file.write(b, 4);
    };
    auto u16 = [&file](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        file.write(b, 2);
    };
    file.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: of the 44-byte header 36 remain, plus the
    // data, so 640 bytes of sound give 676.
    u32(36 + quint32(pcm.size()));
    file.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1);
    u32(kSampleRate);
    // Bytes per second: one channel of two bytes per sample.
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    file.write("data", 4);
    u32(quint32(pcm.size()));
    file.write(pcm);
    return file.error() == QFile::NoError;
}

// Returns only when the player has ended, so timeoutMs has to be longer than the sound itself. The
// serial number gives each call its own file.
bool AudioTestKit::playInto(const QString &sink, const QByteArray &pcm, int timeoutMs)
{
    static int serial = 0;
    const QString path = scratchFolder() + QStringLiteral("/play-%1.wav").arg(++serial);
    if (!writeWav(path, pcm))
        return false;
    QProcess player;
    player.start(QStringLiteral("paplay"), { QStringLiteral("--device=") + sink, path });
    // The exit status and code mean something only once the process has finished, so the wait
    // comes first; it also fails if paplay could not start.
    const bool ok
        = player.waitForFinished(timeoutMs) && player.exitStatus() == QProcess::NormalExit && player.exitCode() == 0;
    QFile::remove(path);
    return ok;
}

QString AudioTestKit::pactl(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    if (!process.waitForFinished(5000) || process.exitCode() != 0)
        return QString();
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // Some commands, such as suspending a sink, succeed without printing. The single space keeps
    // that apart from the empty string that stands for failure.
    return out.isEmpty() ? QStringLiteral(" ") : out;
}

AudioTestKit::Suspension::Suspension(Kind kind, const QString &name)
    : m_kind(kind)
    , m_name(name)
{
    const QString command = kind == Sink ? QStringLiteral("suspend-sink") : QStringLiteral("suspend-source");
    // Only a suspension that worked is marked active, so end() never resumes a device this object
    // did not suspend.
    m_active = !pactl({ command, name, QStringLiteral("1") }).isEmpty();
}

AudioTestKit::Suspension::~Suspension()
{
    end();
}

// May be called early to resume before the scope ends; the destructor's call then does nothing.
void AudioTestKit::Suspension::end()
{
    if (!m_active)
        return;
    const QString command = m_kind == Sink ? QStringLiteral("suspend-sink") : QStringLiteral("suspend-source");
    pactl({ command, m_name, QStringLiteral("0") });
    m_active = false;
}

// Only this process's streams: other tests share the daemon and open and
// close theirs at any moment.
static int ownStreams(const QString &kind)
{
    // pactl lists this property with each stream, so counting the text counts the streams. The
    // result is also 0 when pactl fails.
    const QString own = QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    return AudioTestKit::pactl({ QStringLiteral("list"), kind }).count(own);
}

int AudioTestKit::sourceOutputCount()
{
    return ownStreams(QStringLiteral("source-outputs"));
}

int AudioTestKit::sinkInputCount()
{
    return ownStreams(QStringLiteral("sink-inputs"));
}

// Linux keeps one directory per thread of the process here.
int AudioTestKit::threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

QVector<qint16> AudioTestKit::samples(const QByteArray &pcm)
{
    QVector<qint16> s(pcm.size() / 2);
    for (int i = 0; i < s.size(); ++i)
        s[i] = qFromLittleEndian<qint16>(pcm.constData() + 2 * i);
    return s;
}

// Works in int because the sample -32768 has the magnitude 32768, which a qint16 cannot hold.
int AudioTestKit::peak(const QByteArray &pcm)
{
    int top = 0;
    for (qint16 v : samples(pcm))
        top = std::max(top, std::abs(int(v)));
    return top;
}

int AudioTestKit::firstAbove(const QVector<qint16> &s, int threshold)
{
    for (int i = 0; i < s.size(); ++i) {
        if (std::abs(int(s.at(i))) > threshold)
            return i;
    }
    return -1;
}

int AudioTestKit::lastAbove(const QVector<qint16> &s, int threshold)
{
    for (int i = s.size() - 1; i >= 0; --i) {
        if (std::abs(int(s.at(i))) > threshold)
            return i;
    }
    return -1;
}

// Normalized correlation from -1 to 1, independent of loudness. Sample i of the reference is set
// against captured[lag + i]: for {1, 2} and a captured {0, 2, 4}, lag 1 gives 10 / sqrt(5 * 20) =
// 1, while lag 0 gives 4 / sqrt(5 * 4), about 0.89. A negative count means up to the end of the
// reference, and from must not be negative.
double AudioTestKit::correlationAt(const QVector<qint16> &captured, const QVector<qint16> &reference, int lag, int from,
                                   int count)
{
    if (count < 0)
        count = reference.size() - from;
    double xy = 0, xx = 0, yy = 0;
    for (int i = from; i < from + count && i < reference.size(); ++i) {
        const int j = lag + i;
        const double x = reference.at(i);
        // Places outside the recording count as silence, so a reference that only partly overlaps
        // it scores lower.
        const double y = (j >= 0 && j < captured.size()) ? captured.at(j) : 0.0;
        xy += x * y;
        xx += x * x;
        yy += y * y;
    }
    if (xx <= 0 || yy <= 0)
        return 0.0;
    return xy / std::sqrt(xx * yy);
}

// Tries each lag from lagFrom to lagTo inclusive. The start value of -2 lies below any
// correlation, so the first lag is always accepted, and among equals the smallest wins. An empty
// range returns lagFrom with -2.
int AudioTestKit::bestLag(const QVector<qint16> &captured, const QVector<qint16> &reference, int lagFrom, int lagTo,
                          double *correlation)
{
    int best = lagFrom;
    double bestValue = -2.0;
    for (int lag = lagFrom; lag <= lagTo; ++lag) {
        const double value = correlationAt(captured, reference, lag);
        if (value > bestValue) {
            bestValue = value;
            best = lag;
        }
    }
    if (correlation)
        *correlation = bestValue;
    return best;
}
