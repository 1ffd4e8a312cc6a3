#include "SpeechDispatcherOutput.h"

#include "SpeechdLibrary.h"

#include "platform/SpeechScales.h"

#include <QByteArray>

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

// libspeechd, once open() has found it: nothing below runs without a connection or a spawn,
// and neither is made without the library.
const SpeechdLibrary &spd()
{
    return *SpeechdLibrary::get();
}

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
        spd().spd_open2("clavimo", "main", nullptr, SPD_MODE_THREADED, nullptr, autospawn ? 1 : 0, &error);
    free(error);
    return connection;
}

void speechEvent(size_t messageId, size_t clientId, SPDNotificationType)
{
    SpeechDispatcherOutput::noteEnded(messageId, clientId);
}

constexpr auto kSpawnPause = std::chrono::seconds(30);

// libspeechd's queries read past a reply that never came when the server has gone; its event
// thread drops the connection's stream before it reports the loss, so look before each one.
bool stillConnected(const SPDConnection *connection)
{
    return connection->stream != nullptr;
}

// A lost connection's socket was closed with its stream: spd_close must not close that number
// again, by now perhaps another file of the program.
void closeConnection(SPDConnection *connection)
{
    if (!stillConnected(connection))
        connection->socket = -1;
    spd().spd_close(connection);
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

// One connection and what was learnt from it. Only calls run by the guard touch it while the
// guard runs them; the caller reads it after a call that came back in time.
struct SpeechDispatcherOutput::Session {
    // Connects (or takes a spawned connection) and learns the server's defaults.
    void open(SPDConnection *spawned);
    void close();

    SPDConnection *connection = nullptr;
    bool refused = false; // no server listens
    size_t clientId = 0;
    int defaultVolume = 0;
    int defaultRate = 0;
    QByteArray defaultLanguage;
    int message = -1; // the id of the last message said, -1 when saying failed
};

void SpeechDispatcherOutput::Session::open(SPDConnection *spawned)
{
    ignoreBrokenPipes();
    refused = false;
    if (connection) { // a late answer to an earlier open that overran
        if (spawned)
            closeConnection(spawned);
        return;
    }
    SPDConnection *opened = spawned ? spawned : connect(false);
    if (!opened) {
        refused = true;
        return;
    }
    const int id = stillConnected(opened) ? spd().spd_get_client_id(opened) : -1;
    if (id < 0 || !stillConnected(opened)) {
        closeConnection(opened);
        return;
    }
    clientId = size_t(id);
    defaultVolume = spd().spd_get_volume(opened);
    defaultRate = stillConnected(opened) ? spd().spd_get_voice_rate(opened) : 0;
    char *language = stillConnected(opened) ? spd().spd_get_language(opened) : nullptr;
    defaultLanguage = language ? QByteArray(language) : QByteArray();
    free(language);
    if (!stillConnected(opened)) {
        closeConnection(opened);
        return;
    }
    opened->callback_end = speechEvent;
    opened->callback_cancel = speechEvent;
    spd().spd_set_notification_on(opened, SPD_END);
    spd().spd_set_notification_on(opened, SPD_CANCEL);
    connection = opened;
}

void SpeechDispatcherOutput::Session::close()
{
    if (!connection)
        return;
    if (stillConnected(connection))
        spd().spd_cancel(connection);
    closeConnection(connection);
    connection = nullptr;
}

SpeechDispatcherOutput::SpeechDispatcherOutput()
    : m_session(std::make_shared<Session>())
    , m_spawn(std::make_shared<Spawn>())
{}

SpeechDispatcherOutput::~SpeechDispatcherOutput()
{
    close();
    closeLeftBehind();
    std::lock_guard lock(m_spawn->mutex);
    m_spawn->abandoned = true;
    if (m_spawn->connection)
        closeConnection(m_spawn->connection);
    m_spawn->connection = nullptr;
}

bool SpeechDispatcherOutput::open()
{
    if (m_open)
        return true;
    if (!SpeechdLibrary::get())
        return false; // logged once; the next output speaks
    // A call that has not come back: the server still does not answer.
    if (m_guard.stalled())
        return false;
    closeLeftBehind();
    SPDConnection *spawned = nullptr;
    {
        std::lock_guard lock(m_spawn->mutex);
        std::swap(spawned, m_spawn->connection);
    }
    const std::shared_ptr<Session> session = m_session;
    if (!m_guard.run([session, spawned] { session->open(spawned); }, kAnswerBound))
        return false; // it connected and got no answer: the next output speaks
    if (!session->connection) {
        if (session->refused)
            startSpawn();
        return false;
    }
    {
        std::lock_guard lock(registryMutex);
        registry[session->clientId] = this;
    }
    m_open = true;
    return true;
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
            closeConnection(connection);
        else if (connection)
            spawn->connection = connection;
    }).detach();
}

void SpeechDispatcherOutput::close()
{
    if (!m_open)
        return;
    m_open = false;
    {
        std::lock_guard lock(registryMutex);
        registry.erase(m_session->clientId);
    }
    const std::shared_ptr<Session> session = std::exchange(m_session, std::make_shared<Session>());
    // Overrunning, the call still closes the connection when the server answers at last.
    m_guard.run([session] { session->close(); }, kAnswerBound);
}

void SpeechDispatcherOutput::leaveBehind()
{
    m_open = false;
    {
        std::lock_guard lock(registryMutex);
        registry.erase(m_session->clientId);
    }
    m_leftBehind = std::exchange(m_session, std::make_shared<Session>());
}

void SpeechDispatcherOutput::closeLeftBehind()
{
    if (!m_leftBehind || m_guard.stalled())
        return;
    const std::shared_ptr<Session> session = std::move(m_leftBehind);
    m_leftBehind.reset();
    m_guard.run([session] { session->close(); }, kAnswerBound);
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

bool SpeechDispatcherOutput::connectionAlive() const
{
    pollfd socket = {m_session->connection->socket, POLLRDHUP, 0};
    return poll(&socket, 1, 0) == 0 || !(socket.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL));
}

SpeechOutput::Result SpeechDispatcherOutput::speak(const QString &text, const Voice &voice,
                                                   const std::atomic_bool &cancelled)
{
    if (!m_open)
        return Result::Failed;
    if (cancelled)
        return Result::Interrupted;
    const std::shared_ptr<Session> session = m_session;
    const int volume = voice.volume ? SpeechScale::dispatcherVolume(*voice.volume) : session->defaultVolume;
    const int rate = voice.rate ? SpeechScale::dispatcherRate(*voice.rate) : session->defaultRate;
    const QByteArray language = voice.language.isEmpty() ? session->defaultLanguage : voice.language.toLatin1();
    const QByteArray utf8 = text.toUtf8();
    {
        std::lock_guard lock(m_mutex);
        m_ended.clear();
    }
    const bool answered = m_guard.run(
        [session, volume, rate, language, utf8] {
            session->message = -1;
            if (!stillConnected(session->connection))
                return;
            if (spd().spd_set_volume(session->connection, volume) < 0
                || spd().spd_set_voice_rate(session->connection, rate) < 0)
                return;
            if (!language.isEmpty())
                spd().spd_set_language(session->connection, language.constData()); // an unknown one keeps the voice
            session->message = spd().spd_say(session->connection, SPD_MESSAGE, utf8.constData());
        },
        kAnswerBound);
    if (!answered) {
        leaveBehind();
        return Result::Failed;
    }
    const int message = session->message;
    if (message < 0)
        return Result::Failed;

    // The end notice normally ends the wait; a server that died or hung ends it too, at the
    // latest after far longer than any voice takes for the text.
    const auto limit = Clock::now() + std::chrono::seconds(30) + std::chrono::milliseconds(250) * text.size();
    std::unique_lock lock(m_mutex);
    while (!m_ended.count(size_t(message))) {
        if (cancelled) {
            lock.unlock();
            if (!m_guard.run([session] { spd().spd_cancel(session->connection); }, kAnswerBound))
                leaveBehind();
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
