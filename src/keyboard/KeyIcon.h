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
// zero or negative. An icon larger than bound (the picture it is drawn into; by default the
// largest keyboard picture) is made just as large as fits, its shape kept, and held says so:
// anything larger would be cut off and only cost time and memory.
QImage scaled(const QImage &icon, int percent, QSize bound = {}, bool *held = nullptr);

// Every pixel of the key colour (a colour value, see ColorText) becomes the replacement
// colour; nothing changes when either value names no colour.
QImage replaceKeyColor(const QImage &icon, qint64 keyColor, qint64 replacement);

} // namespace KeyIcon
