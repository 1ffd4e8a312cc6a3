#include "StallGuard.h"

#include <condition_variable>
#include <mutex>
#include <thread>

struct StallGuard::Shared {
    void serve();

    std::mutex mutex;
    std::condition_variable wake;
    std::function<void()> call; // waiting to run
    bool busy = false;          // a call is waiting or running
    bool stopping = false;
    std::thread thread;
};

void StallGuard::Shared::serve()
{
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || call; });
        if (!call)
            return;
        std::function<void()> running = std::move(call);
        call = nullptr;
        lock.unlock();
        running();
        running = nullptr; // what the call owned goes with it, outside the lock
        lock.lock();
        busy = false;
        wake.notify_all();
        if (stopping)
            return;
    }
}

StallGuard::StallGuard()
    : m_shared(std::make_shared<Shared>())
{
    // The thread holds the shared state too: a call that never returns keeps it alive.
    m_shared->thread = std::thread([shared = m_shared] { shared->serve(); });
}

StallGuard::~StallGuard()
{
    bool stuck = false;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->stopping = true;
        stuck = m_shared->busy;
        m_shared->wake.notify_all();
    }
    // A call stuck in the library must not keep the program from ending.
    if (stuck)
        m_shared->thread.detach();
    else
        m_shared->thread.join();
}

bool StallGuard::run(std::function<void()> call, std::chrono::milliseconds bound)
{
    std::unique_lock lock(m_shared->mutex);
    if (m_shared->busy)
        return false;
    m_shared->busy = true;
    m_shared->call = std::move(call);
    m_shared->wake.notify_all();
    return m_shared->wake.wait_for(lock, bound, [this] { return !m_shared->busy; });
}

bool StallGuard::stalled() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->busy;
}
