#pragma once
#include <QDateTime>
#include <QString>

// The name of a dated work file: every "*" of the name pattern becomes the time stamp made
// with the date-time pattern; an empty name pattern gives "SavedWork_.txt".
QString WorkFileName(const QString &pattern, const QString &dateTimePattern, const QDateTime &when);
