#pragma once
// The plain way to find suggestions, for checking the vocabulary index against and for the
// benchmarks: every line in order, upper-cased, tested for the prefix.
#include "actions/WorkFile.h"

#include <QByteArray>
#include <QStringList>

// The lines of vocabulary files, as one list in order.
inline QStringList vocabularyLines(const QList<QByteArray> &files)
{
    QStringList lines;
    for (const QByteArray &data : files)
        if (!data.isEmpty())
            lines += WorkFile::decode(data).split(QLatin1Char('\n'));
    return lines;
}

// The first `limit` lines whose upper-cased form begins with the upper-cased prefix.
inline QStringList linearMatches(const QStringList &lines, const QString &prefix, int limit)
{
    QStringList result;
    if (prefix.isEmpty())
        return result;
    const QString upperPrefix = prefix.toUpper();
    for (const QString &line : lines) {
        if (result.size() >= limit)
            break;
        if (line.toUpper().startsWith(upperPrefix))
            result << line;
    }
    return result;
}

// The same over lines upper-cased once beforehand, as a fast scan would keep them.
inline QStringList linearMatchesUpper(const QStringList &lines, const QStringList &upperLines, const QString &prefix,
                                      int limit)
{
    QStringList result;
    if (prefix.isEmpty())
        return result;
    const QString upperPrefix = prefix.toUpper();
    for (qsizetype i = 0; i < upperLines.size() && result.size() < limit; ++i)
        if (upperLines[i].startsWith(upperPrefix))
            result << lines[i];
    return result;
}
