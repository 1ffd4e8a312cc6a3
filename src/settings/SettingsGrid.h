#pragma once
// What the settings grid shows and offers for each line, apart from any widget: the editor a
// line's value gets, the group colour of its number cell, colour swatches and column widths.
#include <QColor>
#include <QString>

namespace SettingsGrid {

enum class Editor { Text, Color, Font, OpenFile, SaveFile };

// Column widths a load starts from; the comment column takes the rest less this margin.
constexpr int kNumberColumnWidth = 25;
constexpr int kValueColumnWidth = 100;
constexpr int kCommentColumnMargin = 25;
constexpr int kRowHeight = 14;

// The dialog that edits a line's value; typed text only for lines without one.
Editor editorFor(int line);

// The group colour of a line's number cell as RRGGBB text, empty when it has none.
QString groupColor(int line);

// Black or white, whichever reads better on a line's group colour (the larger contrast of
// relative luminances: pure blue is dark to the eye though its HSL lightness is a half).
QColor textColorOn(const QColor &background);
// The contrast ratio of two colours, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

// True when the value is exactly six hexadecimal digits: it gets a colour swatch, whatever
// the line holds.
bool showsSwatch(const QString &value);

// A file chosen in a dialog is stored by its name alone, without its folder.
QString storedFileName(const QString &chosenPath);

// The comment column fills the grid: its width less the other two columns and the margin.
int commentColumnWidth(int gridWidth, int numberWidth, int valueWidth);

} // namespace SettingsGrid
