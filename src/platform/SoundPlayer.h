#pragma once
#include <QString>

// Plays short sound files asynchronously. A new cue of the same purpose replaces a playing
// one. A missing file or no sound server is silent, never an error.
class SoundPlayer
{
public:
    enum class Purpose { Select, Reject, TargetPick, KeyAnnounce, Speech };

    virtual ~SoundPlayer() = default;
    // Connects to the sound server in the background, ahead of the first cue (which would
    // otherwise connect itself). Called once the first picture is on screen.
    virtual void prepare() {}
    // Returns false when nothing was started (no file, no server).
    virtual bool play(Purpose purpose, const QString &fileName) = 0;
    virtual void stop(Purpose purpose) = 0;
};
