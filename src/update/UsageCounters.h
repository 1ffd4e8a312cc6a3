#pragma once
#include <QDateTime>
#include <QString>

// How often and how long Clavimo ran, kept in the default profile (section
// "TApplication.fmAbout": SE runs, ST total seconds, SL seconds of the last run). Read once at
// start, written once after the event loop; a killed run is not counted.
class UsageCounters
{
public:
    static const QString kSection;

    // Reads the counters (missing or non-integer values count 0) and takes the start time.
    void read(const QString &profilePath, const QDateTime &startTime = QDateTime::currentDateTime());

    // "SE.ST.SL" as read at the start: fixed for the whole run.
    QString usageText() const;

    // Writes SE + 1, SL = the run's whole seconds, ST + those seconds, keeping the rest of the
    // file. False when the file cannot be written.
    bool write(const QString &profilePath, const QDateTime &now = QDateTime::currentDateTime()) const;

    qint64 runs() const { return m_runs; }
    qint64 totalSeconds() const { return m_totalSeconds; }
    qint64 lastSeconds() const { return m_lastSeconds; }

private:
    qint64 m_runs = 0;
    qint64 m_totalSeconds = 0;
    qint64 m_lastSeconds = 0;
    QDateTime m_startTime;
};
