#pragma once
#include <QChar>
#include <QString>

// The separated texts of settings, key definition lines and commands.
namespace Fields {

// Field n (1-based) of a separated line, read as if one more separator were appended;
// field 0 or a field beyond the last is empty.
QString extract(const QString &line, int n, QChar separator);

// A flags text such as "1010": flag i (0-based) is on when its character is "1"; a missing
// character is off.
inline bool flagOn(const QString &flags, int i)
{
    return i >= 0 && i < flags.size() && flags[i] == u'1';
}

} // namespace Fields
