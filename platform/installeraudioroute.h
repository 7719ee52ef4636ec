#pragma once

#include "virtualaudioroute.h"

// The route as the driver vendor's installer makes it: the installer beside
// the program, started detached with its own full path as its one argument.
class InstallerAudioRoute : public VirtualAudioRoute
{
public:
    static constexpr const char *kInstaller = "VoicemeeterProSetup.exe";

    // folder: where the installer lies; the program's folder when empty.
    explicit InstallerAudioRoute(const QString &folder = QString());

    Result install() override;
    bool isTemporary() const override { return false; }

    QString installerPath() const;

private:
    QString m_folder;
};
