#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class StandinServer;
class QWidget;

// The program's controller signed in against an in-process stand-in, ready
// to run the scenes of vornelle-shots in either interface language. What a
// scene shows goes to the sink: a picture file for vornelle-shots, a layout
// check for the test that every text fits.
class ShotSession
{
public:
    // Called for every picture a scene takes; false marks the run failed.
    using Sink = std::function<bool(QWidget *widget, const QString &feature, const QString &name)>;

    ShotSession();
    ~ShotSession();
    ShotSession(const ShotSession &) = delete;
    ShotSession &operator=(const ShotSession &) = delete;

    bool started() const { return m_started; }
    // Switches to the language (0 English, 1 Chinese) and runs the scenes of
    // the features named (every feature when none is).
    bool run(int languageCode, const QStringList &only, const Sink &sink);

    static QString languageFolder(int languageCode);

private:
    std::unique_ptr<StandinServer> m_service;
    QTemporaryDir m_settingsDir;
    bool m_started = false;
};
