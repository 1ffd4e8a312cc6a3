#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

// The text format of key definition, pronunciation and icon files: one key per line, fields
// separated by the field separator, marker lines ignored.
class KeyDefinitions
{
public:
    // The marker text that separates blocks in shipped files; lines holding it are no keys.
    static const QString BlockSeparator;

    // Reads a whole text file as UTF-8 (invalid bytes become replacement characters) and
    // splits it at CR LF, LF or CR; a final line end adds no empty line. False when the file
    // does not exist or cannot be read.
    static bool readLines(const QString &path, QStringList *lines, QString *error = nullptr);
    static QStringList splitLines(const QString &text);

    static void DropMarkerLines(QStringList &lines);

    // Field n of every line, in order. For n = 1 a byte-order mark at the start of the first
    // value is removed.
    static QStringList ExtractColumn(const QStringList &source, QChar separator, int n);

    // The separator of setting 4: one character as it is, a longer text as a hexadecimal
    // character code (low 8 bits), "#" when empty or not a number.
    static QChar FieldSeparator(const QString &setting);
    // 1-based field number from field `index` (1-based) of a column setting holding 0-based
    // numbers; a missing or non-numeric number counts as 100.
    static int columnNumber(const QString &setting, QChar separator, int index);

    // Icon entries name PNG, BMP or JPEG pictures, or files without an extension.
    static bool acceptedIconName(const QString &name);
    // What selecting a key does: separator + command + separator, or the label to type.
    static QString storedAction(const QString &action, const QString &label, QChar separator);
};
