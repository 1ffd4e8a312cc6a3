#pragma once
#include "KeyboardGeometry.h"

#include <QString>
#include <QList>
#include <QStringList>

#include <array>

// How a cell is shown; each state has its own look (fonts and colours) and picture.
enum class KeyState : int {
    Normal = 0,
    Highlighted = 1, // in the offered row, column or half, or under a hovering pointer
    Current = 2,
    Pressed = 3,
};
constexpr int kKeyStateCount = 4;

// The keyboard shown at one time: the key lists read from a key definition file and the cell
// grid they are laid out on. Rebuilt as a whole by RebuildKeyboard; the selection engine changes
// only key states and the current cell.
struct KeyboardModel {
    static constexpr int kMaxColumns = 100;
    static constexpr int kMaxRows = 100;

    struct Cell {
        KeyState state = KeyState::Normal;
        int KeyIndex = -1; // key number shown in the cell, -1 empty
    };

    QStringList definitionLines;         // key definition lines, marker lines dropped
    QStringList keyLabels;               // label of each key
    QList<int> fittedLabelKeys;          // keys whose label is made smaller or cut to fit (words)
    QStringList keyActions;              // separator + command + separator, or text to type
    QStringList pronunciations;          // pronunciation: a sound file or a text to speak
    QStringList iconLines;               // lines of the icon file
    std::array<QStringList, 5> keyIcons; // icon file per key: states 0..3, current-button window

    QChar FieldSeparator = QLatin1Char('#');
    // 1-based field numbers of the label, action and pronunciation, and of the icons for key
    // states 0..3 and the current-button window.
    int LabelColumn = 1;
    int CommandColumn = 2;
    int SoundColumn = 3;
    std::array<int, 5> IconColumns{4, 5, 6, 7, 8};

    int ColCount = 10;
    int RowCount = 7;
    int CurCol = 0;
    int CurRow = 0;
    bool KeyboardReady = false;
    // Fill order of the keys: row by row (true) or column by column.
    bool FillByRows = true;
    KeyboardGeometry Geometry;

    std::array<std::array<Cell, kMaxRows>, kMaxColumns> Cells{}; // [column][row]

    Cell &cell(int col, int row) { return Cells[size_t(col)][size_t(row)]; }
    const Cell &cell(int col, int row) const { return Cells[size_t(col)][size_t(row)]; }
    bool inGrid(int col, int row) const { return col >= 0 && row >= 0 && col < ColCount && row < RowCount; }

    // Position of a cell in the fill order: key i sits in the cell at position i.
    int fillPosition(int col, int row) const { return FillByRows ? row * ColCount + col : col * RowCount + row; }
    int HitColumn(int x) const { return Geometry.HitColumn(x); }
    int HitRow(int y) const { return Geometry.HitRow(y); }
};
