#pragma once
#include "platform/SpeechOutput.h"

#include <QByteArray>

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <set>

// speech-dispatcher through libspeechd: the voice, language, rate and volume the user already
// set up for the desktop's screen reader. One connection, owned by the thread that calls
// open(), close() and speak(). When no server answers, one is started in the background
// (speech-dispatcher's own autospawn) and used from a later open() on.
class SpeechDispatcherOutput : public SpeechOutput
{
public:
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

    bool adopt(void *connection);
    void startSpawn();
    bool applyVoice(const Voice &voice);
    bool connectionAlive() const;

    // libspeechd's SPDConnection, an unnamed struct that cannot be declared ahead.
    void *m_connection = nullptr;
    size_t m_clientId = 0;
    int m_defaultVolume = 0;
    int m_defaultRate = 0;
    QByteArray m_defaultLanguage;
    std::shared_ptr<Spawn> m_spawn;

    std::mutex m_mutex; // guards m_ended; never held across a call into libspeechd
    std::condition_variable m_wake;
    std::set<size_t> m_ended;
};
