#include "CanberraSoundPlayer.h"

#include "CanberraLibrary.h"

#include "core/Log.h"

#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

using Clock = std::chrono::steady_clock;

struct CanberraSoundPlayer::Shared {
    struct Request {
        uint32_t id = 0;
        std::string path; // empty: stop the cue of this id
        Clock::time_point deadline;
        uint64_t sequence = 0;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<Request> queue;
    bool started = false; // the worker runs from the first cue or prepare() on
    bool quit = false;
    bool done = false;
    // Whether the sound server answered: 0 not known yet, 1 yes, -1 no (the last open or play
    // failed for want of a server). Written by the worker under the mutex.
    int server = 0;
    std::condition_variable serverKnown;
    // The last request the worker has handed to the server (or dropped).
    uint64_t nextSequence = 1;
    uint64_t handled = 0;

    // Only the worker touches the context.
    void run();
};

namespace {

// Closing waits this long for a worker stuck in the sound library, then leaves it behind.
constexpr auto kCloseWait = std::chrono::milliseconds(1000);

} // namespace

void CanberraSoundPlayer::Shared::run()
{
    // Without the library every cue is silent, as without a server.
    const CanberraLibrary *const ca = CanberraLibrary::get();
    ca_context *context = nullptr;
    int opened = -1;
    if (ca && ca->ca_context_create(&context) == CA_SUCCESS) {
        ca->ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Clavimo", CA_PROP_APPLICATION_ID,
                                    "org.clavimo.Clavimo", nullptr);
        // Opening now keeps the first cue from waiting for the server connection.
        opened = ca->ca_context_open(context) == CA_SUCCESS ? 1 : -1;
    } else {
        context = nullptr;
    }
    {
        const std::lock_guard known(mutex);
        server = opened;
        serverKnown.notify_all();
    }
    bool lastDropped = false;
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return quit || !queue.empty(); });
        if (quit)
            break;
        const Request request = std::move(queue.front());
        queue.pop_front();
        const bool late = !request.path.empty() && Clock::now() > request.deadline;
        lock.unlock();
        if (late) {
            if (!lastDropped)
                WriteLog(QStringLiteral("Sound cue dropped: the sound server did not answer in time"));
            lastDropped = true;
        } else if (context) {
            ca->ca_context_cancel(context, request.id);
            if (!request.path.empty()) {
                const int played =
                    ca->ca_context_play(context, request.id, CA_PROP_MEDIA_FILENAME, request.path.c_str(),
                                        CA_PROP_CANBERRA_CACHE_CONTROL, "volatile", nullptr);
                lastDropped = false;
                const std::lock_guard known(mutex);
                if (played == CA_SUCCESS)
                    server = 1;
                else if (played == CA_ERROR_NOTAVAILABLE || played == CA_ERROR_DISCONNECTED)
                    server = -1;
            }
        }
        lock.lock();
        handled = std::max(handled, request.sequence);
        serverKnown.notify_all();
    }
    lock.unlock();
    if (context)
        ca->ca_context_destroy(context);
    lock.lock();
    done = true;
    finished.notify_all();
}

CanberraSoundPlayer::CanberraSoundPlayer()
    : m_shared(std::make_shared<Shared>())
{}

CanberraSoundPlayer::~CanberraSoundPlayer()
{
    std::unique_lock lock(m_shared->mutex);
    if (!m_shared->started)
        return;
    m_shared->quit = true;
    m_shared->wake.notify_all();
    // A worker stuck in a never-answering server must not hold up the close; it owns what it
    // uses and ends on its own.
    m_shared->finished.wait_for(lock, kCloseWait, [this] { return m_shared->done; });
}

void CanberraSoundPlayer::prepare()
{
    const std::lock_guard lock(m_shared->mutex);
    startWorker();
}

// With the mutex held.
void CanberraSoundPlayer::startWorker()
{
    if (m_shared->started)
        return;
    m_shared->started = true;
    std::thread([shared = m_shared] { shared->run(); }).detach();
}

bool CanberraSoundPlayer::play(Purpose purpose, const QString &fileName)
{
    if (fileName.trimmed().isEmpty() || !QFileInfo(fileName).isFile())
        return false;
    Shared::Request request;
    request.id = uint32_t(purpose) + 1;
    request.path = QFileInfo(fileName).absoluteFilePath().toStdString();
    request.deadline = Clock::now() + std::chrono::milliseconds(kStartDeadlineMs);
    std::unique_lock lock(m_shared->mutex);
    // A cue asked for before prepare() starts the worker itself: it never waits for it.
    startWorker();
    const uint64_t sequence = m_shared->nextSequence++;
    request.sequence = sequence;
    // A new cue of a purpose replaces one still waiting: the queue never grows while the
    // server stalls. With no server the cue is still handed on, so that a server started
    // later is found, but nothing is reported as playing.
    std::erase_if(m_shared->queue, [&](const Shared::Request &r) { return r.id == request.id; });
    m_shared->queue.push_back(std::move(request));
    m_shared->wake.notify_one();
    // Speech (asked from its own worker, never from the GUI thread) times its end from the
    // start of the sound: it waits, briefly, until the server has it.
    if (purpose == Purpose::Speech
        && !m_shared->serverKnown.wait_for(lock, std::chrono::milliseconds(kStartDeadlineMs),
                                           [&] { return m_shared->handled >= sequence; }))
        return false;
    return m_shared->server != -1;
}

void CanberraSoundPlayer::stop(Purpose purpose)
{
    const uint32_t id = uint32_t(purpose) + 1;
    const std::lock_guard lock(m_shared->mutex);
    if (!m_shared->started)
        return; // nothing has played yet
    std::erase_if(m_shared->queue, [&](const Shared::Request &r) { return r.id == id; });
    m_shared->queue.push_back({id, {}, Clock::now()});
    m_shared->wake.notify_one();
}
