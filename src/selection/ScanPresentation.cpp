#include "ScanPresentation.h"

int ScanPresentation::presentedState(int col, int row, int storedState) const
{
    switch (SelectorMode) {
    case 5:
        return CurrentHalf.contains(col, row) ? 1 : storedState;
    case 1:
        if (row == CurRow && (ScanStage == 0 || col != CurCol))
            return 1;
        return storedState;
    case 2:
        if (col == CurCol && (ScanStage == 0 || row != CurRow))
            return 1;
        return storedState;
    default:
        return storedState;
    }
}
