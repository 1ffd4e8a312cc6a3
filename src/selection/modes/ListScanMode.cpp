/*
 * Walks the offer through the grid one cell per timer step, and a select release chooses the key
 * on offer. Any release that counts, chosen or not, sends the scan back to the first cell.
 */
#include "ListScanMode.h"

#include "keyboard/KeyboardModel.h"
#include "selection/PressTiming.h"
#include "selection/SelectionContext.h"

void ListScanMode::stepAcross()
{
    const KeyboardModel &m = m_context.model;
    int col = m.CurCol, row = m.CurRow;
    if (m_order == Order::Across) {
        col = advanceWrap(col, m.ColCount);
        // Index 0 means the row has just wrapped: with 3 columns and 2 rows, (2, 0) steps to (0,
        // 1) and (2, 1) to (0, 0).
        if (col == 0)
            row = advanceWrap(row, m.RowCount);
    } else {
        row = advanceWrap(row, m.RowCount);
        if (row == 0)
            col = advanceWrap(col, m.ColCount);
    }
    m_context.stepTo(col, row);
    offerCurrentKey();
    m_context.presenter.repaintKeyboard();
}

void ListScanMode::keyUp(int, bool selectKey, quint32 held)
{
    if (!selectKey)
        return;
    const PressTiming::Release release = m_context.press.classify(held);
    if (release == PressTiming::Release::Select)
        m_context.chooseKey(m_context.currentKey());
    if (release != PressTiming::Release::Nothing)
        restartAtFirstCell();
}
