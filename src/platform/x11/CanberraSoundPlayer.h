#pragma once
#include "platform/SoundPlayer.h"

struct ca_context;

// libcanberra: low onset latency and cues played to their full length.
class CanberraSoundPlayer : public SoundPlayer
{
public:
    CanberraSoundPlayer();
    ~CanberraSoundPlayer() override;

    bool play(Purpose purpose, const QString &fileName) override;
    void stop(Purpose purpose) override;

private:
    ca_context *m_context = nullptr;
};
