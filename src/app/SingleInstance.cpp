#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

const QString SingleInstance::kLockFileName = QStringLiteral(".clavimo.lock");

namespace {

const QByteArray kShowRequest = "show\n";

// A socket of this user's own, named after the folder (socket paths are short, folder names
// need not be).
QString serverNameFor(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray hash =
        QCryptographicHash::hash((canonical.isEmpty() ? folder : canonical).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    // The session's runtime folder when there is one (read directly: Qt warns on standard
    // error when it has to make one up).
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QDir::tempPath();
    return base + QStringLiteral("/clavimo-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

// The socket's address; false when the path is too long for one.
bool socketAddress(const QString &name, sockaddr_un *address)
{
    const QByteArray path = QFile::encodeName(name);
    *address = {};
    address->sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address->sun_path))
        return false;
    std::memcpy(address->sun_path, path.constData(), path.size());
    return true;
}

// Stops watching a connection and closes it; the notifier may be the one whose signal runs.
void closeConnection(QSocketNotifier *notifier)
{
    notifier->setEnabled(false);
    ::close(int(notifier->socket()));
    notifier->setParent(nullptr);
    notifier->deleteLater();
}

} // namespace

SingleInstance::SingleInstance(const QString &programFolder, QObject *parent)
    : QObject(parent)
    , m_serverName(serverNameFor(programFolder))
    , m_lock(QDir(programFolder).filePath(kLockFileName))
{
    // Only a dead owner makes the claim stale, never its age: a keyboard runs for days.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    // The listener's and the open connections' notifiers; closed ones are no longer children.
    for (QSocketNotifier *notifier : findChildren<QSocketNotifier *>(Qt::FindDirectChildrenOnly)) {
        notifier->setEnabled(false);
        ::close(int(notifier->socket()));
        delete notifier;
    }
    if (m_listener >= 0)
        QFile::remove(m_serverName);
}

SingleInstance::Claim SingleInstance::claim()
{
    if (!m_lock.tryLock(0))
        return m_lock.error() == QLockFile::LockFailedError ? Claim::AlreadyRunning : Claim::Unavailable;
    listen();
    return Claim::Owner;
}

// Without the socket the folder is still claimed; later starts then only find it taken.
void SingleInstance::listen()
{
    sockaddr_un address;
    if (!socketAddress(m_serverName, &address))
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    // A socket left by a crashed owner is ours to replace: the lock says nobody else runs here.
    ::unlink(address.sun_path);
    // Made without rights for others: only this user may ask.
    const mode_t mask = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::umask(mask);
    if (!bound || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    m_listener = fd;
    auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::onConnection);
}

bool SingleInstance::askOwnerToShow(int timeoutMs)
{
    sockaddr_un address;
    if (!socketAddress(m_serverName, &address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // The send timeout bounds both the connection (an owner too busy to accept) and the write.
    const timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    bool written = false;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        written = ::send(fd, kShowRequest.constData(), kShowRequest.size(), MSG_NOSIGNAL) == kShowRequest.size();
    ::close(fd);
    return written;
}

qint64 SingleInstance::ownerPid() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    return m_lock.getLockInfo(&pid, &host, &application) ? pid : 0;
}

void SingleInstance::onConnection()
{
    int client;
    while ((client = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0)
        serve(client);
}

// Reads one line: the one request shows the keyboard, anything else is ignored (the socket is
// only this user's). The connection is closed after the line or at its end.
void SingleInstance::serve(int client)
{
    auto *notifier = new QSocketNotifier(client, QSocketNotifier::Read, this);
    auto line = std::make_shared<QByteArray>();
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier, client, line] {
        char buffer[64];
        ssize_t count;
        while ((count = ::read(client, buffer, sizeof buffer)) > 0) {
            line->append(buffer, count);
            if (const qsizetype end = line->indexOf('\n'); end >= 0) {
                if (line->left(end + 1) == kShowRequest)
                    emit showRequested();
                closeConnection(notifier);
                return;
            }
            if (line->size() > kShowRequest.size()) // longer than the request, never it
                break;
        }
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            return; // the rest comes later
        closeConnection(notifier);
    });
}
