#pragma once
#include <QDateTime>
#include <QString>

// Formats a date and time with a letter pattern, the way the work-file names are stamped:
// y year, m month, d day, h hour (0-23), n minute, s second, z millisecond, letters in any
// case. An m that follows an hour token is the minute. Runs of one letter choose the width;
// every other character is copied unchanged.
class DateTimePattern
{
public:
    static QString format(const QString &pattern, const QDateTime &when);
};
