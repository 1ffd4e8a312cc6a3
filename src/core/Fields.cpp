/*
 * Finds a field by stepping from separator to separator.
 */
#include "Fields.h"

QString Fields::extract(const QString &line, int n, QChar separator)
{
    if (n < 1)
        return {};
    // The extra separator closes the last field: "a,b" becomes "a,b,", so field 2 is "b" and field
    // 3 finds no end.
    const QString text = line + separator;
    qsizetype start = 0;
    for (int field = 1;; ++field) {
        const qsizetype end = text.indexOf(separator, start);
        if (end < 0)
            return {};
        if (field == n)
            return text.mid(start, end - start);
        start = end + 1;
    }
}
