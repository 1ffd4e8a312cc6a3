#pragma once
#include <QString>
#include <QStringList>

// Fills a user's program folder with the shipped data files and keeps it current across
// upgrades without ever replacing a file the user changed. A record in the folder
// (kRecordName) remembers the content of every file it put there: a file that still has that
// content is the user's unchanged copy and follows a newer shipped version; any other file
// is the user's and stays.
class DataSeeder
{
public:
    static const QString kRecordName;

    struct Outcome {
        QStringList added;   // copied because the folder had no such file
        QStringList updated; // an unchanged earlier copy replaced by the newer shipped file
        QStringList kept;    // the user's own version, left as it is
        QStringList failed;  // could not be written
    };

    // Copies every file below source (relative names kept) into target, except the names in
    // skip (relative to source). Creates target when needed.
    static Outcome seed(const QString &source, const QString &target, const QStringList &skip = {});
};
