#include "SelectorMode.h"

const std::array<SelectorModeEntry, 10> &selectorModes()
{
    static const std::array<SelectorModeEntry, 10> table{{
        {SelectorMode::Click, "0", "Mode 0  - (Manual Click)", true},
        {SelectorMode::HoldStraight, "0A", "Mode 0A - (Manual Hold Straight)", true},
        {SelectorMode::HoldShifted, "0B", "Mode 0B - (Manual Hold Shifted)", true},
        {SelectorMode::RowCellScan, "1", "Mode 1  - (Scanning Row/Cell)", false},
        {SelectorMode::ColumnCellScan, "1B", "Mode 1B - (Scanning Column/Cell)", false},
        {SelectorMode::ListScanAcross, "2", "Mode 2  - (Scanning List Horizontal)", false},
        {SelectorMode::ListScanDown, "2B", "Mode 2B - (Scanning List Vertical)", false},
        {SelectorMode::Halving, "3", "Mode 3  - (Select Half)", false},
        {SelectorMode::GazeArrows, "4", "Mode 4  - (Gaze Arrows)", false},
        {SelectorMode::GazeMouse, "5", "Mode 5  - (Gaze Mouse)", true},
    }};
    return table;
}

const SelectorModeEntry &selectorModeEntry(SelectorMode mode)
{
    for (const SelectorModeEntry &entry : selectorModes())
        if (entry.mode == mode)
            return entry;
    return selectorModes().front();
}

const SelectorModeEntry *selectorModeByCode(const QString &code)
{
    for (const SelectorModeEntry &entry : selectorModes())
        if (code == QLatin1String(entry.code))
            return &entry;
    return nullptr;
}
