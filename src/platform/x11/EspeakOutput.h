#pragma once
#include "platform/SoundPlayer.h"
#include "platform/SpeechOutput.h"

#include <QTemporaryDir>

#include <condition_variable>
#include <memory>
#include <mutex>

// The embedded voice for when no speech server answers: eSpeak NG synthesises the whole text
// into a WAV file that the sound player plays (purpose Speech, so a new utterance replaces a
// playing one). The synthesiser is one per process, set up (eSpeak NG's library loaded) by the
// first output that opens.
class EspeakOutput : public SpeechOutput
{
public:
    explicit EspeakOutput(SoundPlayer &sound);
    ~EspeakOutput() override;

    bool open() override;
    void close() override;
    Result speak(const QString &text, const Voice &voice, const std::atomic_bool &cancelled) override;
    void interrupt() override;

private:
    static bool applyVoice(const Voice &voice);
    // Waits until cancelled or the time has passed; true when cancelled.
    bool waitCancelled(const std::atomic_bool &cancelled, int milliseconds);

    SoundPlayer &m_sound;
    std::unique_ptr<QTemporaryDir> m_folder; // set once the output is open
    int m_fileNumber = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
};
