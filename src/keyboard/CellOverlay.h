#pragma once

// What the selection shows on a cell over the picture of its state: how far a dwell on it has
// come, the hand of a clock, an emphasis. Kept coarse (whole steps) so that a cell is painted
// again only when what it shows changes.
struct CellOverlay {
    int dwellPermille = -1;    // the part of a dwell done, 0..1000; -1 none
    int clockHandDegrees = -1; // a clock hand, clockwise from noon, 0..359; -1 none
    bool emphasis = false;     // a thicker frame

    bool isEmpty() const { return dwellPermille < 0 && clockHandDegrees < 0 && !emphasis; }
    bool operator==(const CellOverlay &) const = default;
};
