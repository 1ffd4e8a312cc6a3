#include "WorkFile.h"

#include <QFile>
#include <QSaveFile>

QByteArray WorkFile::encode(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    lines += QLatin1String("\r\n");
    return lines.toUtf8();
}

QString WorkFile::decode(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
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
    QSaveFile file(path);
    // Written in place where the folder allows no temporary file beside it.
    file.setDirectWriteFallback(true);
    if (file.open(QIODevice::WriteOnly)) {
        const QByteArray bytes = encode(text);
        if (file.write(bytes) == bytes.size() && file.commit())
            return true;
    }
    if (error)
        *error = file.errorString();
    return false;
}

bool WorkFile::load(const QString &path, QString *text, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    *text = decode(bytes);
    return true;
}
