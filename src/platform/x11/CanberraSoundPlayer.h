#pragma once
#include "platform/SoundPlayer.h"

#include <memory>

// libcanberra: low onset latency and cues played to their full length. The library is loaded,
// the context opened and every cue started on a worker thread that owns it: a sound server
// that accepts a connection and never answers would otherwise freeze the keyboard for as long
// as the library waits. The worker starts at prepare() or at the first cue, whichever comes
// first, so that none of this delays the first picture. A cue that cannot start within kStartDeadlineMs of its request
// is dropped, since a late cue would describe a step that is long past.
class CanberraSoundPlayer : public SoundPlayer
{
public:
    static constexpr int kStartDeadlineMs = 300;

    CanberraSoundPlayer();
    ~CanberraSoundPlayer() override;

    void prepare() override;
    // Queues the cue; false when there is no file to play, or no server or library to play it.
    bool play(Purpose purpose, const QString &fileName) override;
    void stop(Purpose purpose) override;

    struct Shared;

private:
    void startWorker();

    std::shared_ptr<Shared> m_shared;
};
