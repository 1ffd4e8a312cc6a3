#pragma once
#include "SelectionMode.h"

// Advances an index by one, wrapping from count - 1 to 0.
inline int advanceWrap(int index, int count)
{
    return index >= count - 1 ? 0 : index + 1;
}

// What the scanning modes (row/cell, column/cell, list) share: they step with the stepping
// timers, sound the threshold cues while the switch is held, show the offered cell pressed
// while a release would select it, and settle it back to offered afterwards.
class ScanningMode : public SelectionMode
{
public:
    using SelectionMode::SelectionMode;
    bool stepsWithTimers() const override { return true; }
    void tick() override;
    bool needsTicks() const override;

protected:
    // A rejected hold: scanning starts again at the first cell.
    void restartAtFirstCell();
    // Offers the current cell: announced and shown in the current-button window.
    void offerCurrentKey();
};
