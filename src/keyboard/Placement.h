#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// Positions 1..9 of a 3 x 3 layout read like a telephone keypad (1 top left, 5 centre,
// 9 bottom right), for labels and icons.
namespace Placement {

// Top-left point of an object of the given size placed in an area (left L, top T, width IW,
// height IH): left x = L, centre L + IW/2 - w/2, right L + IW - w; top, middle and bottom
// alike; halves truncate toward zero. Positions outside 1..9 count as 5 (centre).
QPoint place(int position, const QRect &area, const QSize &object);

} // namespace Placement
