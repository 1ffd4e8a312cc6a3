#include "UsageCounters.h"

#include "settings/IniFile.h"

#include <QFileInfo>
#include <QVector>

#include <limits>

const QString UsageCounters::kSection = QStringLiteral("TApplication.fmAbout");

namespace {

qint64 counter(const IniFile &ini, const QString &key)
{
    bool ok = false;
    const qint64 value = ini.value(UsageCounters::kSection, key).trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// A counter that has reached the top stays there instead of wrapping.
qint64 saturatingAdd(qint64 a, qint64 b)
{
    if (b > 0 && a > std::numeric_limits<qint64>::max() - b)
        return std::numeric_limits<qint64>::max();
    return a + b;
}

} // namespace

void UsageCounters::read(const QString &profilePath, const QDateTime &startTime)
{
    IniFile ini;
    ini.load(profilePath);
    m_runs = counter(ini, QStringLiteral("SE"));
    m_totalSeconds = counter(ini, QStringLiteral("ST"));
    m_lastSeconds = counter(ini, QStringLiteral("SL"));
    m_startTime = startTime;
}

QString UsageCounters::usageText() const
{
    return QStringLiteral("%1.%2.%3").arg(m_runs).arg(m_totalSeconds).arg(m_lastSeconds);
}

bool UsageCounters::write(const QString &profilePath, const QDateTime &now) const
{
    const qint64 runSeconds = std::max<qint64>(0, m_startTime.msecsTo(now) / 1000);
    const QVector<QPair<QString, QString>> counters = {
        {QStringLiteral("SE"), QString::number(saturatingAdd(m_runs, 1))},
        {QStringLiteral("SL"), QString::number(runSeconds)},
        {QStringLiteral("ST"), QString::number(saturatingAdd(m_totalSeconds, runSeconds))},
    };
    IniFile ini;
    // A profile that exists but was not read whole (too large, unreadable, not a regular file)
    // would be replaced by the counters alone: it is left as it is.
    if (!ini.load(profilePath) && QFileInfo::exists(profilePath))
        return false;
    // Other keys of the section stay, after the counters.
    QVector<QPair<QString, QString>> items = counters;
    for (const IniFile::Section &section : ini.sections()) {
        if (section.name.compare(kSection, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString &line : section.lines) {
            const QString key = line.section(QLatin1Char('='), 0, 0);
            if (line.contains(QLatin1Char('=')) && key != QLatin1String("SE") && key != QLatin1String("SL")
                && key != QLatin1String("ST"))
                items.append({key, line.section(QLatin1Char('='), 1)});
        }
    }
    ini.writeSection(kSection, items);
    return ini.save(profilePath);
}
