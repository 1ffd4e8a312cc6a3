/*
 * Turns a date-time pattern into text: runs of the letters y, m, d, h, n, s and z, in either case,
 * become numbers or names, and everything else is copied. The length of a run picks its form, and
 * the letter before it decides whether m is a month or a minute. On 5 March 2024 at 14:07,
 * "yyyymmdd_hhmm" gives "20240305_1407".
 */
#include "DateTimePattern.h"

#include <QLocale>

namespace {

QString number(int value, int width)
{
    // The width is a minimum: 5 at width 2 gives "05", and a longer number is never cut.
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

QString DateTimePattern::format(const QString &pattern, const QDateTime &when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    const QLocale names = QLocale::c(); // file names stay the same whatever the desktop's language
    QString result;
    QChar previousToken; // the last date-time letter seen, separators skipped
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar letter = pattern[i].toLower();
        // Nothing can be quoted, so "day" becomes the day number, an "a" and the two-digit year.
        if (!QStringLiteral("ymdhnsz").contains(letter)) {
            result += pattern[i++];
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == letter)
            ++run;
        i += run;
        const int width = run >= 2 ? 2 : 1;
        switch (letter.unicode()) {
        case 'y': result += run <= 2 ? number(date.year() % 100, 2) : number(date.year(), 4); break;
        case 'm':
            // Separators do not reset previousToken, so "h:mm" still gives minutes; three or more
            // m are a month name even after h.
            if (previousToken == QLatin1Char('h') && run <= 2)
                result += number(time.minute(), width);
            else if (run == 3)
                result += names.monthName(date.month(), QLocale::ShortFormat);
            else if (run >= 4)
                result += names.monthName(date.month(), QLocale::LongFormat);
            else
                result += number(date.month(), width);
            break;
        case 'd':
            if (run == 3)
                result += names.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else if (run >= 4)
                result += names.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else
                result += number(date.day(), width);
            break;
        case 'h': result += number(time.hour(), width); break;
        case 'n': result += number(time.minute(), width); break;
        case 's': result += number(time.second(), width); break;
        // 7 milliseconds give "7" for z and "007" for two or more.
        case 'z': result += number(time.msec(), run >= 2 ? 3 : 1); break;
        }
        previousToken = letter;
    }
    return result;
}
