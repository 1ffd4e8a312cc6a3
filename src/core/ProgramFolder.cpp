/*
 * Decides which folder the program works in and derives file names from a folder. locate picks the
 * executable's own folder or the per-user one, seeding the latter with data files, while
 * programFile and withExtension build names from the text they are given. profileFromArguments
 * stands apart and needs only the arguments and a folder to resolve against.
 */
#include "ProgramFolder.h"

#include "DataSeeder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ProgramFolder::locate(const QString &executableDir, const QString &installedDataDir)
{
    const QFileInfo dirInfo(executableDir);
    // An installed copy never writes beside its executable, not even as root.
    const bool installed = !installedDataDir.isEmpty() && QFileInfo(installedDataDir).isDir();
    if (!installed && dirInfo.isDir() && dirInfo.isWritable())
        return QDir(executableDir).absolutePath();

    const QString folder = userFolder();
    const DataSeeder::Outcome outcome = installed
        ? DataSeeder::seed(installedDataDir, folder)
        : DataSeeder::seed(executableDir, folder, {QStringLiteral("clavimo")});
    // A file that could not be seeded is only reported; the folder is returned all the same.
    for (const QString &name : outcome.failed)
        qWarning("clavimo: cannot write %s", qPrintable(QDir(folder).filePath(name)));
    return folder;
}

QString ProgramFolder::userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/clavimo");
}

QString ProgramFolder::programFile(const QString &folder)
{
    return QDir(folder).absolutePath() + QStringLiteral("/clavimo");
}

QString ProgramFolder::withExtension(const QString &programFile, const QString &extension)
{
    const qsizetype slash =
        std::max(programFile.lastIndexOf(QLatin1Char('/')), programFile.lastIndexOf(QLatin1Char('\\')));
    // Without a dot past the last slash the extension is appended: in "/home/a.b/clavimo" the dot
    // is at 7 and the slash at 9, so ".log" gives "/home/a.b/clavimo.log".
    const qsizetype dot = programFile.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > slash ? programFile.left(dot) : programFile;
    return base + extension;
}

QString ProgramFolder::profileFromArguments(const QStringList &arguments, const QString &startDir)
{
    QString name;
    for (const QString &argument : arguments) {
        const QString lower = argument.toLower();
        // The double-dash spelling most programs use means the same.
        if (lower.startsWith(QLatin1String("--profile=")) || lower.startsWith(QLatin1String("--p="))) {
            name = argument.mid(argument.indexOf(QLatin1Char('=')) + 1);
            // Skips the tests below, which would match as well: mid(9) of "--profile=x" is "=x".
            continue;
        }
        // The name is cut at a fixed offset, wherever the switch stands in the argument.
        if (lower.contains(QLatin1String("-profile=")))
            name = argument.mid(9);
        if (lower.contains(QLatin1String("-p=")))
            name = argument.mid(3);
    }
    // Returned before the path step, which would turn an empty name into startDir itself.
    if (name.isEmpty())
        return name;
    if (QDir::isRelativePath(name))
        name = QDir(startDir).absoluteFilePath(name);
    return name;
}
