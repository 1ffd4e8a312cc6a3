/*
 * Speaks texts on one worker thread. submit() cancels what is waiting or being spoken, puts a Job
 * into the single pending slot and wakes Worker::run(), which moves it to current, speaks it
 * outside the lock and marks it done. SpeakAsync() returns without waiting; SpeakSync() blocks in
 * waitForEnd() until the job is done, the time is up or the wait is given up. Worker::mutex guards
 * both slots, the flags and lastLook; availability and Job::cancelled are atomic and read without
 * it.
 */
#include "SpeechVoice.h"

#include "settings/SettingsStore.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

using Clock = std::chrono::steady_clock;

struct SpeechVoice::Job {
    Job(const QString &t, const SpeechOutput::Voice &v)
        : text(t)
        , voice(v)
    {}
    const QString text;
    const SpeechOutput::Voice voice;
    // Atomic because speak() reads it without the mutex, which the worker releases during speech,
    // while the requesting thread sets it.
    std::atomic_bool cancelled{false};
    bool done = false; // guarded by Worker::mutex
    bool spoken = false;
};

// Everything the worker thread shares with the GUI thread. The thread holds it too, so that a
// worker stuck in a hung speech server can be left behind at exit without dangling.
struct SpeechVoice::Worker {
    explicit Worker(std::vector<std::unique_ptr<SpeechOutput>> o)
        : outputs(std::move(o))
    {}

    void run();
    bool openOutputs();
    SpeechOutput::Result speak(Job &job);
    void finish(const std::shared_ptr<Job> &job, bool spoken); // with the mutex held
    void interruptOutputs();

    const std::vector<std::unique_ptr<SpeechOutput>> outputs;
    std::mutex mutex;
    std::condition_variable wake;     // the worker waits for requests
    std::condition_variable finished; // a synchronous request waits for its end
    std::shared_ptr<Job> pending;
    std::shared_ptr<Job> current;
    bool stopping = false;
    bool lookAgain = false;
    Clock::time_point lastLook;
    std::atomic<Availability> availability{Availability::Opening};
    // Stands in for a timed join, which std::thread lacks: the destructor waits on its future for
    // at most three seconds.
    std::promise<void> exited;
};

void SpeechVoice::Worker::run()
{
    // Runs before the mutex is taken, so a request made during opening is queued without blocking;
    // the wait below then returns at once.
    const bool any = openOutputs();
    std::unique_lock lock(mutex);
    lastLook = Clock::now();
    availability = any ? Availability::Speaking : Availability::Silent;
    for (;;) {
        wake.wait(lock, [this] { return stopping || pending || lookAgain; });
        if (stopping)
            break;
        if (!pending) {
            lookAgain = false;
            lock.unlock();
            const bool found = openOutputs();
            lock.lock();
            lastLook = Clock::now();
            if (found)
                availability = Availability::Speaking;
            continue;
        }
        std::shared_ptr<Job> job = std::move(pending);
        pending.reset();
        // The job goes from pending to current under one lock, so submit() and the destructor find
        // it in one of the two slots and can cancel it.
        current = job;
        lock.unlock();
        const SpeechOutput::Result result = speak(*job);
        lock.lock();
        current.reset();
        // Only a failure turns the voice silent and restarts the retry interval; an interrupted
        // job says nothing about the outputs.
        if (result == SpeechOutput::Result::Failed) {
            availability = Availability::Silent;
            lastLook = Clock::now();
        }
        finish(job, result == SpeechOutput::Result::Ended);
    }
    if (pending)
        finish(pending, false);
    pending.reset();
    lock.unlock();
    for (const auto &output : outputs)
        output->close();
    exited.set_value();
}

// The preferred output that opens is enough: the ones after it (the embedded synthesiser and
// its library) are opened by speak() only when it breaks.
bool SpeechVoice::Worker::openOutputs()
{
    for (const auto &output : outputs)
        if (output->open())
            return true;
    return false;
}

// The preferred output that can speak speaks; one that breaks hands the text to the next.
SpeechOutput::Result SpeechVoice::Worker::speak(Job &job)
{
    for (const auto &output : outputs) {
        if (job.cancelled)
            return SpeechOutput::Result::Interrupted;
        // open() is called for each job, also on an output already open, so one closed after a
        // failure gets another try with a later job.
        if (!output->open())
            continue;
        const SpeechOutput::Result result = output->speak(job.text, job.voice, job.cancelled);
        if (result != SpeechOutput::Result::Failed) {
            availability = Availability::Speaking;
            return result;
        }
        output->close();
    }
    // A job cancelled while the last output failed counts as interrupted, so cutting speech off
    // does not turn the voice silent.
    return job.cancelled ? SpeechOutput::Result::Interrupted : SpeechOutput::Result::Failed;
}

void SpeechVoice::Worker::finish(const std::shared_ptr<Job> &job, bool spoken)
{
    job->done = true;
    job->spoken = spoken;
    finished.notify_all();
}

// Called without the mutex while the worker may be inside speak() on the same output, so
// interrupt() has to cope with a second thread. The list itself is const and needs no lock.
void SpeechVoice::Worker::interruptOutputs()
{
    for (const auto &output : outputs)
        output->interrupt();
}

// ---- SpeechVoice ---------------------------------------------------------------------------------

SpeechVoice::SpeechVoice(SettingsStore &settings, std::vector<std::unique_ptr<SpeechOutput>> outputs)
    : SpeechVoice(settings, std::move(outputs), Timing{})
{}

SpeechVoice::SpeechVoice(SettingsStore &settings, std::vector<std::unique_ptr<SpeechOutput>> outputs, Timing timing)
    : m_settings(settings)
    , m_timing(timing)
    , m_worker(std::make_shared<Worker>(std::move(outputs)))
{}

void SpeechVoice::start()
{
    if (!m_thread.joinable())
        m_thread = std::thread([worker = m_worker] { worker->run(); });
}

SpeechVoice::~SpeechVoice()
{
    if (!m_thread.joinable()) {
        // Never started: nothing was opened, nothing to close.
        return;
    }
    std::future<void> exited = m_worker->exited.get_future();
    {
        std::lock_guard lock(m_worker->mutex);
        m_worker->stopping = true;
        if (m_worker->pending)
            m_worker->pending->cancelled = true;
        if (m_worker->current)
            m_worker->current->cancelled = true;
    }
    m_worker->wake.notify_all();
    // Comes after cancelled is set: a worker that returns from an output then sees the flag and
    // does not try the next one.
    m_worker->interruptOutputs();
    // A speech server that stopped answering must not keep the program from ending.
    if (exited.wait_for(std::chrono::seconds(3)) == std::future_status::ready)
        m_thread.join();
    else
        m_thread.detach();
}

SpeechVoice::Availability SpeechVoice::availability() const
{
    return m_worker->availability;
}

bool SpeechVoice::canSpeak()
{
    if (m_worker->availability != Availability::Silent)
        return true;
    std::lock_guard lock(m_worker->mutex);
    // With retryMs 5000, a request 3 s after the last look is just refused; one at 5 s is refused
    // too, but wakes the worker to look.
    if (!m_worker->lookAgain && Clock::now() - m_worker->lastLook >= std::chrono::milliseconds(m_timing.retryMs)) {
        // A speech server started since the last look is used from the next request on.
        m_worker->lookAgain = true;
        m_worker->lastLook = Clock::now();
        m_worker->wake.notify_one();
    }
    return false;
}

std::shared_ptr<SpeechVoice::Job> SpeechVoice::submit(const QString &text, const SpeechOutput::Voice &voice)
{
    // A request before start() does not wait for it: the worker opens the outputs, then speaks.
    start();
    auto job = std::make_shared<Job>(text, voice);
    {
        std::lock_guard lock(m_worker->mutex);
        // While A is spoken and B waits, a new C finishes B unspoken, cancels A and takes the
        // slot, so at most one job waits.
        if (m_worker->pending) {
            m_worker->pending->cancelled = true;
            m_worker->finish(m_worker->pending, false);
        }
        if (m_worker->current)
            m_worker->current->cancelled = true;
        m_worker->pending = job;
    }
    m_worker->wake.notify_one();
    m_worker->interruptOutputs();
    return job;
}

SpeechOutput::Voice SpeechVoice::voiceFor(SpeechOutput::Voice voice, int volume, int rate) const
{
    if (volume >= 0 && volume <= 100)
        voice.volume = volume;
    if (rate >= -10 && rate <= 10)
        voice.rate = rate;
    voice.language = languageCode(m_settings.GetParamStr(Setting::Language));
    return voice;
}

bool SpeechVoice::SpeakAsync(const QString &text, int volume, int rate)
{
    if (text.isEmpty() || !canSpeak())
        return false;
    if (!m_sharedVoice)
        m_sharedVoice.emplace();
    // The result is stored back: after a request with volume 40 and rate 3, one with 200 and 200
    // is spoken with 40 and 3 again.
    m_sharedVoice = voiceFor(*m_sharedVoice, volume, rate);
    submit(text, *m_sharedVoice);
    return true;
}

bool SpeechVoice::SpeakSync(const QString &text, int volume, int rate)
{
    if (text.isEmpty() || (m_giveUpWaiting && m_giveUpWaiting()) || !canSpeak())
        return false;
    m_sharedVoice.reset();
    const std::shared_ptr<Job> job = submit(text, voiceFor({}, volume, rate));
    const bool spoken = waitForEnd(job, syncWaitMs(text, m_timing));
    m_sharedVoice.reset();
    return spoken;
}

void SpeechVoice::setGiveUpWaiting(std::function<bool()> giveUp)
{
    m_giveUpWaiting = std::move(giveUp);
}

bool SpeechVoice::waitForEnd(const std::shared_ptr<Job> &job, int boundMs)
{
    // Past the bound the speech goes on by itself; the keyboard answers again.
    const auto deadline = Clock::now() + std::chrono::milliseconds(boundMs);
    // Nothing notifies finished when the give-up condition turns true, so the wait is cut into
    // slices of 100 ms to ask again.
    constexpr auto kLookAgain = std::chrono::milliseconds(100);
    std::unique_lock lock(m_worker->mutex);
    while (!job->done) {
        // The callback runs with the mutex held and must not request speech, since submit() would
        // lock the same non-recursive mutex.
        if (m_giveUpWaiting && m_giveUpWaiting()) {
            job->cancelled = true;
            lock.unlock();
            m_worker->interruptOutputs();
            return false;
        }
        const auto now = Clock::now();
        if (now >= deadline)
            return false;
        m_worker->finished.wait_for(lock, m_giveUpWaiting ? std::min<Clock::duration>(deadline - now, kLookAgain)
                                                          : deadline - now);
    }
    return job->spoken;
}

int SpeechVoice::syncWaitMs(const QString &text, const Timing &timing)
{
    // Ten characters give 2000 + 80 * 10 = 2800 ms by default. The sum is 64-bit, so a long text
    // cannot overflow it before the cap of one hour applies.
    const qint64 ms = qint64(timing.syncBaseMs) + qint64(timing.syncPerCharMs) * text.size();
    return int(std::min<qint64>(ms, 3600 * 1000));
}

QString SpeechVoice::languageCode(const QString &languageSetting)
{
    if (languageSetting == QLatin1String("Eng"))
        return QStringLiteral("en");
    if (languageSetting == QLatin1String("Rus"))
        return QStringLiteral("ru");
    if (languageSetting == QLatin1String("Fre"))
        return QStringLiteral("fr");
    return {};
}
