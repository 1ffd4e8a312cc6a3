#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>

// Writes the keyboard's four key-state pictures to bitmap files, for printed boards and for
// documentation.
namespace KeyboardExport {

// The file of key state k: every "." of the base name becomes k followed by "." (left to
// right, the inserted text not scanned again), so "a.b.bmp" gives "a0.b0.bmp" for state 0.
QString stateFileName(const QString &baseName, int state);

// Writes state picture k as a BMP file under stateFileName(baseName, k), for k = 0..3;
// relative names resolve against the current directory. A file already at a name is replaced
// only when it is a bitmap as this export writes them: the user's documents, FIFOs, devices and
// folders are left alone. Returns the names of the files that could not be written.
QStringList exportStateImages(const std::array<QImage, 4> &stateImages, const QString &baseName);

} // namespace KeyboardExport
