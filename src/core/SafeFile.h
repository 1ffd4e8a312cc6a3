#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

// Whole-file writes that never destroy what was there and whole-file reads that never hang or
// exhaust memory on a device, a FIFO or a huge file. Every file the program keeps for the user
// (profile, work files, vocabulary, exports) goes through these two functions.

// Replaces the file at path with bytes: written to a temporary file in the same folder, every
// write, the flush to disk and the close checked, then renamed over the original (a symbolic
// link is followed and kept). On any failure the original stays as it was, the temporary file
// is removed and false is returned with the reason in error. Anything at path that is not a
// regular file (a device, a FIFO, a folder) is refused and left alone.
bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Reads a regular file of at most maxBytes bytes. Devices, FIFOs, sockets and folders are
// refused without waiting for them; a larger file is refused before anything is read.
bool readRegularFile(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *error = nullptr);

// Opens a regular file for reading in file (which owns the descriptor afterwards). Devices,
// FIFOs, sockets and folders are refused without waiting for a writer.
bool openRegularFile(QFile &file, const QString &path, QString *error = nullptr);

// Size limits of the files the program reads whole. Profiles, key definitions and language
// files are a few kilobytes (a language file has 313 short lines: 1 MiB is fifty times the
// largest built-in one); work files hold what a person wrote, for whom a megabyte is a
// lifetime of writing: 16 MiB leaves room for pasted documents and still opens quickly.
namespace FileLimits {
constexpr qint64 kProfileBytes = 16 * 1024 * 1024;
constexpr qint64 kKeyDefinitionBytes = 16 * 1024 * 1024;
constexpr qint64 kLanguageBytes = 1024 * 1024;
constexpr qint64 kWorkFileBytes = 16 * 1024 * 1024;
} // namespace FileLimits

// A file name short enough for a message box or a log line: very long names keep their start
// and end around an ellipsis.
QString shortenedFileName(const QString &path, int maxCharacters = 200);
