#pragma once
#include <QString>

// The voice as the commands and the key announcements use it. Volume 0..100 and rate -10..10;
// a value outside its range (200 by convention) leaves the voice's own setting alone. Both
// return false when nothing could be spoken; errors never reach the caller.
class SpeechService
{
public:
    virtual ~SpeechService() = default;

    static constexpr int kVoiceDefault = 200;

    virtual bool SpeakAsync(const QString &text, int volume, int rate) = 0;
    virtual bool SpeakSync(const QString &text, int volume, int rate) = 0;
};
