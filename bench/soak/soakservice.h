#pragma once

#include "standinserver.h"

#include <QMap>
#include <QMutex>
#include <QString>

#include <atomic>

// The service side of the soak run, in a process of its own so that the
// client's memory is measured alone: the stand-in with its default
// behaviour, where the speech and chat endpoints also count what each stream
// brought, pushes on the account channel, and routes through which the
// driver cuts connections ("/soak/drop"), ends the pushes before its clients
// stop ("/soak/quiet") and reads the counts ("/soak/tally").
class SoakService
{
public:
    // Runs until the process is ended; the port goes into portFile once the
    // stand-in listens.
    int run(const QString &portFile, int pushIntervalMs);

    // Called by the endpoints' behaviours, on the server's threads.
    void countFrame(const QString &stream);
    void countQuestion();

private:
    StandinReply tallyReply();
    StandinReply drop(const StandinRequest &request);
    void push();

    StandinServer m_server;
    QMutex m_mutex;
    QMap<QString, qint64> m_framesPerStream;
    qint64 m_questions = 0;
    std::atomic<qint64> m_pushesDelivered { 0 };
    int m_pushNumber = 0;
    std::atomic<bool> m_quiet { false };
};
