/*
 * Turns language files and the tables built into the program's resources into plain lists of
 * lines, and cuts numbered blocks out of them. File bytes and resource bytes go through the same
 * splitting, so both kinds of table follow the same line rules. Blocks are not stored apart: each
 * request walks the table again and counts separators.
 */
#include "LanguageTable.h"

#include "core/SafeFile.h"

#include <QFile>
#include <QFileInfo>

namespace LanguageTable {

const QString kBlockSeparator = QStringLiteral("\\\\==================\\\\");

bool isSeparator(const QString &line)
{
    return line.contains(kBlockSeparator);
}

QStringList LanguageBlock(const QStringList &table, int n)
{
    QStringList block;
    if (n <= 0)
        return block;
    // Counts the separators passed so far, so lines ahead of the first one belong to block 0 and
    // are not returned. In the table separator, a, separator, b, block 2 passes over a at counter
    // 1 and collects b at counter 2.
    int counter = 0;
    for (const QString &line : table) {
        if (isSeparator(line)) {
            if (counter == n)
                break;
            ++counter;
        } else if (counter == n) {
            block.append(line);
        }
    }
    return block;
}

namespace {
QStringList splitLines(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    // A line end closes the last line; it does not open one more.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

QStringList loadResource(const char *name)
{
    QFile file(QStringLiteral(":/localisation/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("built-in language table %s is missing", name);
    return splitLines(file.readAll());
}
} // namespace

const QStringList &builtIn(Language language)
{
    // All three tables are read on the first call, whatever the language asked for, and live until
    // exit, so the returned references stay valid.
    static const QStringList english = loadResource("LanguageEng.lng");
    static const QStringList russian = loadResource("LanguageRus.lng");
    static const QStringList french = loadResource("LanguageFre.lng");
    switch (language) {
    case Language::Russian: return russian;
    case Language::French: return french;
    case Language::English: break;
    }
    return english;
}

QStringList readLines(const QString &path, bool *existed, QString *error)
{
    const bool isFile = !path.isEmpty() && QFileInfo(path).isFile();
    if (existed)
        *existed = isFile;
    // A missing file leaves error untouched, which tells it apart from a file that could not be
    // read.
    if (!isFile)
        return {};
    // A language file is a few kilobytes: a huge file picked by mistake is refused before it
    // is read, not held in memory whole.
    QByteArray bytes;
    if (!readRegularFile(path, FileLimits::kLanguageBytes, &bytes, error))
        return {};
    return splitLines(bytes);
}

QByteArray toFileText(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace LanguageTable
