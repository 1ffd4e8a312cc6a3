#include "ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString ProgramFolder::locate(const QString &executableDir)
{
    const QFileInfo dirInfo(executableDir);
    if (dirInfo.isDir() && dirInfo.isWritable())
        return QDir(executableDir).absolutePath();

    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/clavimo");
    QDir().mkpath(folder);
    // Seed the user's folder with the installed data files, never replacing one of theirs.
    QDirIterator it(executableDir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(executableDir).relativeFilePath(source);
        if (relative == QStringLiteral("clavimo"))
            continue;
        const QString target = folder + QLatin1Char('/') + relative;
        if (QFileInfo::exists(target))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
    return folder;
}

QString ProgramFolder::programFile(const QString &folder)
{
    return QDir(folder).absolutePath() + QStringLiteral("/clavimo");
}

QString ProgramFolder::withExtension(const QString &programFile, const QString &extension)
{
    const qsizetype slash = std::max(programFile.lastIndexOf(QLatin1Char('/')), programFile.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = programFile.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > slash ? programFile.left(dot) : programFile;
    return base + extension;
}

QString ProgramFolder::profileFromArguments(const QStringList &arguments, const QString &startDir)
{
    QString name;
    for (const QString &argument : arguments) {
        const QString lower = argument.toLower();
        // The name is cut at a fixed offset, wherever the switch stands in the argument.
        if (lower.contains(QLatin1String("-profile=")))
            name = argument.mid(9);
        if (lower.contains(QLatin1String("-p=")))
            name = argument.mid(3);
    }
    if (name.isEmpty())
        return name;
    if (QDir::isRelativePath(name))
        name = QDir(startDir).absoluteFilePath(name);
    return name;
}
