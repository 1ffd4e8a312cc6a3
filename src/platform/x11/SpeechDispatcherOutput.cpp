#include "SpeechDispatcherOutput.h"

#include "platform/SpeechScales.h"

#include <libspeechd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include <poll.h>
#include <pthread.h>
#include <signal.h>

namespace {

using Clock = std::chrono::steady_clock;

// Events arrive on libspeechd's own thread with nothing but the client id to say whose they are.
std::mutex registryMutex;
std::map<size_t, SpeechDispatcherOutput *> registry;

// A server that went away must give an error, not a SIGPIPE that ends the program.
void ignoreBrokenPipes()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

SPDConnection *connect(bool autospawn)
{
    char *error = nullptr;
    SPDConnection *connection =
        spd_open2("clavimo", "main", nullptr, SPD_MODE_THREADED, nullptr, autospawn ? 1 : 0, &error);
    free(error);
    return connection;
}

void speechEvent(size_t messageId, size_t clientId, SPDNotificationType)
{
    SpeechDispatcherOutput::noteEnded(messageId, clientId);
}

constexpr auto kSpawnPause = std::chrono::seconds(30);

SPDConnection *spd(void *connection)
{
    return static_cast<SPDConnection *>(connection);
}

} // namespace

// A background start of the server: the connection it brings is taken by the next open().
struct SpeechDispatcherOutput::Spawn {
    std::mutex mutex;
    bool running = false;
    bool abandoned = false;
    SPDConnection *connection = nullptr;
    Clock::time_point started;
};

SpeechDispatcherOutput::SpeechDispatcherOutput()
    : m_spawn(std::make_shared<Spawn>())
{}

SpeechDispatcherOutput::~SpeechDispatcherOutput()
{
    close();
    std::lock_guard lock(m_spawn->mutex);
    m_spawn->abandoned = true;
    if (m_spawn->connection)
        spd_close(m_spawn->connection);
    m_spawn->connection = nullptr;
}

bool SpeechDispatcherOutput::open()
{
    if (m_connection)
        return true;
    ignoreBrokenPipes();
    SPDConnection *spawned = nullptr;
    {
        std::lock_guard lock(m_spawn->mutex);
        std::swap(spawned, m_spawn->connection);
    }
    if (spawned && adopt(spawned))
        return true;
    if (SPDConnection *connection = connect(false))
        return adopt(connection);
    startSpawn();
    return false;
}

void SpeechDispatcherOutput::startSpawn()
{
    {
        std::lock_guard lock(m_spawn->mutex);
        if (m_spawn->running
            || (m_spawn->started != Clock::time_point() && Clock::now() - m_spawn->started < kSpawnPause))
            return;
        m_spawn->running = true;
        m_spawn->started = Clock::now();
    }
    std::thread([spawn = m_spawn] {
        ignoreBrokenPipes();
        SPDConnection *connection = connect(true);
        std::lock_guard lock(spawn->mutex);
        spawn->running = false;
        if (connection && (spawn->abandoned || spawn->connection))
            spd_close(connection);
        else if (connection)
            spawn->connection = connection;
    }).detach();
}

bool SpeechDispatcherOutput::adopt(void *opened)
{
    SPDConnection *connection = spd(opened);
    const int clientId = spd_get_client_id(connection);
    if (clientId < 0) {
        spd_close(connection);
        return false;
    }
    m_connection = connection;
    m_clientId = size_t(clientId);
    m_defaultVolume = spd_get_volume(connection);
    m_defaultRate = spd_get_voice_rate(connection);
    char *language = spd_get_language(connection);
    m_defaultLanguage = language ? QByteArray(language) : QByteArray();
    free(language);
    {
        std::lock_guard lock(registryMutex);
        registry[m_clientId] = this;
    }
    connection->callback_end = speechEvent;
    connection->callback_cancel = speechEvent;
    spd_set_notification_on(connection, SPD_END);
    spd_set_notification_on(connection, SPD_CANCEL);
    return true;
}

void SpeechDispatcherOutput::close()
{
    if (!m_connection)
        return;
    {
        std::lock_guard lock(registryMutex);
        registry.erase(m_clientId);
    }
    spd_cancel(spd(m_connection));
    spd_close(spd(m_connection));
    m_connection = nullptr;
}

void SpeechDispatcherOutput::noteEnded(size_t messageId, size_t clientId)
{
    std::lock_guard registryLock(registryMutex);
    const auto found = registry.find(clientId);
    if (found == registry.end())
        return;
    SpeechDispatcherOutput *output = found->second;
    std::lock_guard lock(output->m_mutex);
    output->m_ended.insert(messageId);
    output->m_wake.notify_all();
}

bool SpeechDispatcherOutput::applyVoice(const Voice &voice)
{
    const int volume = voice.volume ? SpeechScale::dispatcherVolume(*voice.volume) : m_defaultVolume;
    const int rate = voice.rate ? SpeechScale::dispatcherRate(*voice.rate) : m_defaultRate;
    const QByteArray language = voice.language.isEmpty() ? m_defaultLanguage : voice.language.toLatin1();
    if (spd_set_volume(spd(m_connection), volume) < 0 || spd_set_voice_rate(spd(m_connection), rate) < 0)
        return false;
    if (!language.isEmpty())
        spd_set_language(spd(m_connection), language.constData()); // an unknown language keeps the voice
    return true;
}

bool SpeechDispatcherOutput::connectionAlive() const
{
    pollfd socket = {spd(m_connection)->socket, POLLRDHUP, 0};
    return poll(&socket, 1, 0) == 0 || !(socket.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL));
}

SpeechOutput::Result SpeechDispatcherOutput::speak(const QString &text, const Voice &voice,
                                                   const std::atomic_bool &cancelled)
{
    if (!m_connection)
        return Result::Failed;
    if (cancelled)
        return Result::Interrupted;
    if (!applyVoice(voice))
        return Result::Failed;
    {
        std::lock_guard lock(m_mutex);
        m_ended.clear();
    }
    const int message = spd_say(spd(m_connection), SPD_MESSAGE, text.toUtf8().constData());
    if (message < 0)
        return Result::Failed;

    // The end notice normally ends the wait; a server that died or hung ends it too, at the
    // latest after far longer than any voice takes for the text.
    const auto limit = Clock::now() + std::chrono::seconds(30) + std::chrono::milliseconds(250) * text.size();
    std::unique_lock lock(m_mutex);
    while (!m_ended.count(size_t(message))) {
        if (cancelled) {
            lock.unlock();
            spd_cancel(spd(m_connection));
            return Result::Interrupted;
        }
        if (!connectionAlive() || Clock::now() > limit) {
            lock.unlock();
            return Result::Failed;
        }
        m_wake.wait_for(lock, std::chrono::milliseconds(500));
    }
    return Result::Ended;
}

void SpeechDispatcherOutput::interrupt()
{
    std::lock_guard lock(m_mutex);
    m_wake.notify_all();
}
