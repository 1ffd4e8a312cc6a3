/*
 * Scans in two stages that share the model's current column and row: stage 0 moves the group
 * coordinate, stage 1 the cell coordinate inside the chosen group. Both timers call in, and the
 * one that does not fit the stage and orientation is ignored. Releases of a select key drive the
 * stage forward, or back to 0 on a reject.
 */
#include "CellScanMode.h"

#include "keyboard/KeyboardModel.h"
#include "selection/KeyCues.h"
#include "selection/PressTiming.h"
#include "selection/SelectionContext.h"

// For Rows, stage 0 gives Down and stage 1 Across; for Columns the two are swapped.
SteppingTimers::FirstStep CellScanMode::firstStep() const
{
    // The timer that steps the current stage goes first: rows step down, then cells across.
    const bool downSteps = (m_groups == Groups::Rows) == (m_stage == 0);
    return downSteps ? SteppingTimers::FirstStep::Down : SteppingTimers::FirstStep::Across;
}

void CellScanMode::stepAcross()
{
    if (m_groups == Groups::Columns && m_stage == 0)
        stepGroup();
    else if (m_groups == Groups::Rows && m_stage == 1)
        stepCell();
}

void CellScanMode::stepDown()
{
    if (m_groups == Groups::Rows && m_stage == 0)
        stepGroup();
    else if (m_groups == Groups::Columns && m_stage == 1)
        stepCell();
}

void CellScanMode::stepGroup()
{
    KeyboardModel &m = m_context.model;
    // A whole group is offered: the current button stays empty and the group's first keys
    // are announced, so that a user who cannot see the screen well can scan by ear.
    if (m_groups == Groups::Rows) {
        m_context.stepTo(m.CurCol, advanceWrap(m.CurRow, m.RowCount));
        m_context.cues.announceGroup(m_context.keysIn(0, m.CurRow, m.ColCount - 1, m.CurRow));
    } else {
        m_context.stepTo(advanceWrap(m.CurCol, m.ColCount), m.CurRow);
        m_context.cues.announceGroup(m_context.keysIn(m.CurCol, 0, m.CurCol, m.RowCount - 1));
    }
    m_context.presenter.showCurrentButton(-1);
    m_context.presenter.repaintKeyboard();
}

// Only the coordinate within the group changes; the other must stay put, as it is what records the
// chosen group.
void CellScanMode::stepCell()
{
    KeyboardModel &m = m_context.model;
    if (m_groups == Groups::Rows)
        m_context.stepTo(advanceWrap(m.CurCol, m.ColCount), m.CurRow);
    else
        m_context.stepTo(m.CurCol, advanceWrap(m.CurRow, m.RowCount));
    offerCurrentKey();
    m_context.presenter.repaintKeyboard();
}

void CellScanMode::keyUp(int, bool selectKey, quint32 held)
{
    if (!selectKey)
        return;
    const PressTiming::Release release = m_context.press.classify(held);
    if (release == PressTiming::Release::Reject) {
        m_stage = 0;
        restartAtFirstCell();
        return;
    }
    // Any other outcome leaves stage and position alone, so the scan simply goes on.
    if (release != PressTiming::Release::Select)
        return;
    // Taking a group does not move the position, so the first cell offered is the one where the
    // scan already stands.
    if (m_stage == 0) {
        m_stage = 1;
        offerCurrentKey();
        return;
    }
    // Back to 0 before the key is carried out and the scan restarts, so that firstStep() and
    // scanStage() already answer for groups.
    m_stage = 0;
    m_context.chooseKey(m_context.currentKey());
    restartAtFirstCell();
}

KeyState CellScanMode::presentedState(int col, int row, KeyState storedState) const
{
    const KeyboardModel &m = m_context.model;
    const bool inGroup = m_groups == Groups::Rows ? row == m.CurRow : col == m.CurCol;
    const bool isCurrent = m_groups == Groups::Rows ? col == m.CurCol : row == m.CurRow;
    // With Rows, CurRow 2 and CurCol 3, stage 0 highlights all of row 2; stage 1 highlights row 2
    // except column 3, which keeps its stored state and so stands out.
    if (inGroup && (m_stage == 0 || !isCurrent))
        return KeyState::Highlighted;
    return storedState;
}
