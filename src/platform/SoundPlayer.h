#pragma once
#include <QString>

// Plays short sound files asynchronously. A new cue of the same purpose replaces a playing
// one. A missing file or no sound server is silent, never an error.
class SoundPlayer
{
public:
    enum class Purpose { Select, Reject, TargetPick, KeyAnnounce, Speech };

    virtual ~SoundPlayer() = default;
    // Returns false when nothing was started (no file, no server).
    virtual bool play(Purpose purpose, const QString &fileName) = 0;
    virtual void stop(Purpose purpose) = 0;
};
