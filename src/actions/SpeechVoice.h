#pragma once
#include "actions/SpeechService.h"
#include "platform/SpeechOutput.h"

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class SettingsStore;

// The program's voice. Requests come from the GUI thread; a worker thread owns the outputs
// (the speech server first, then the embedded synthesiser) and speaks one request at a time.
// The worker starts at start() or at the first request, whichever comes first.
// A new request cuts off what is still being spoken. Asynchronous requests share one voice
// whose volume and rate stay as the last request left them; a synchronous request speaks with
// a fresh voice and leaves the shared one at the outputs' defaults. A synchronous request
// waits for the end of its speech, but never longer than a bound that grows with the text.
class SpeechVoice : public SpeechService
{
public:
    struct Timing {
        int syncBaseMs = 2000;  // start-up of the speech, a pause at its end
        int syncPerCharMs = 80; // 12.5 characters a second, slower than any default voice
        int retryMs = 5000;     // with no output, how long a request waits before the next try
    };

    // outputs: in order of preference. The language of setting 3 picks the voice's language.
    SpeechVoice(SettingsStore &settings, std::vector<std::unique_ptr<SpeechOutput>> outputs, Timing timing);
    SpeechVoice(SettingsStore &settings, std::vector<std::unique_ptr<SpeechOutput>> outputs);
    ~SpeechVoice() override;
    SpeechVoice(const SpeechVoice &) = delete;
    SpeechVoice &operator=(const SpeechVoice &) = delete;

    // Starts the worker, which opens the outputs (loads the speech libraries, connects to the
    // server) so that the first request does not wait for them. The first request starts it
    // too when it comes earlier. Once is enough; later calls do nothing.
    void start();

    // A synchronous request stops waiting (and its speech is cut off) as soon as giveUp()
    // is true: the program must close at once, whatever it was waiting for. giveUp is
    // called on the GUI thread while it waits, about ten times a second.
    void setGiveUpWaiting(std::function<bool()> giveUp);

    bool SpeakAsync(const QString &text, int volume, int rate) override;
    bool SpeakSync(const QString &text, int volume, int rate) override;

    // The longest a synchronous request of this text waits, in milliseconds.
    static int syncWaitMs(const QString &text, const Timing &timing);
    // "Eng", "Rus", "Fre" → "en", "ru", "fr"; anything else: empty (the output's default).
    static QString languageCode(const QString &languageSetting);

    // Until the first request has been answered the outputs are still being opened.
    enum class Availability { Opening, Speaking, Silent };
    Availability availability() const;

private:
    struct Job;
    struct Worker;

    // False when no output can speak (after asking the worker to look again when due).
    bool canSpeak();
    std::shared_ptr<Job> submit(const QString &text, const SpeechOutput::Voice &voice);
    // Waits for the job's end at most the bound; true when it was spoken to its end.
    bool waitForEnd(const std::shared_ptr<Job> &job, int boundMs);
    SpeechOutput::Voice voiceFor(SpeechOutput::Voice voice, int volume, int rate) const;

    SettingsStore &m_settings;
    Timing m_timing;
    std::shared_ptr<Worker> m_worker;
    std::thread m_thread;
    // The voice that asynchronous requests share; empty until the first one.
    std::optional<SpeechOutput::Voice> m_sharedVoice;
    std::function<bool()> m_giveUpWaiting;
};
