#pragma once
// Language tables: the user-interface texts as an ordered list of lines, grouped into blocks
// by separator lines (1 keyboard window and menu captions, 2 settings window captions,
// 3 setting comments, 4 messages).
#include <QString>
#include <QStringList>

namespace LanguageTable {

enum class Language { English, Russian, French };

// The separator line's text; any line that contains it separates blocks.
extern const QString kBlockSeparator;
// The number of lines every accepted language table has.
constexpr int kLineCount = 313;

enum Block { KeyboardCaptions = 1, SettingsCaptions = 2, SettingComments = 3, Messages = 4 };

bool isSeparator(const QString &line);

// The lines of block n (1 and up) of the table; empty for n of 0 or less.
QStringList LanguageBlock(const QStringList &table, int n);

// One of the built-in tables.
const QStringList &builtIn(Language language);

// The lines of a text file (UTF-8, LF or CR LF line ends, a final line end adds no line);
// existed tells whether a file was there. A file larger than FileLimits::kLanguageBytes, or
// one that cannot be read, gives no lines and says why in error.
QStringList readLines(const QString &path, bool *existed, QString *error = nullptr);

// The lines as a file: UTF-8, CR LF after every line.
QByteArray toFileText(const QStringList &lines);

} // namespace LanguageTable
