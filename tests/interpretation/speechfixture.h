#pragma once

#include "accountrequests.h"
#include "sessionstate.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "testenvironment.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The account requests and the streaming clients talking to one stand-in
// service, signed in with a token it accepts.
struct SpeechFixture
{
    StandinServer server;
    QString token;

    bool start()
    {
        // The config is a singleton that an earlier fixture or test may have opened, so init runs
        // only when it is still closed.
        if (!SystemConfig::instance()->isOpen()
            && !SystemConfig::instance()->init(TestEnvironment::configFolder() + QStringLiteral("/system.ini")))
            return false;
        if (!server.start())
            return false;
        // The server must be running by now, because its address is read here and its token on the
        // next line.
        SystemConfig::instance()->setCustomHost(server.hostAndPort());
        token = server.issueToken();
        SessionState::setAccessToken(token);
        SessionState::setLanguage(0);
        AccountRequests::instance()->init();
        AccountRequests::instance()->httpAsync()->setTimeout(1);
        return true;
    }

    void stop()
    {
        // The requests are stopped while the server still exists, the reverse of the order in
        // start().
        AccountRequests::instance()->stop();
        server.stop();
    }

    struct Voice
    {
        int id;
        int voiceCode;
        QString name;
        int language;
        QString languageName;
        int gender;
        QString genderName;
    };

    // The next speaker list the service gives.
    void scriptSpeakers(const QList<Voice> &voices, int code = 200)
    {
        // The array goes out whatever the code is; a code other than 200 only adds the message
        // "refused". An empty voices list scripts an empty array, not a missing reply.
        QJsonArray list;
        for (const Voice &v : voices)
            list.append(QJsonObject { { "id", v.id },
                                      { "voiceCode", v.voiceCode },
                                      { "name", v.name },
                                      { "language", v.language },
                                      { "languageName", v.languageName },
                                      { "gender", v.gender },
                                      { "genderName", v.genderName } });
        server.scriptReply(QStringLiteral("/api/config/getSpeakers"),
                           StandinReply::json(list, code, code == 200 ? QString() : QStringLiteral("refused")));
    }

    // The JSON bodies the service received on path.
    QList<QJsonObject> bodies(const QString &path) const
    {
        // A body that is not a JSON object gives an empty object instead of being skipped, so
        // index n here is the nth request on path.
        QList<QJsonObject> out;
        for (const StandinRequest &request : server.requests(path))
            out.append(QJsonDocument::fromJson(request.body).object());
        return out;
    }

    static QList<int> ids(const QComboBox *box)
    {
        // Gives the item data in display order. An item whose data does not convert to a number
        // shows up as 0.
        QList<int> out;
        for (int i = 0; i < box->count(); ++i)
            out.append(box->itemData(i).toInt());
        return out;
    }
};
