#pragma once
#include <QString>

// The program's log: one line per event, "YYYYMMDD-HHNNSS.ZZZ: text", CR LF, appended to a
// file that is opened and closed for every line so nothing is lost when the program dies.
namespace Log {
void setFileName(const QString &path);
QString fileName();
QString timeStamp(); // of the current local time
} // namespace Log

void WriteLog(const QString &text);
