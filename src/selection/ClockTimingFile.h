#pragma once
#include <QString>

class PressTimingDensity;

// The press timing the clock mode learned for one profile, kept in the program folder as
// "ClockTiming-<profile base name>.txt" so that a restart does not make the user teach it again.
class ClockTimingFile
{
public:
    // Learned timings are a few kilobytes; anything much larger is not one of ours.
    static constexpr qint64 kMaxBytes = 64 * 1024;

    ClockTimingFile(PressTimingDensity &density, const QString &programFolder);

    static QString fileNameFor(const QString &programFolder, const QString &profileFileName);

    // The profile in use is now profileFileName. The timing learned under the previous profile
    // is written to its file, then this profile's is read; with no file, or a damaged one (logged
    // and left as it is), the timing starts afresh.
    void useProfile(const QString &profileFileName);
    // Writes the timing when it changed since it was read or last written; false (logged) when
    // the file cannot be written.
    bool save();

    QString fileName() const { return m_fileName; }

private:
    PressTimingDensity &m_density;
    QString m_programFolder;
    QString m_fileName;
    QString m_savedText; // the text the file holds, as far as this run knows
};
