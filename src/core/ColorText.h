#pragma once
#include <QColor>
#include <QString>

// Colour texts of the settings: six hexadecimal digits RRGGBB.
namespace ColorText {

// The colour value of a text: RRGGBB as the window system stores it (blue in the high byte,
// red in the low byte). A text that is not a hexadecimal number gives -1; a number above
// FFFFFF is returned unchanged.
qint64 TextToColor(const QString &text);

// How a colour value is drawn. Values outside 0..FFFFFF (-1 included) name no colour: the
// result is invalid and whatever would be drawn with it is left out.
QColor toQColor(qint64 value);
QColor fromText(const QString &text);

// The colour text of a colour: its red, green and blue bytes as two upper-case hexadecimal
// digits each, red first (pure red gives "FF0000").
QString ColorToHex(const QColor &color);

} // namespace ColorText
