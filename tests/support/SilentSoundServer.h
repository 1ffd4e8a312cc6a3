#pragma once
// A sound server that accepts every connection and never answers: the stalled service that
// must never freeze the keyboard. Point PULSE_SERVER at "unix:" + path().
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class SilentSoundServer
{
public:
    // Listens on a UNIX socket at path; listening() is false when that failed.
    explicit SilentSoundServer(std::string path)
        : m_path(std::move(path))
    {
        sockaddr_un address{};
        if (m_path.size() >= sizeof address.sun_path)
            return;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, m_path.c_str(), m_path.size() + 1);
        ::unlink(m_path.c_str());
        m_server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_server < 0 || ::bind(m_server, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_server, 64) != 0) {
            closeServer();
            return;
        }
        m_thread = std::thread([this] { acceptForever(); });
    }

    ~SilentSoundServer()
    {
        if (m_server >= 0)
            ::shutdown(m_server, SHUT_RDWR); // ends the accept
        if (m_thread.joinable())
            m_thread.join();
        closeServer();
        for (int client : m_clients)
            ::close(client);
        ::unlink(m_path.c_str());
    }

    SilentSoundServer(const SilentSoundServer &) = delete;
    SilentSoundServer &operator=(const SilentSoundServer &) = delete;

    bool listening() const { return m_server >= 0; }
    const std::string &path() const { return m_path; }
    int connections() const
    {
        const std::lock_guard lock(m_mutex);
        return int(m_clients.size());
    }

    // Serves until the process ends (for the helper program of the X11 tests).
    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void acceptForever()
    {
        for (;;) {
            const int client = ::accept4(m_server, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            const std::lock_guard lock(m_mutex);
            m_clients.push_back(client); // kept open, never read from or written to
        }
    }

    void closeServer()
    {
        if (m_server >= 0)
            ::close(m_server);
        m_server = -1;
    }

    std::string m_path;
    int m_server = -1;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<int> m_clients;
};
