/*
 * Derives a cell's painted state from the scan position: 1 for the offered group, otherwise the
 * stored state.
 */
#include "ScanPresentation.h"

int ScanPresentation::presentedState(int col, int row, int storedState) const
{
    switch (mode) {
    case SelectorMode::Halving: return CurrentHalf.contains(col, row) ? 1 : storedState;
    case SelectorMode::RowCellScan:
        // Past stage 0 the current cell keeps its stored state and so can stand out from its row.
        if (row == CurRow && (ScanStage == 0 || col != CurCol))
            return 1;
        return storedState;
    case SelectorMode::ColumnCellScan:
        if (col == CurCol && (ScanStage == 0 || row != CurRow))
            return 1;
        return storedState;
    default: return storedState;
    }
}
