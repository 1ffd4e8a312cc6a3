/*
 * Turns a keypad position into the corner point at which an object is drawn.
 */
#include "Placement.h"

QPoint Placement::place(int position, const QRect &area, const QSize &object)
{
    if (position < 1 || position > 9)
        position = 5;
    // Position 6 gives column 2, row 1: a 20 x 10 object in a 100 x 60 area at (0, 0) lands at
    // (80, 25).
    const int column = (position - 1) % 3; // 0 left, 1 centre, 2 right
    const int row = (position - 1) / 3;    // 0 top, 1 middle, 2 bottom
    const int iw = area.width(), ih = area.height();
    const int w = object.width(), h = object.height();
    const int x = column == 0 ? area.left() : column == 1 ? area.left() + iw / 2 - w / 2 : area.left() + iw - w;
    const int y = row == 0 ? area.top() : row == 1 ? area.top() + ih / 2 - h / 2 : area.top() + ih - h;
    return QPoint(x, y);
}
