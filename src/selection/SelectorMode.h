#pragma once
#include <QString>

#include <memory>
#include <vector>

class SelectionContext;
class SelectionMode;

// The ways of choosing a key. The values are those written to the log ("Mode 12").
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
    Clock = 13,         // "6": a clock on every key, presses when the hand passes noon
};

// One row of the mode table shared by the engine, the menu and the log. Adding a mode is one
// class in selection/modes/ and one row here.
struct SelectorModeEntry {
    SelectorMode mode;
    const char *code;    // the text of the current-mode setting
    const char *caption; // the menu entry
    bool mouseSelection; // whether activating the mode turns mouse selection on
    std::unique_ptr<SelectionMode> (*create)(SelectionContext &context);
};

// In menu order.
const std::vector<SelectorModeEntry> &selectorModes();
// Adds a mode at the end of the table (a mode of a test, or one built outside this folder).
void registerSelectorMode(const SelectorModeEntry &entry);
// The entry of a mode; the first entry for a value that has none.
const SelectorModeEntry &selectorModeEntry(SelectorMode mode);
// The entry whose code is exactly text (case-sensitive), or nullptr.
const SelectorModeEntry *selectorModeByCode(const QString &code);
