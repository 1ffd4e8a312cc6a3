/*
 * Moves the current cell by one for a direction key, wrapping at the edges of the grid. Both moves
 * first set the old cell back to Normal, then change the indices, then mark the new cell and show
 * its button; a key that is no direction key leaves the cell where it was.
 */
#include "ManualMoves.h"

#include "keyboard/KeyboardModel.h"
#include "selection/SelectionContext.h"
#include "selection/SwitchKeys.h"

namespace {
int back(int value, int count)
{
    // Anything at or below 0 lands on the last index: with a count of 4, 0 gives 3 and 3 gives 2.
    return value <= 0 ? count - 1 : value - 1;
}
int forward(int value, int count)
{
    return value >= count - 1 ? 0 : value + 1;
}
void showMoved(SelectionContext &context)
{
    context.setCurrentState(KeyState::Current);
    context.presenter.showCurrentButton(context.currentKey());
}
} // namespace

void ManualMoves::moveStraight(SelectionContext &context, int key)
{
    KeyboardModel &m = context.model;
    const SwitchKeys &keys = context.keys;
    context.setCurrentState(KeyState::Normal);
    if (key == keys.arrow(SwitchKeys::Left))
        m.CurCol = back(m.CurCol, m.ColCount);
    if (key == keys.arrow(SwitchKeys::Right))
        m.CurCol = forward(m.CurCol, m.ColCount);
    if (key == keys.arrow(SwitchKeys::Up))
        m.CurRow = back(m.CurRow, m.RowCount);
    if (key == keys.arrow(SwitchKeys::Down))
        m.CurRow = forward(m.CurRow, m.RowCount);
    showMoved(context);
}

void ManualMoves::moveShifted(SelectionContext &context, int key)
{
    KeyboardModel &m = context.model;
    const SwitchKeys &keys = context.keys;
    context.setCurrentState(KeyState::Normal);
    if (key == keys.arrow(SwitchKeys::Left)) {
        // The edge is tested before the column changes, because the row carries on the old column.
        // In a grid of 4 columns and 3 rows, Left from (0, 1) gives (3, 0), and from (0, 0) it
        // gives (3, 2).
        if (m.CurCol <= 0)
            m.CurRow = back(m.CurRow, m.RowCount);
        m.CurCol = back(m.CurCol, m.ColCount);
    }
    if (key == keys.arrow(SwitchKeys::Right)) {
        if (m.CurCol >= m.ColCount - 1)
            m.CurRow = forward(m.CurRow, m.RowCount);
        m.CurCol = forward(m.CurCol, m.ColCount);
    }
    if (key == keys.arrow(SwitchKeys::Up)) {
        if (m.CurRow <= 0)
            m.CurCol = back(m.CurCol, m.ColCount);
        m.CurRow = back(m.CurRow, m.RowCount);
    }
    if (key == keys.arrow(SwitchKeys::Down)) {
        // Down carries into the next column: in the same grid (1, 2) goes to (2, 0).
        if (m.CurRow >= m.RowCount - 1)
            m.CurCol = forward(m.CurCol, m.ColCount);
        m.CurRow = forward(m.CurRow, m.RowCount);
    }
    showMoved(context);
}
