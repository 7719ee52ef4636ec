#pragma once

#include "navigatorrecorder.h"
#include "sessionstate.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "testenvironment.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <functional>

// Scripted replies travel in test data tables.
Q_DECLARE_METATYPE(StandinReply)

// The program's services against the stand-in: the settings name it as
// "Setting/host" and as the chosen server, the session holds a token it
// accepts, English; on request the account requests' worker, the streaming
// clients and a recording navigator run as the program runs them.
class StandinFixture
{
public:
    enum Part {
        Services = 0,
        AccountRequestsWorker = 1,
        StreamingClientsThreads = 2,
        RecordedNavigator = 4,
        // The session holds no token: the test signs in.
        SignedOut = 8,
        // No server is chosen yet: sign-in or chooseServer() picks it.
        NoChosenServer = 16,
    };

    StandinServer server;
    QString token;
    NavigatorRecorder navigator;

    // prepare may write "system.ini" (ini, or the one in the config folder)
    // before the store opens it; a store already open stays as it is.
    bool start(int parts = Services, const std::function<void(QSettings &)> &prepare = {},
               const QString &ini = QString());
    bool setUp(const std::function<void(QSettings &)> &prepare = {}) { return start(Services, prepare); }
    // Makes the stand-in the chosen server.
    void chooseServer();
    // Stops what start() started, then the stand-in.
    void stop();
    // Forgets the scripts and the requests, between cases.
    void reset();
    void clear() { reset(); }

    // The JSON bodies that reached path ("/api/team/list"), in order.
    QList<QJsonObject> bodies(const QString &path) const;
    QJsonObject lastBody(const QString &path) const;
    int count(const QString &path) const { return server.requestCount(path); }
    // Waits for the n-th request to path and for its reply to be delivered.
    bool waitFor(const QString &path, int n) const;
    // Lets the list worker finish what was queued and delivers its signals.
    static void settle();

    // The client messages that arrived on a streaming endpoint, parsed.
    QList<QJsonObject> messages(const QString &endpoint) const;
    // Their "type" values, in arrival order.
    QStringList types(const QString &endpoint) const;
    // The raw payloads of the messages of that type.
    QList<QByteArray> payloads(const QString &endpoint, const QString &type) const;
    // The PCM of the messages that carried key, in arrival order.
    QList<QByteArray> frames(const QString &endpoint, const QString &key = QStringLiteral("audio")) const;
    bool waitForType(const QString &endpoint, const QString &type, int count = 1, int timeoutMs = 5000) const;

private:
    int m_parts = Services;
};
