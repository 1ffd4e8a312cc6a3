#include "SafeFile.h"

#include <QFile>
#include <QtGlobal>

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString systemError(int code)
{
    return qt_error_string(code);
}

int closeChecked(int fd)
{
    // After EINTR the descriptor is already gone on Linux: closing again could close another.
    const int result = ::close(fd);
    return (result == 0 || errno == EINTR) ? 0 : -1;
}

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(qMin<qint64>(size, 1 << 30)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// The file a name stands for: a symbolic link is followed (also when its target does not
// exist yet) so that the link itself survives the rename.
QByteArray resolveLinks(const QByteArray &path)
{
    QByteArray current = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (::lstat(current.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        QByteArray target(4096, '\0');
        const ssize_t length = ::readlink(current.constData(), target.data(), size_t(target.size()));
        if (length <= 0 || length >= target.size())
            return current;
        target.truncate(length);
        if (!target.startsWith('/')) {
            const qsizetype slash = current.lastIndexOf('/');
            target = (slash >= 0 ? current.left(slash + 1) : QByteArray()) + target;
        }
        current = target;
    }
    return current;
}

} // namespace

bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *error)
{
    if (path.isEmpty()) {
        setError(error, QStringLiteral("No file name"));
        return false;
    }
    const QByteArray target = resolveLinks(QFile::encodeName(path));
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        // Replacing a device or a FIFO by a regular file would break the system, not save text.
        setError(error,
                 S_ISDIR(existing.st_mode) ? QStringLiteral("Is a folder") : QStringLiteral("Not a regular file"));
        return false;
    }

    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash >= 0 ? target.left(slash + 1) : QByteArray();
    const QByteArray name = target.mid(slash + 1);
    static std::atomic<unsigned> counter{0};
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + '.' + name.left(200) + '.' + QByteArray::number(::getpid()) + '-'
            + QByteArray::number(counter.fetch_add(1)) + ".tmp";
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        setError(error, systemError(errno));
        return false;
    }
    const auto fail = [&](int code) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        setError(error, systemError(code));
        return false;
    };
    if (exists) {
        // The new file keeps the rights (and, where allowed, the owner) of the one it replaces.
        if (::fchmod(fd, existing.st_mode & 07777) != 0)
            return fail(errno);
        if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
            // Only a privileged process may give a file away: keep our own ownership.
        }
    }
    if (!writeAll(fd, bytes.constData(), bytes.size()))
        return fail(errno);
    // A full disk or a broken device may only report the failure when the data reaches it.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return fail(errno);
    const int closed = closeChecked(fd);
    fd = -1;
    if (closed != 0)
        return fail(errno);
    if (::rename(temporary.constData(), target.constData()) != 0)
        return fail(errno);
    // The rename itself reaches the disk with the folder.
    const int dirFd = ::open(folder.isEmpty() ? "." : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

namespace {

// Opens path for reading only when it is a regular file, without waiting on the way (a FIFO
// without a writer would wait forever); the descriptor is then blocking. -1 with the error set
// otherwise.
int openRegularDescriptor(const QString &path, qint64 *size, QString *error)
{
    if (path.isEmpty()) {
        setError(error, QStringLiteral("No file name"));
        return -1;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, systemError(errno));
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int code = errno;
        ::close(fd);
        setError(error, S_ISDIR(info.st_mode) ? QStringLiteral("Is a folder")
                        : S_ISREG(info.st_mode) ? systemError(code)
                                                : QStringLiteral("Not a regular file"));
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (size)
        *size = qint64(info.st_size);
    return fd;
}

} // namespace

bool readRegularFile(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *error)
{
    qint64 size = 0;
    const int fd = openRegularDescriptor(path, &size, error);
    if (fd < 0)
        return false;
    const auto fail = [&](const QString &reason) {
        ::close(fd);
        setError(error, reason);
        return false;
    };
    const auto tooLarge = [&] { return fail(QStringLiteral("File too large (more than %1 bytes)").arg(maxBytes)); };
    if (size > maxBytes)
        return tooLarge();
    QByteArray data;
    data.resize(qsizetype(size));
    qint64 filled = 0;
    for (;;) {
        // One byte more than the limit allows tells a file that grew while being read.
        if (filled == data.size()) {
            if (filled > maxBytes)
                return tooLarge();
            data.resize(qsizetype(qMin<qint64>(maxBytes + 1, qMax<qint64>(filled * 2, 4096))));
        }
        const ssize_t got = ::read(fd, data.data() + filled, size_t(data.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(systemError(errno));
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    if (filled > maxBytes) {
        setError(error, QStringLiteral("File too large (more than %1 bytes)").arg(maxBytes));
        return false;
    }
    data.truncate(qsizetype(filled));
    if (bytes)
        *bytes = std::move(data);
    return true;
}

bool openRegularFile(QFile &file, const QString &path, QString *error)
{
    const int fd = openRegularDescriptor(path, nullptr, error);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        setError(error, file.errorString());
        return false;
    }
    return true;
}

QString shortenedFileName(const QString &path, int maxCharacters)
{
    if (path.size() <= maxCharacters || maxCharacters < 5)
        return path;
    const int keep = (maxCharacters - 1) / 2;
    return path.left(keep) + QChar(0x2026) + path.right(maxCharacters - 1 - keep);
}
