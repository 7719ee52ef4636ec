#pragma once

#include "sessionstate.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "testenvironment.h"

#include <QFile>
#include <QSettings>

#include <functional>
#include <memory>

// Scripted replies travel in test data tables.
Q_DECLARE_METATYPE(StandinReply)

// The account centre's pages against the stand-in: the settings point at it
// and the session holds a token it accepts.
struct PageFixture
{
    std::unique_ptr<StandinServer> server;
    QString token;

    // prepare may write "system.ini" before the store opens it.
    bool setUp(const std::function<void(QSettings &)> &prepare = {})
    {
        server = std::make_unique<StandinServer>();
        if (!server->start())
            return false;
        const QString path = TestEnvironment::root() + QStringLiteral("/system.ini");
        {
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Setting/host"), server->baseUrl());
            if (prepare)
                prepare(settings);
        }
        if (!SystemConfig::instance()->init(path))
            return false;
        token = server->issueToken();
        SessionState::setAccessToken(token);
        SessionState::setLanguage(0);
        return true;
    }

    void reset()
    {
        server->clearScripts();
        server->clearRequests();
    }
};
