/*
 * Narrows the keyboard down by halves: a timer step swaps the offered half, a select release goes
 * into it and a reject release hands over to the halving's own way back. When a selection ends in
 * a single cell, that cell is made current just long enough for its key to be chosen.
 */
#include "HalvingMode.h"

#include "keyboard/KeyboardModel.h"
#include "selection/KeyCues.h"
#include "selection/PressTiming.h"
#include "selection/SelectionContext.h"

void HalvingMode::activate()
{
    m_halving.init(m_context.model.ColCount, m_context.model.RowCount);
}

void HalvingMode::stepAcross()
{
    m_halving.alternate();
    const Halving::Rect &half = m_halving.CurrentHalf();
    m_context.cues.announceGroup(m_context.keysIn(half.c0, half.r0, half.c1, half.r1));
    m_context.presenter.repaintKeyboard();
}

void HalvingMode::keyUp(int, bool selectKey, quint32 held)
{
    if (!selectKey)
        return;
    const PressTiming::Release release = m_context.press.classify(held);
    if (release == PressTiming::Release::Reject) {
        m_halving.reject();
        m_context.presenter.repaintKeyboard();
        return;
    }
    if (release != PressTiming::Release::Select)
        return;
    if (m_halving.select() == Halving::Outcome::Carry) {
        const Halving::Rect cell = m_halving.carriedCell();
        KeyboardModel &m = m_context.model;
        // The state is set on whichever cell is current, so the old one is cleared before the
        // indices move to the carried cell.
        m_context.setCurrentState(KeyState::Normal);
        m.CurCol = cell.c0;
        m.CurRow = cell.r0;
        m_context.chooseKey(m_context.currentKey());
        m.CurCol = 0;
        m.CurRow = 0;
    }
    m_context.presenter.repaintKeyboard();
}

KeyState HalvingMode::presentedState(int col, int row, KeyState storedState) const
{
    // Worked out at painting time: the stored states stay untouched, so a swap of halves needs
    // only a repaint.
    return m_halving.CurrentHalf().contains(col, row) ? KeyState::Highlighted : storedState;
}
