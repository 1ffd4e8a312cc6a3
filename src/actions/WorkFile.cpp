#include "WorkFile.h"

#include "core/SafeFile.h"

#include <QStringDecoder>

QByteArray WorkFile::encode(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    lines += QLatin1String("\r\n");
    return lines.toUtf8();
}

QString WorkFile::decode(const QByteArray &bytes, bool *exact)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (exact)
        *exact = !utf8.hasError();
    // A byte-order mark is no part of the user's text; kept, it would be spoken, sent to other
    // windows and written back into files that promise to have none.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

bool WorkFile::save(const QString &path, const QString &text, QString *error)
{
    return writeFileSafely(path, encode(text), error);
}

bool WorkFile::load(const QString &path, QString *text, QString *error, bool *exact)
{
    QByteArray bytes;
    if (!readRegularFile(path, FileLimits::kWorkFileBytes, &bytes, error))
        return false;
    QString decoded = decode(bytes, exact);
    // The editor lays a paragraph out as a whole: one of millions of characters takes minutes
    // to show and keeps a core busy. Such a file is refused, never cut.
    qsizetype lineStart = 0;
    while (lineStart <= decoded.size()) {
        qsizetype lineEnd = decoded.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = decoded.size();
        if (lineEnd - lineStart > kMaxLineCharacters) {
            if (error)
                *error = QStringLiteral("A line is too long to show (more than %1 characters)").arg(kMaxLineCharacters);
            return false;
        }
        lineStart = lineEnd + 1;
    }
    *text = std::move(decoded);
    return true;
}
