/*
 * Turns mouse events into stored key states: a move highlights the cell under the pointer, a press
 * marks it pressed, and a release carries out what is marked. The cell states are the only memory
 * between these calls, so a release needs no coordinates. After a move or a press the keyboard is
 * repainted here.
 */
#include "PointerSelection.h"

#include "SelectionContext.h"

#include "keyboard/KeyboardModel.h"

bool PointerSelection::clearStates(bool hovered, bool pressed)
{
    bool cleared = false;
    KeyboardModel &m = m_context.model;
    for (int col = 0; col < m.ColCount; ++col)
        for (int row = 0; row < m.RowCount; ++row) {
            KeyState &state = m.cell(col, row).state;
            if ((hovered && state == KeyState::Highlighted) || (pressed && state == KeyState::Pressed)) {
                state = KeyState::Normal;
                cleared = true;
            }
        }
    return cleared;
}

void PointerSelection::pointerDown(int x, int y)
{
    KeyboardModel &m = m_context.model;
    clearStates(true, true);
    const int col = m.HitColumn(x);
    const int row = m.HitRow(y);
    // The hit test does not bound its result by the grid; a point beyond it is in no cell.
    if (m.inGrid(col, row))
        m.cell(col, row).state = KeyState::Pressed;
    m_context.presenter.repaintKeyboard();
}

void PointerSelection::pointerUp()
{
    KeyboardModel &m = m_context.model;
    // The bounds are read afresh: a key's command may load another keyboard.
    for (int col = 0; col < m.ColCount; ++col)
        for (int row = 0; row < m.RowCount; ++row) {
            if (m.cell(col, row).state != KeyState::Pressed)
                continue;
            m_context.chooseKey(m.cell(col, row).KeyIndex);
            // The command may have loaded a smaller keyboard, in which this column or row no
            // longer exists and must not be written.
            if (m.inGrid(col, row))
                m.cell(col, row).state = KeyState::Normal;
        }
}

void PointerSelection::pointerMove(int x, int y, bool showCurrentButton)
{
    KeyboardModel &m = m_context.model;
    clearStates(true, false);
    const int col = m.HitColumn(x);
    const int row = m.HitRow(y);
    if (m.inGrid(col, row)) {
        KeyboardModel::Cell &cell = m.cell(col, row);
        // A pressed cell keeps its state while the pointer moves over it; marking it highlighted
        // would leave pointerUp nothing to carry out.
        if (cell.state != KeyState::Pressed)
            cell.state = KeyState::Highlighted;
        if (showCurrentButton)
            m_context.presenter.showCurrentButton(cell.KeyIndex);
    }
    m_context.presenter.repaintKeyboard();
}
