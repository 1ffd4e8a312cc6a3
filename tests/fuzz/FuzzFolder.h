#pragma once
// What every fuzz target shares: a private temporary folder that becomes the current directory,
// so that whatever a reader or a command writes lands there and is gone at exit, and the input
// written to a file in it for the readers that take a path.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

inline const QString &fuzzFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/clavimo-fuzz-XXXXXX"));
    static const QString path = [] {
        QDir::setCurrent(folder.path());
        return folder.path();
    }();
    return path;
}

// Writes data to a file of the fuzz folder and gives its full path.
inline QString fuzzFile(const QString &name, const QByteArray &data)
{
    const QString path = fuzzFolder() + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(data);
    return path;
}

// Removes everything the targets left in the fuzz folder, now and then, so a long run does not
// fill it with files named by the fuzzer.
inline void tidyFuzzFolder(int every = 1000)
{
    static int runs = 0;
    if (++runs % every != 0)
        return;
    QDir folder(fuzzFolder());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFileInfo info(folder.filePath(name));
        if (info.isDir() && !info.isSymLink())
            QDir(info.filePath()).removeRecursively();
        else
            folder.remove(name);
    }
}

inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Inputs that stand for several files hold them separated by NUL bytes.
inline QList<QByteArray> fuzzParts(const QByteArray &input, int count)
{
    QList<QByteArray> parts = input.split('\0');
    while (parts.size() < count)
        parts << QByteArray();
    return parts;
}
