#pragma once
#include "platform/SpeechOutput.h"
#include "platform/StallGuard.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <set>

// speech-dispatcher through libspeechd, loaded by the first open(): the voice, language, rate
// and volume the user already set up for the desktop's screen reader. When no server answers, one is started in the
// background (speech-dispatcher's own autospawn) and used from a later open() on.
// libspeechd waits for every answer of the server without a bound, so every call into it runs
// behind a StallGuard: a server that does not answer within kAnswerBound is left behind (open()
// and speak() fail, and the next output speaks) until the call it stalled comes back.
class SpeechDispatcherOutput : public SpeechOutput
{
public:
    static constexpr std::chrono::milliseconds kAnswerBound{1000};

    SpeechDispatcherOutput();
    ~SpeechDispatcherOutput() override;

    bool open() override;
    void close() override;
    Result speak(const QString &text, const Voice &voice, const std::atomic_bool &cancelled) override;
    void interrupt() override;

    // libspeechd's event thread: the message has ended or was cancelled.
    static void noteEnded(size_t messageId, size_t clientId);

private:
    struct Spawn;
    struct Session;

    void startSpawn();
    bool connectionAlive() const;
    // The server stopped answering: the session is closed once its stalled call is back.
    void leaveBehind();
    void closeLeftBehind();

    StallGuard m_guard;
    std::shared_ptr<Session> m_session;    // open when m_open
    std::shared_ptr<Session> m_leftBehind; // to close when the guard is free again
    bool m_open = false;
    std::shared_ptr<Spawn> m_spawn;

    std::mutex m_mutex; // guards m_ended; never held across a call into libspeechd
    std::condition_variable m_wake;
    std::set<size_t> m_ended;
};
