#include "Log.h"

#include <QDateTime>
#include <QFile>

#include <cstdio>

namespace {
QString g_logFileName;
}

void Log::setFileName(const QString &path)
{
    g_logFileName = path;
}

QString Log::fileName()
{
    return g_logFileName;
}

QString Log::timeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss.zzz"));
}

void WriteLog(const QString &text)
{
    const QByteArray line = (Log::timeStamp() + QStringLiteral(": ") + text + QStringLiteral("\r\n")).toUtf8();
    if (g_logFileName.isEmpty()) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        return;
    }
    QFile file(g_logFileName);
    // The line only counts as written once it has left the buffer: a full disk says so there.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(line) != line.size() || !file.flush()) {
        // The log is the only record of what happened; say so where someone can still see it.
        std::fprintf(stderr, "clavimo: cannot write log %s: %s", qPrintable(g_logFileName), line.constData());
    }
}
