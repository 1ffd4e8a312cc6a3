#pragma once
#include <QImage>
#include <QString>

// Icon pictures of keys: loading, scaling and the key colour that takes the button's colour.
namespace KeyIcon {

// Loads a PNG, BMP or JPEG picture, the format chosen by the extension; a file without an
// extension is recognised by its content. A null image when the file cannot be loaded.
QImage load(const QString &path);

// Scale in percent: each side becomes round(percent / 100 x natural size), halves to even,
// stretched pixel by pixel so that key-colour pixels stay exact. Null when a side would be
// zero, negative or larger than any keyboard picture.
QImage scaled(const QImage &icon, int percent);

// Every pixel of the key colour (a colour value, see ColorText) becomes the replacement
// colour; nothing changes when either value names no colour.
QImage replaceKeyColor(const QImage &icon, qint64 keyColor, qint64 replacement);

} // namespace KeyIcon
