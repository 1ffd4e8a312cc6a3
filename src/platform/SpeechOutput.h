#pragma once
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

// One way of turning text into sound: a speech server or an embedded synthesiser. The speech
// worker thread alone calls open(), close() and speak(), which may block; interrupt() comes
// from any thread and returns at once.
class SpeechOutput
{
public:
    // Volume 0..100 and rate -10..10 on the commands' scale; no value: the output's own
    // default. Language "en", "ru", "fr"...; empty: the output's own default.
    struct Voice {
        std::optional<int> volume;
        std::optional<int> rate;
        QString language;
        bool operator==(const Voice &) const = default;
    };
    enum class Result { Ended, Interrupted, Failed };

    virtual ~SpeechOutput() = default;

    // Makes the output ready to speak; cheap when it already is. A failing attempt is cheap
    // too: anything slow (starting a server) happens in the background for a later call.
    virtual bool open() = 0;
    virtual void close() = 0;
    // Speaks and returns when the speech has ended (Ended), when cancelled became true
    // (Interrupted: the speech is cut off), or when the output broke (Failed).
    virtual Result speak(const QString &text, const Voice &voice, const std::atomic_bool &cancelled) = 0;
    // A cancelled flag was raised: a running speak() looks at it now instead of later.
    virtual void interrupt() = 0;
};

// The ways to speak, best first.
using SpeechOutputs = std::vector<std::unique_ptr<SpeechOutput>>;
