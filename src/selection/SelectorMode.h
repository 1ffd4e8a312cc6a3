#pragma once
#include <QString>

#include <array>

// The ten ways of choosing a key. The values are those written to the log ("Mode 12").
enum class SelectorMode {
    Click = 0,          // "0": a switch press carries out the current key
    RowCellScan = 1,    // "1"
    ColumnCellScan = 2, // "1B"
    ListScanAcross = 3, // "2"
    ListScanDown = 4,   // "2B"
    Halving = 5,        // "3"
    GazeArrows = 6,     // "4"
    HoldStraight = 10,  // "0A": arrows move, a timed hold carries out
    HoldShifted = 11,   // "0B": as 0A, wrapping into the next row or column
    GazeMouse = 12,     // "5"
};

// One row of the mode table shared by the engine, the menu and the log.
struct SelectorModeEntry {
    SelectorMode mode;
    const char *code;    // the text of the current-mode setting
    const char *caption; // the menu entry
    bool mouseSelection; // whether activating the mode turns mouse selection on
};

// In menu order.
const std::array<SelectorModeEntry, 10> &selectorModes();
// The entry of a mode (every mode has one).
const SelectorModeEntry &selectorModeEntry(SelectorMode mode);
// The entry whose code is exactly text (case-sensitive), or nullptr.
const SelectorModeEntry *selectorModeByCode(const QString &code);

constexpr bool isScanning(SelectorMode mode)
{
    return mode == SelectorMode::RowCellScan || mode == SelectorMode::ColumnCellScan
        || mode == SelectorMode::ListScanAcross || mode == SelectorMode::ListScanDown;
}
constexpr bool isListScanning(SelectorMode mode)
{
    return mode == SelectorMode::ListScanAcross || mode == SelectorMode::ListScanDown;
}
constexpr bool isGaze(SelectorMode mode)
{
    return mode == SelectorMode::GazeArrows || mode == SelectorMode::GazeMouse;
}
