#pragma once

#include "sessionstate.h"
#include "standinserver.h"
#include "systemconfig.h"
#include "testenvironment.h"
#include "vornelle.h"

#include <QNetworkAccessManager>
#include <QSettings>

// The controller talking to two stand-in services: the one "Setting/host"
// names (only the server list goes there) and the one the user chose at
// sign-in (every other account-level request).
struct AccountFixture
{
    StandinServer configured;
    StandinServer chosen;

    static constexpr const char *kToken = "tok-account-1";

    bool start()
    {
        if (!configured.start() || !chosen.start())
            return false;
        const QString ini = TestEnvironment::configFolder() + QStringLiteral("/system.ini");
        {
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Setting/host"), configured.baseUrl());
        }
        if (!SystemConfig::instance()->init(ini))
            return false;
        SystemConfig::instance()->setCustomHost(chosen.hostAndPort());
        chosen.acceptToken(QString::fromLatin1(kToken));
        SessionState::setAccessToken(QString::fromLatin1(kToken));
        SessionState::setLanguage(0);
        Vornelle::instance()->initRequests();
        Vornelle::instance()->httpAsync()->setTimeout(1);
        return true;
    }

    void clear()
    {
        for (StandinServer *server : { &configured, &chosen }) {
            server->clearScripts();
            server->clearRequests();
        }
    }

    void stop()
    {
        Vornelle::instance()->shutdown();
        configured.stop();
        chosen.stop();
    }
};
