// The scanning modes: row/cell and column/cell scanning, list scanning and halving, stepped
// by the two stepping timers.
#include "SelectionEngine.h"

#include "ScanPresentation.h"

#include "keyboard/KeyboardModel.h"

// Moves the highlight and returns the key index of the new cell, ready to announce. The old cell
// is reset before CurCol and CurRow change, because setCurrentState takes no position and works on
// the current one.
int SelectionEngine::stepTo(int col, int row)
{
    setCurrentState(0);
    m_model.CurCol = col;
    m_model.CurRow = row;
    setCurrentState(2);
    return currentKey();
}

// Handles one step across. A mode and stage without a branch here ignore the step: row/cell
// scanning at stage 0, for instance, is moved by verticalStep instead.
void SelectionEngine::horizontalStep()
{
    KeyboardModel &m = m_model;
    if (m_mode == SelectorMode::Halving) {
        // The stage is held both here and in m_halving, so it is copied in before alternating and
        // copied back afterwards; presentedState reads the copy here.
        m_halving.setScanStage(ScanStage);
        m_halving.alternate();
        ScanStage = m_halving.ScanStage();
        m_presenter.repaintKeyboard();
        return;
    }
    if (m_mode == SelectorMode::ColumnCellScan && ScanStage == 0) {
        // Whole columns are offered: nothing is announced and the current button stays empty.
        stepTo(advanceWrap(m.CurCol, m.ColCount), m.CurRow);
        m_presenter.showCurrentButton(-1);
        m_presenter.repaintKeyboard();
    } else if (m_mode == SelectorMode::RowCellScan && ScanStage == 1) {
        // The row is already chosen at stage 1, so only the column moves and the scan circles
        // within that row.
        const int key = stepTo(advanceWrap(m.CurCol, m.ColCount), m.CurRow);
        AnnounceKey(key);
        m_presenter.showCurrentButton(key);
        m_presenter.repaintKeyboard();
    } else if (m_mode == SelectorMode::ListScanAcross || m_mode == SelectorMode::ListScanDown) {
        int col = m.CurCol, row = m.CurRow;
        if (m_mode == SelectorMode::ListScanAcross) {
            col = advanceWrap(col, m.ColCount);
            // Returning to column 0 means the row is finished. With 4 columns and 3 rows, (3, 0)
            // is followed by (0, 1), and (3, 2) by (0, 0).
            if (col == 0)
                row = advanceWrap(row, m.RowCount);
        } else {
            row = advanceWrap(row, m.RowCount);
            // The mirror case: the column advances only once the rows have wrapped, so with 3 rows
            // (0, 2) is followed by (1, 0).
            if (row == 0)
                col = advanceWrap(col, m.ColCount);
        }
        const int key = stepTo(col, row);
        AnnounceKey(key);
        m_presenter.showCurrentButton(key);
        m_presenter.repaintKeyboard();
    }
}

// The counterpart of horizontalStep, with the stages swapped: rows move at stage 0 of row/cell
// scanning and at stage 1 of column/cell scanning. List scanning and halving do nothing here.
void SelectionEngine::verticalStep()
{
    KeyboardModel &m = m_model;
    if (m_mode == SelectorMode::ColumnCellScan && ScanStage == 1) {
        const int key = stepTo(m.CurCol, advanceWrap(m.CurRow, m.RowCount));
        AnnounceKey(key);
        m_presenter.showCurrentButton(key);
        m_presenter.repaintKeyboard();
    } else if (m_mode == SelectorMode::RowCellScan && ScanStage == 0) {
        stepTo(m.CurCol, advanceWrap(m.CurRow, m.RowCount));
        m_presenter.showCurrentButton(-1);
        m_presenter.repaintKeyboard();
    }
}

void SelectionEngine::halvingInit()
{
    m_halving.init(m_model.ColCount, m_model.RowCount);
}

// Acts on a switch release by how long it was held. A rejection goes back to stage 0 without
// choosing a key; a release that is neither a rejection nor a selection changes nothing.
void SelectionEngine::halvingStep(quint32 held)
{
    const Release release = classify(held);
    if (release == Release::Reject) {
        m_halving.reject();
        ScanStage = 0;
        m_presenter.repaintKeyboard();
        return;
    }
    if (release != Release::Select)
        return;
    ScanStage = 0;
    // Only a Carry outcome chooses a key; any other selection just updates the halving state and
    // repaints.
    if (m_halving.select() == Halving::Outcome::Carry) {
        const Halving::Rect cell = m_halving.carriedCell();
        setCurrentState(0);
        // currentKey() reads the current position, so the carried cell's first column and row must
        // be stored before the key is chosen.
        m_model.CurCol = cell.c0;
        m_model.CurRow = cell.r0;
        chooseKey(currentKey());
        // Reset only after chooseKey, whose command may load another keyboard; (0, 0) does not
        // depend on the old grid's size.
        m_model.CurCol = 0;
        m_model.CurRow = 0;
    }
    m_presenter.repaintKeyboard();
}

// Works out the look from the scan state at the time of the call and leaves the model's stored
// cell states untouched.
int SelectionEngine::presentedState(int col, int row, int storedState) const
{
    ScanPresentation presentation;
    presentation.mode = m_mode;
    presentation.ScanStage = ScanStage;
    presentation.CurCol = m_model.CurCol;
    presentation.CurRow = m_model.CurRow;
    presentation.CurrentHalf = m_halving.CurrentHalf();
    return presentation.presentedState(col, row, storedState);
}
