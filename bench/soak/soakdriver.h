#pragma once

#include "chatbot.h"
#include "cwebfunction.h"
#include "translation.h"

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>

struct SoakOptions
{
    double minutes = 60.0;
    // Seconds between cuts of a connection, and between clean restarts of
    // the speech stream, each drawn at random within its bounds.
    int dropMinSeconds = 120;
    int dropMaxSeconds = 300;
    int restartMinSeconds = 60;
    int restartMaxSeconds = 180;
    int questionSeconds = 8;
    int pushMs = 10000;
    // Memory counts from the end of the warm-up: first connections, the sound
    // server's buffers and Qt's caches settle in the first minute.
    int warmupSeconds = 60;
    quint32 seed = 1;
};

// The client side of the soak run: interpretation streaming from the
// microphone, the chat bot and the account push channel against the stand-in
// (SoakService, in a child process), with connections cut at random. The
// driver restarts a client whose connection ended, as the windows would, and
// reports what was sent against what arrived, the memory and every warning.
class SoakDriver : public QObject
{
    Q_OBJECT

public:
    explicit SoakDriver(const SoakOptions &options, QObject *parent = nullptr);
    ~SoakDriver() override;

    // Qt's warnings, counted by text; installed before the application exists.
    static void installWarningCounter();

    // The whole run; 0 when both targets were met.
    int run();

private:
    struct Stream
    {
        QString name;
        qint64 startedMs = 0;
        qint64 sent = 0;
        bool connected = false;
        bool ended = false;
        bool stoppedCleanly = false;
    };

    bool startService();
    bool signIn();
    QByteArray post(const QString &path, const QByteArray &body);

    void startStream();
    void streamEnded();
    void restartStreamCleanly();
    void startChat();
    void chatEnded();
    void askQuestion();
    void startPush();
    void cutConnection();
    void scheduleDrop();
    void scheduleRestart();
    void sampleMemory();
    void finish();
    int report();

    static qint64 rssKb();

    SoakOptions m_options;
    QRandomGenerator m_random;
    QProcess m_service;
    QTemporaryDir m_folder;
    QString m_baseUrl;
    QString m_token;
    bool m_finishing = false;
    QElapsedTimer m_clock;

    Translation m_translation;
    QList<Stream> m_streams;
    std::atomic<qint64> m_framesOfStream { 0 };
    bool m_stopRequested = false;

    ChatBot m_chat;
    bool m_chatConnected = false;
    qint64 m_questions = 0;
    qint64 m_answers = 0;
    qint64 m_questionsWhileConnected = 0;

    CWebFunction m_push;
    qint64 m_pushesReceived = 0;

    QMap<QString, int> m_cuts;
    int m_chatRestarts = 0;
    int m_pushRestarts = 0;

    QTimer m_dropTimer;
    QTimer m_restartTimer;
    QTimer m_questionTimer;
    QTimer m_memoryTimer;
    qint64 m_rssStartKb = 0;
    qint64 m_rssMaxKb = 0;
    qint64 m_rssEndKb = 0;
    QList<QPair<int, qint64>> m_rssSamples; // minute, kB
};
