/*
 * Turns key text into lists of field values and interprets the short texts that describe them. A
 * file goes through readLines, then DropMarkerLines, then ExtractColumn, in that order: entry i of
 * a column belongs to line i, so a marker line removed later would shift keys against their
 * values. The functions keep no state between calls.
 */
#include "KeyDefinitions.h"

#include "core/Fields.h"
#include "core/SafeFile.h"

#include "settings/SettingsStore.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

const QString KeyDefinitions::BlockSeparator = QStringLiteral("\\\\==================\\\\");

namespace {
constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr int kFirstValueLimit = 1000;

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
} // namespace

bool KeyDefinitions::readLines(const QString &path, QStringList *lines, QString *error)
{
    // Emptied first, so a failed read leaves no old lines behind. The error text can only come
    // from readRegularFile; an empty path or a failed resource leaves it untouched.
    lines->clear();
    QByteArray bytes;
    if (path.startsWith(QLatin1String(":/"))) {
        // The built-in keyboard, compiled into the program.
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly))
            return false;
        bytes = resource.readAll();
    } else if (path.isEmpty() || !readRegularFile(path, FileLimits::kKeyDefinitionBytes, &bytes, error)) {
        return false;
    }
    *lines = splitLines(QString::fromUtf8(bytes));
    return true;
}

QStringList KeyDefinitions::splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF is one line end: in "a", CR, LF, "b" the CR ends "a" and the LF is skipped.
        // Without the skip an empty line, and so an extra key, would appear between them.
        if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Only text after the last line end is left to add; empty lines in the middle were kept above.
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

void KeyDefinitions::DropMarkerLines(QStringList &lines)
{
    lines.removeIf([](const QString &line) { return line.contains(BlockSeparator); });
}

QStringList KeyDefinitions::ExtractColumn(const QStringList &source, QChar separator, int n)
{
    QStringList column;
    column.reserve(source.size());
    for (const QString &line : source)
        column.append(Fields::extract(line, n, separator));
    // Only the mark itself (U+FEFF) is removed; other characters that share its first UTF-8
    // bytes are real text (Arabic presentation forms).
    if (n == 1 && !column.isEmpty() && column.first().startsWith(QChar(kByteOrderMark)))
        column.first() = column.first().mid(1, kFirstValueLimit);
    return column;
}

QChar KeyDefinitions::FieldSeparator(const QString &setting)
{
    if (setting.size() == 1)
        return setting[0];
    if (setting.isEmpty())
        return QLatin1Char('#');
    // Bare hexadecimal digits only; only the low byte of the code counts, so any number of
    // digits is fine.
    unsigned code = 0;
    // "7C" gives 7, then 7 x 16 + 12 = 124, the character "|". The mask drops higher digits at
    // each step, so "123" ends as hexadecimal 23, "#".
    for (QChar c : setting) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return QLatin1Char('#');
        code = ((code << 4) | unsigned(digit)) & 0xFF;
    }
    return QChar(char16_t(code));
}

int KeyDefinitions::columnNumber(const QString &setting, QChar separator, int index)
{
    int value = 0;
    // "0" gives column 1 and an unreadable number gives 101. The largest int is treated as
    // unreadable because adding 1 to it would overflow.
    if (!SettingsStore::parseDecimal(Fields::extract(setting, index, separator), &value)
        || value == std::numeric_limits<int>::max())
        value = 100;
    return value + 1;
}

bool KeyDefinitions::acceptedIconName(const QString &name)
{
    // The folder part is cut off first, so a dot in a folder name is not taken for an extension.
    // An empty name passes.
    const QString fileName = QFileInfo(name).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return true;
    const QString extension = fileName.mid(dot).toUpper();
    return extension == QLatin1String(".PNG") || extension == QLatin1String(".BMP")
        || extension == QLatin1String(".JPG") || extension == QLatin1String(".JPEG");
}

QString KeyDefinitions::storedAction(const QString &action, const QString &label, QChar separator)
{
    if (action.isEmpty())
        return label;
    // The surrounding separators tell a command from text to type: with "#", the command "x" is
    // stored as "#x#".
    return separator + action + separator;
}
