#pragma once

#include "sessionstate.h"
#include "standinfixture.h"
#include "vornelle.h"

#include <QSettings>

// The controller talking to two stand-in services: the one "Setting/host"
// names (only the server list goes there) and the one the user chose at
// sign-in (every other account-level request).
struct AccountFixture : StandinFixture
{
    StandinServer configured;
    StandinServer &chosen = server;

    static constexpr const char *kToken = "tok-account-1";

    bool start()
    {
        if (!configured.start())
            return false;
        const auto configuredHost
            = [this](QSettings &settings) { settings.setValue(QStringLiteral("Setting/host"), configured.baseUrl()); };
        if (!StandinFixture::start(SignedOut, configuredHost))
            return false;
        token = QString::fromLatin1(kToken);
        chosen.acceptToken(token);
        SessionState::setAccessToken(token);
        Vornelle::instance()->initRequests();
        Vornelle::instance()->httpAsync()->setTimeout(1);
        return true;
    }

    void clear()
    {
        StandinFixture::reset();
        configured.clearScripts();
        configured.clearRequests();
    }

    void stop()
    {
        Vornelle::instance()->shutdown();
        configured.stop();
        StandinFixture::stop();
    }
};
