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
    *text = decode(bytes, exact);
    return true;
}
