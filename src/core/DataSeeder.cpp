#include "DataSeeder.h"

#include "SafeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

const QString DataSeeder::kRecordName = QStringLiteral(".clavimo-seeded");

namespace {

using Record = QHash<QString, QByteArray>; // relative name -> hex SHA-256 of the copy we wrote

// A FIFO, device, socket or folder where a file belongs is the user's doing: never replaced.
bool isSomethingElseThanAFile(const QString &path)
{
    const QFileInfo info(path);
    return (info.exists() || info.isSymLink()) && !info.isFile();
}

// Only regular files are read, never waiting: a FIFO named like a data file would otherwise
// stop the start-up for good.
QByteArray contentHash(const QString &path)
{
    QFile file;
    if (!openRegularFile(file, path))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

Record readRecord(const QString &path)
{
    Record record;
    QFile file;
    if (!openRegularFile(file, path))
        return record;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        const qsizetype space = line.indexOf(' ');
        if (space > 0)
            record.insert(QString::fromUtf8(line.mid(space + 1)), line.left(space));
    }
    return record;
}

bool writeRecord(const QString &path, const Record &record)
{
    if (isSomethingElseThanAFile(path))
        return false;
    QStringList names = record.keys();
    names.sort();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString &name : names)
        file.write(record.value(name) + ' ' + name.toUtf8() + '\n');
    return file.commit();
}

// Written whole or not at all, with the user's default permissions (an installed file may be
// read-only; the user's copy must be editable).
bool copyContent(const QString &source, const QString &target)
{
    QFile in;
    if (!openRegularFile(in, source))
        return false;
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return out.commit();
}

} // namespace

DataSeeder::Outcome DataSeeder::seed(const QString &source, const QString &target, const QStringList &skip)
{
    Outcome outcome;
    const QDir sourceDir(source);
    const QDir targetDir(target);
    QDir().mkpath(target);
    const QString recordPath = targetDir.filePath(kRecordName);
    Record record = readRecord(recordPath);
    const Record before = record;

    QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString sourcePath = it.next();
        const QString name = sourceDir.relativeFilePath(sourcePath);
        if (skip.contains(name) || name == kRecordName)
            continue;
        const QString targetPath = targetDir.filePath(name);
        const QByteArray shipped = contentHash(sourcePath);
        if (shipped.isEmpty()) {
            outcome.failed.append(name);
            continue;
        }
        if (!QFileInfo::exists(targetPath)) {
            if (copyContent(sourcePath, targetPath)) {
                outcome.added.append(name);
                record.insert(name, shipped);
            } else {
                outcome.failed.append(name);
            }
            continue;
        }
        if (isSomethingElseThanAFile(targetPath)) {
            outcome.failed.append(name);
            continue;
        }
        const QByteArray present = contentHash(targetPath);
        if (present == shipped) {
            record.insert(name, shipped); // already current
            continue;
        }
        // Only a copy we wrote and the user left alone may be replaced.
        if (record.contains(name) && record.value(name) == present) {
            if (copyContent(sourcePath, targetPath)) {
                outcome.updated.append(name);
                record.insert(name, shipped);
            } else {
                outcome.failed.append(name);
            }
            continue;
        }
        outcome.kept.append(name);
    }
    if (record != before && !writeRecord(recordPath, record))
        outcome.failed.append(kRecordName);
    return outcome;
}
