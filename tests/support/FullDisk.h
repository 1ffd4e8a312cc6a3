#pragma once
// A folder where writing fails the way it does on a full disk, for the tests that every save
// keeps the original. Two ways, so that the tests run wherever they are started:
// - FilledTmpfs: a small tmpfs mounted on the folder and filled to the last byte (needs the
//   right to mount, as root on a CI machine; skipped in containers that refuse it);
// - FileSizeLimit: the process's file size limit lowered so that any file growing beyond
//   kLimit bytes fails with EFBIG (works for every user).
// Create the files that must survive first, then call fill().
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <csignal>

#include <sys/mount.h>
#include <sys/resource.h>

class FullDisk
{
public:
    enum class Kind { FilledTmpfs, FileSizeLimit };
    // Writes bigger than this fail under FileSizeLimit; under FilledTmpfs every write fails.
    static constexpr rlim_t kLimit = 4096;

    explicit FullDisk(Kind kind)
        : m_kind(kind)
    {
        if (!m_dir.isValid())
            return;
        if (kind == Kind::FilledTmpfs) {
            m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, "size=256k") == 0;
            m_available = m_mounted;
        } else {
            m_available = true;
        }
    }

    ~FullDisk()
    {
        unfill();
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }

    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool available() const { return m_available; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    static const char *name(Kind kind) { return kind == Kind::FilledTmpfs ? "FilledTmpfs" : "FileSizeLimit"; }

    void fill()
    {
        if (m_kind == Kind::FilledTmpfs) {
            QFile filler(filePath(QStringLiteral(".filler")));
            if (!filler.open(QIODevice::WriteOnly))
                return;
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {}
            filler.close();
            // Whatever room the last partial block left is taken too.
            QFile crumbs(filePath(QStringLiteral(".crumbs")));
            if (crumbs.open(QIODevice::WriteOnly))
                while (crumbs.write("x", 1) == 1 && crumbs.flush()) {}
        } else {
            m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &m_previousLimit);
            rlimit lowered = m_previousLimit;
            lowered.rlim_cur = kLimit;
            ::setrlimit(RLIMIT_FSIZE, &lowered);
            m_limited = true;
        }
    }

    // Makes room again (the limit lifted), e.g. before the test reads what is left.
    void unfill()
    {
        if (m_limited) {
            ::setrlimit(RLIMIT_FSIZE, &m_previousLimit);
            std::signal(SIGXFSZ, m_previousSignal);
            m_limited = false;
        }
    }

    // The files in the folder apart from the filler: a failed save leaves no temporary file.
    QStringList files() const
    {
        QStringList names = QDir(path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        names.removeAll(QStringLiteral(".filler"));
        names.removeAll(QStringLiteral(".crumbs"));
        return names;
    }

private:
    Kind m_kind;
    QTemporaryDir m_dir;
    bool m_available = false;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_previousLimit{};
    void (*m_previousSignal)(int) = SIG_DFL;
};
