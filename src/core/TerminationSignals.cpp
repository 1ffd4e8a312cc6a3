/*
 * Carries a termination signal from its handler into the Qt event loop through a socket pair. The
 * handler sets a flag and writes the signal number to one end; a notifier on the other calls
 * readSignal, which emits at most once per object. Pair and flag are global because a handler
 * receives no object, so one instance at a time can be active.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
std::atomic<bool> g_arrived{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

extern "C" void onTerminationSignal(int signalNumber)
{
    // write may change errno under the code that was interrupted.
    const int savedErrno = errno;
    g_arrived.store(true);
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Non-blocking: a full pipe already holds a request, so a lost byte loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_pipe) != 0) {
        qWarning("clavimo: cannot watch for termination signals");
        return;
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // An instance that never became active must leave the pair and handlers of the active one
    // alone.
    if (!m_notifier)
        return;
    // The default actions return before the descriptors close, so that a later signal does not
    // write to a closed one.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

bool TerminationSignals::arrived()
{
    return g_arrived.load();
}

void TerminationSignals::readSignal()
{
    unsigned char byte = 0;
    int first = 0;
    // Drained completely, or the notifier would fire again; 0 means no number kept yet.
    while (::read(g_pipe[0], &byte, 1) == 1)
        if (first == 0)
            first = byte;
    if (first == 0 || m_emitted)
        return;
    // Set before emitting, so a slot that runs its own event loop cannot cause a second emission.
    m_emitted = true;
    emit terminationRequested(first);
}
