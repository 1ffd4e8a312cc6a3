#pragma once
#include <QString>

// Work files: plain UTF-8 text, every line followed by CR LF, no byte-order mark. Text is
// passed in and out with "\n" between lines.
class WorkFile
{
public:
    // Longest line a loaded file may have (see load()).
    static constexpr int kMaxLineCharacters = 100000;

    // Writes the lines of text; an empty text gives an empty file. The file is replaced only
    // once everything is written, so a failed save never destroys the previous content; a
    // device or a FIFO is refused, never replaced.
    static bool save(const QString &path, const QString &text, QString *error = nullptr);
    // Reads a file written by save() or by any editor: lines end at CR, LF or CR LF; the line
    // break after the last line is no line of its own; a leading byte-order mark is dropped.
    // Only regular files of at most FileLimits::kWorkFileBytes with lines of at most
    // kMaxLineCharacters characters are read (a longer line is refused). exact tells whether
    // the file was valid UTF-8: otherwise its text shows replacement characters, and writing
    // it back would lose what they stand for.
    static bool load(const QString &path, QString *text, QString *error = nullptr, bool *exact = nullptr);

    static QByteArray encode(const QString &text);
    static QString decode(const QByteArray &bytes, bool *exact = nullptr);
};
