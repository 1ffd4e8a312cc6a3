#pragma once
#include "platform/SpeechOutput.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

// A speech output whose behaviour the test sets: whether it opens, and whether an utterance
// ends at once, fails, or goes on until the test ends it (or a newer request cuts it off).
// Records what it was asked to say, with the voice, and how each utterance ended. Safe to use
// from the voice's worker thread while the test thread looks on.
class ScriptedSpeechOutput : public SpeechOutput
{
public:
    enum class Behaviour { EndAtOnce, SpeakUntilEnded, Fail };

    struct Utterance {
        QString text;
        Voice voice;
        QString outcome; // "ended", "interrupted", "failed", or empty while speaking
    };

    // The output's state; shared so that the test keeps it after the voice took the output.
    struct Script {
        std::mutex mutex;
        std::condition_variable changed;
        bool opens = true;
        Behaviour behaviour = Behaviour::EndAtOnce;
        int opened = 0;
        int closed = 0;
        bool endNow = false;
        std::vector<Utterance> utterances;

        void set(bool open, Behaviour b)
        {
            std::lock_guard lock(mutex);
            opens = open;
            behaviour = b;
        }
        // Ends the utterance being spoken.
        void end()
        {
            std::lock_guard lock(mutex);
            endNow = true;
            changed.notify_all();
        }
        // Waits (at most 10 s) until n utterances have been started and the last has the outcome.
        bool waitFor(size_t n, const QString &outcomeOfLast = QString())
        {
            std::unique_lock lock(mutex);
            return changed.wait_for(lock, std::chrono::seconds(10), [&] {
                return utterances.size() >= n && (outcomeOfLast.isNull() || utterances[n - 1].outcome == outcomeOfLast);
            });
        }
        std::vector<Utterance> said()
        {
            std::lock_guard lock(mutex);
            return utterances;
        }
        QStringList outcomes()
        {
            std::lock_guard lock(mutex);
            QStringList list;
            for (const Utterance &u : utterances)
                list << u.text + QLatin1Char(':') + u.outcome;
            return list;
        }
    };

    explicit ScriptedSpeechOutput(std::shared_ptr<Script> script)
        : m_script(std::move(script))
    {}

    bool open() override
    {
        std::lock_guard lock(m_script->mutex);
        if (m_script->opens)
            ++m_script->opened;
        return m_script->opens;
    }
    void close() override
    {
        std::lock_guard lock(m_script->mutex);
        ++m_script->closed;
    }
    Result speak(const QString &text, const Voice &voice, const std::atomic_bool &cancelled) override
    {
        std::unique_lock lock(m_script->mutex);
        m_script->utterances.push_back({text, voice, QString()});
        const size_t index = m_script->utterances.size() - 1;
        Result result = Result::Ended;
        if (m_script->behaviour == Behaviour::Fail) {
            result = Result::Failed;
        } else if (m_script->behaviour == Behaviour::SpeakUntilEnded) {
            m_script->endNow = false;
            m_script->changed.notify_all();
            m_script->changed.wait(lock, [&] { return m_script->endNow || bool(cancelled); });
            result = m_script->endNow ? Result::Ended : Result::Interrupted;
        }
        m_script->utterances[index].outcome = result == Result::Ended ? QStringLiteral("ended")
            : result == Result::Failed                                ? QStringLiteral("failed")
                                                                      : QStringLiteral("interrupted");
        m_script->changed.notify_all();
        return result;
    }
    void interrupt() override
    {
        std::lock_guard lock(m_script->mutex);
        m_script->changed.notify_all();
    }

private:
    std::shared_ptr<Script> m_script;
};
