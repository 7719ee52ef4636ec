#pragma once

#include <QString>

// The virtual audio route AI Talk plays into: a playback device that other
// programs (meeting and game clients) can take as their microphone. Where
// the system has none, install() makes one on the user's yes.
class VirtualAudioRoute
{
public:
    enum class Outcome {
        Created, // the route exists now
        InstallerStarted, // an installer runs; the route comes when it is done
        Failed, // nothing was started; message says why (may be empty)
    };
    struct Result
    {
        Outcome outcome = Outcome::Failed;
        QString message;
    };

    virtual ~VirtualAudioRoute();

    virtual Result install() = 0;
    // True when the route lasts only until the sound server restarts.
    virtual bool isTemporary() const = 0;

    // The registered route maker, else the system's; never null.
    static VirtualAudioRoute *instance();
    // nullptr goes back to the system's.
    static void setInstance(VirtualAudioRoute *route);
};
