/*
 * Keeps one shared density in step with a text file per profile: a switch saves the old timing,
 * empties the density, then loads the new. Changes are found by comparing the density's text with
 * m_savedText.
 */
#include "ClockTimingFile.h"

#include "PressTimingDensity.h"

#include "core/Log.h"
#include "core/SafeFile.h"

#include <QDir>
#include <QFileInfo>

ClockTimingFile::ClockTimingFile(PressTimingDensity &density, const QString &programFolder)
    : m_density(density)
    , m_programFolder(programFolder)
{}

QString ClockTimingFile::fileNameFor(const QString &programFolder, const QString &profileFileName)
{
    // Folders and the last suffix are dropped: "a/Home.v2.ini" gives "ClockTiming-Home.v2.txt".
    return QDir(programFolder)
        .filePath(QStringLiteral("ClockTiming-") + QFileInfo(profileFileName).completeBaseName()
                  + QStringLiteral(".txt"));
}

void ClockTimingFile::useProfile(const QString &profileFileName)
{
    const QString fileName = fileNameFor(m_programFolder, profileFileName);
    if (fileName == m_fileName)
        return;
    // Must run while m_fileName and the density still belong to the previous profile.
    if (!m_fileName.isEmpty())
        save();
    m_fileName = fileName;
    m_density.setOffsets({});
    // With the empty density as baseline, a missing or damaged file is not written until the
    // timing changes.
    m_savedText = m_density.toText();
    if (!QFileInfo::exists(fileName))
        return;
    QByteArray bytes;
    QString error;
    const bool read = readRegularFile(fileName, kMaxBytes, &bytes, &error);
    // Parsed apart, so a failed parse cannot reach the shared density.
    PressTimingDensity loaded;
    if (!read || !loaded.fromText(QString::fromUtf8(bytes))) {
        WriteLog(QStringLiteral("Clock timing file ") + shortenedFileName(fileName)
                 + QStringLiteral(" is damaged and was ignored"));
        return;
    }
    m_density.setOffsets(loaded.offsets());
    m_savedText = m_density.toText();
}

bool ClockTimingFile::save()
{
    if (m_fileName.isEmpty())
        return true;
    const QString text = m_density.toText();
    if (text == m_savedText)
        return true;
    QString error;
    if (!writeFileSafely(m_fileName, text.toUtf8(), &error)) {
        WriteLog(QStringLiteral("Cannot write ") + shortenedFileName(m_fileName) + QStringLiteral(" (") + error
                 + QLatin1Char(')'));
        return false;
    }
    // Not reached after a failed write, so the next save tries again.
    m_savedText = text;
    return true;
}
