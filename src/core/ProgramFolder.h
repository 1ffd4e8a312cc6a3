#pragma once
#include <QString>
#include <QStringList>

// Where the program keeps its files, and the names derived from the program file.
namespace ProgramFolder {

// The folder of the executable for a portable copy or a build tree (writable, with no
// installed data folder beside it); otherwise $XDG_DATA_HOME/clavimo, created and seeded from
// installedDataDir (or from a read-only executable's folder) without replacing a user's file.
// installedDataDir: where an installation keeps the shipped data, e.g. "<exe>/../share/clavimo".
QString locate(const QString &executableDir, const QString &installedDataDir);

// $XDG_DATA_HOME/clavimo (by default ~/.local/share/clavimo).
QString userFolder();

// "<folder>/clavimo": the name the log and default profile names are derived from.
QString programFile(const QString &folder);

// The program file with its extension (from the last dot after the last slash) replaced.
QString withExtension(const QString &programFile, const QString &extension);
inline QString logFileName(const QString &programFile)
{
    return withExtension(programFile, QStringLiteral(".log"));
}
inline QString defaultProfileName(const QString &programFile)
{
    return withExtension(programFile, QStringLiteral(".ini"));
}

// The profile named on the command line ("-profile=" or "-p=", also with two dashes, any case,
// the last one wins),
// or the empty text. A relative name is resolved against startDir.
QString profileFromArguments(const QStringList &arguments, const QString &startDir);

} // namespace ProgramFolder
