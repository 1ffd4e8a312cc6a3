/*
 * Reads the compiled-in key table once, on first use, and returns that same list afterwards.
 */
#include "DefaultKeys.h"

#include "KeyDefinitions.h"

QStringList DefaultKeys::lines()
{
    static const QStringList table = [] {
        QStringList lines;
        KeyDefinitions::readLines(QStringLiteral(":/keyboard/DefaultKeys.txt"), &lines);
        return lines;
    }();
    return table;
}
