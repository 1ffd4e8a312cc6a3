#pragma once
#include "Halving.h"
#include "SelectorMode.h"

// How a cell is painted while scanning: the offered row, column or half shows as a group
// (state 1) around the current cell; the stored key states stay as they are.
struct ScanPresentation {
    SelectorMode mode = SelectorMode::Click;
    int ScanStage = 0;
    int CurCol = 0;
    int CurRow = 0;
    Halving::Rect CurrentHalf;

    int presentedState(int col, int row, int storedState) const;
};

// Advances an index by one, wrapping from count - 1 to 0.
inline int advanceWrap(int index, int count)
{
    return index >= count - 1 ? 0 : index + 1;
}
