#pragma once

#include "standinserver.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QString>

// The service side of the soak run, in a process of its own so that the
// client's memory is measured alone: the stand-in with its default
// behaviour, a tally of the speech frames each stream brought, pushes on the
// account channel, and two routes through which the driver cuts connections
// ("/soak/drop") and reads the tally ("/soak/tally").
class SoakService
{
public:
    // Runs until the process is ended; the port goes into portFile once the
    // stand-in listens.
    int run(const QString &portFile, int pushIntervalMs);

private:
    StandinReply tallyReply();
    StandinReply drop(const StandinRequest &request);
    // Counts what arrived since the last tally and forgets the messages, so
    // that an hour of frames does not pile up in memory.
    void tallyLocked();
    void push();

    StandinServer m_server;
    QMutex m_mutex;
    // A stream is named by the source language its START carried.
    QHash<int, QString> m_streamOfConnection;
    QMap<QString, qint64> m_framesPerStream;
    qint64 m_questions = 0;
    qint64 m_pushesDelivered = 0;
    int m_pushNumber = 0;
};
