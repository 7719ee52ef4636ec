#pragma once

#include <QAudio>
#include <QAudioDeviceInfo>
#include <QByteArray>
#include <QString>
#include <QStringList>

// Skips the test function (in initTestCase: the whole test) where no test
// daemon was set up, and fails it where one was but does not answer.
#define VORNELLE_REQUIRE_PULSEAUDIO()                                                                                  \
    do {                                                                                                               \
        const QString reason_ = AudioTestKit::unavailableReason();                                                     \
        if (!reason_.isEmpty())                                                                                        \
            QSKIP(qPrintable(reason_));                                                                                \
        QVERIFY2(AudioTestKit::daemonAnswers(), "the daemon at PULSE_SERVER does not answer");                         \
    } while (false)

// Helpers for tests that run real audio through the shared test PulseAudio
// daemon (scripts/test-services.sh). All PCM here is 16 kHz mono 16-bit signed
// little-endian, the program's frame format.
class AudioTestKit
{
public:
    // The daemon's devices.
    static constexpr const char *kVoiceMeeterSink = "VoiceMeeter_Input";
    static constexpr const char *kVoiceMeeterDescription = "VoiceMeeter Input (VB-Audio VoiceMeeter VAIO)";
    static constexpr const char *kSpeakerSink = "speaker";
    static constexpr const char *kMicFeedSink = "mic_feed"; // what is played here, test_mic hears
    static constexpr const char *kMicSource = "test_mic";
    static constexpr int kSampleRate = 16000;

    // Why audio tests cannot run, or "" when a daemon was set up for them.
    static QString unavailableReason();
    static bool daemonAnswers();

    // The device of realm "default" with exactly that name; null if none.
    static QAudioDeviceInfo device(QAudio::Mode mode, const QString &name);

    // Signals.
    static QByteArray silence(int ms);
    static QByteArray sine(int ms, double frequency, int amplitude);
    // Consecutive tones of distinct frequencies, so that order shows.
    static QByteArray toneSteps(int steps, int stepMs, int amplitude);
    static QByteArray noise(int ms, int amplitude, unsigned seed = 1);
    // espeak-ng speech resampled to 16 kHz, scaled so its peak is at peakDb.
    static QByteArray speech(const QString &text, double peakDb = -1.0);
    static QByteArray scaled(const QByteArray &pcm, double factor);

    static bool writeWav(const QString &path, const QByteArray &pcm);
    // Plays the PCM into a sink with paplay and waits until it has finished.
    static bool playInto(const QString &sink, const QByteArray &pcm, int timeoutMs = 30000);

    // Suspends a sink or source of the daemon for its own lifetime, so that a
    // failing test cannot leave it suspended for the next.
    class Suspension
    {
    public:
        enum Kind { Sink, Source };
        Suspension(Kind kind, const QString &name);
        ~Suspension();
        bool isActive() const { return m_active; }
        void end();

    private:
        Kind m_kind;
        QString m_name;
        bool m_active = false;
    };

    // pactl's output, or "" when it failed.
    static QString pactl(const QStringList &arguments);
    // Recording and playing streams this process has open in the daemon.
    static int sourceOutputCount();
    static int sinkInputCount();
    static int threadCount();

    // Analysis.
    static QVector<qint16> samples(const QByteArray &pcm);
    static int peak(const QByteArray &pcm);
    // First and last sample whose magnitude exceeds the threshold; -1 if none.
    static int firstAbove(const QVector<qint16> &s, int threshold);
    static int lastAbove(const QVector<qint16> &s, int threshold);
    // Normalised correlation of reference with captured[lag ...].
    static double correlationAt(const QVector<qint16> &captured, const QVector<qint16> &reference, int lag,
                                int from = 0, int count = -1);
    // The lag in [lagFrom, lagTo] where the reference fits best.
    static int bestLag(const QVector<qint16> &captured, const QVector<qint16> &reference, int lagFrom, int lagTo,
                       double *correlation = nullptr);
};
