#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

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

} // namespace

SingleInstance::SingleInstance(const QString &programFolder, QObject *parent)
    : QObject(parent)
    , m_serverName(serverNameFor(programFolder))
    , m_lock(QDir(programFolder).filePath(kLockFileName))
{
    // Only a dead owner makes the claim stale, never its age: a keyboard runs for days.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
}

SingleInstance::Claim SingleInstance::claim()
{
    if (!m_lock.tryLock(0))
        return m_lock.error() == QLockFile::LockFailedError ? Claim::AlreadyRunning : Claim::Unavailable;
    // A socket left by a crashed owner is ours to replace: the lock says nobody else runs here.
    QLocalServer::removeServer(m_serverName);
    m_server.listen(m_serverName);
    return Claim::Owner;
}

bool SingleInstance::askOwnerToShow(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kShowRequest);
    const bool written = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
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
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto read = [this, socket] {
            // Anything but the one request is ignored; the socket is only this user's.
            if (socket->canReadLine() && socket->readLine() == kShowRequest) {
                emit showRequested();
                socket->disconnectFromServer();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        read(); // the request may have arrived with the connection
    }
}
