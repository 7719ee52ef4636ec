#pragma once

#include "sessionstate.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "testenvironment.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

// A stand-in service that the streaming clients reach through the settings'
// chosen server, and helpers to read what they sent it.
struct StreamingFixture
{
    StandinServer server;
    QString token;

    bool start()
    {
        if (!SystemConfig::instance()->isOpen()
            && !SystemConfig::instance()->init(TestEnvironment::configFolder() + QStringLiteral("/system.ini")))
            return false;
        if (!server.start())
            return false;
        SystemConfig::instance()->setCustomHost(server.hostAndPort());
        token = server.issueToken();
        SessionState::setLanguage(0);
        return true;
    }

    // The client messages that arrived on endpoint, parsed.
    QList<QJsonObject> messages(const QString &endpoint) const
    {
        QList<QJsonObject> parsed;
        for (const StandinWsMessage &message : server.wsMessages(endpoint))
            parsed.append(QJsonDocument::fromJson(message.payload).object());
        return parsed;
    }

    // Their "type" values, in arrival order.
    QStringList types(const QString &endpoint) const
    {
        QStringList types;
        for (const QJsonObject &message : messages(endpoint))
            types.append(message.value(QStringLiteral("type")).toString());
        return types;
    }

    // The raw payloads of the messages of that type.
    QList<QByteArray> payloads(const QString &endpoint, const QString &type) const
    {
        QList<QByteArray> found;
        for (const StandinWsMessage &message : server.wsMessages(endpoint)) {
            if (QJsonDocument::fromJson(message.payload).object().value(QStringLiteral("type")).toString() == type)
                found.append(message.payload);
        }
        return found;
    }

    // The PCM of the RESULT messages that carried key, in arrival order.
    QList<QByteArray> frames(const QString &endpoint, const QString &key = QStringLiteral("audio")) const
    {
        QList<QByteArray> found;
        for (const QJsonObject &message : messages(endpoint)) {
            if (message.contains(key))
                found.append(QByteArray::fromBase64(message.value(key).toString().toLatin1()));
        }
        return found;
    }

    bool waitForType(const QString &endpoint, const QString &type, int count = 1, int timeoutMs = 5000) const
    {
        return server.waitFor([&] { return types(endpoint).count(type) >= count; }, timeoutMs);
    }
};
