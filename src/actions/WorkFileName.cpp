/*
 * Builds a name by text substitution; without a "*", as in the default, the time has no effect.
 */
#include "WorkFileName.h"

#include "DateTimePattern.h"

QString WorkFileName(const QString &pattern, const QString &dateTimePattern, const QDateTime &when)
{
    QString name = pattern.isEmpty() ? QStringLiteral("SavedWork_.txt") : pattern;
    if (name.contains(QLatin1Char('*')))
        name.replace(QLatin1Char('*'), DateTimePattern::format(dateTimePattern, when));
    return name;
}
