#pragma once

#include "virtualaudioroute.h"

#include <QList>
#include <QString>

// The route made in the PulseAudio (or PipeWire-Pulse) server: a null sink
// whose description carries the marker the program looks for, and a virtual
// microphone made from that sink's monitor that other programs can choose.
// Both are server modules: they last until the server restarts.
class PulseAudioRoute : public VirtualAudioRoute
{
public:
    struct Names
    {
        QString sink = QStringLiteral("VoiceMeeter_Input");
        QString sinkDescription = QStringLiteral("VoiceMeeter Input (VB-Audio VoiceMeeter VAIO)");
        QString source = QStringLiteral("VoiceMeeter_Output");
        QString sourceDescription = QStringLiteral("VoiceMeeter Output (VB-Audio VoiceMeeter VAIO)");
    };

    PulseAudioRoute();
    explicit PulseAudioRoute(const Names &names);

    Result install() override;
    bool isTemporary() const override { return true; }

    // Module indices this object loaded, in loading order.
    QList<quint32> loadedModules() const { return m_modules; }
    // Unloads them again (tests); true when the server took every one.
    bool uninstall();

    // A module argument value: spaces, quotes and backslashes escaped as
    // the server's property parser reads them inside double quotes.
    static QString quoted(const QString &value);
    // Only names of letters, digits, '_', '-' and '.' reach the server.
    static bool isSafeName(const QString &name);

private:
    Names m_names;
    QList<quint32> m_modules;
};
