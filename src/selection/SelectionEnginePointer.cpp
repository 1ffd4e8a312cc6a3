// Pointer input of the selection engine: mouse selection on the keyboard picture and the
// target-window pick.
#include "SelectionEngine.h"

#include "SelectorModes.h"

#include "keyboard/KeyboardModel.h"
#include "platform/Clock.h"
#include "settings/SettingsStore.h"

#include <QFile>

using SelectorModes::kMode5; // gaze mouse

void SelectionEngine::Image1MouseDown(int x, int y)
{
    clearIdleBar();
    if (!m_host.mouseSelection() || !m_host.keyboardReady())
        return;
    for (int col = 0; col < m_model.ColCount; ++col)
        for (int row = 0; row < m_model.RowCount; ++row) {
            int &state = m_model.cell(col, row).KeyState;
            if (state == 1 || state == 3)
                state = 0;
        }
    const int col = m_host.hitColumn(x);
    const int row = m_host.hitRow(y);
    // The hit test does not bound its result by the grid; a point beyond it is in no cell.
    if (m_model.inGrid(col, row))
        m_model.cell(col, row).KeyState = 3;
    m_host.repaintKeyboard();
}

void SelectionEngine::Image1MouseUp(int x, int y)
{
    if (!m_host.mouseSelection() || !m_host.keyboardReady())
        return;
    // The cell pressed is carried out wherever the button is released. The bounds are read
    // afresh: a key's command may load another keyboard.
    for (int col = 0; col < m_model.ColCount; ++col)
        for (int row = 0; row < m_model.RowCount; ++row) {
            if (m_model.cell(col, row).KeyState != 3)
                continue;
            SelectKey(m_model.cell(col, row).KeyIndex);
            if (m_model.inGrid(col, row))
                m_model.cell(col, row).KeyState = 0;
        }
    Image1MouseMove(x, y);
}

void SelectionEngine::Image1MouseMove(int x, int y)
{
    if (SelectorMode == kMode5) {
        // The gaze point comes from the tick's pointer sample, passed as (-100, -100).
        if (x == -100 && y == -100) {
            gazePointerSample();
            return;
        }
        clearIdleBar();
        m_host.repaintKeyboard();
        return;
    }
    clearIdleBar();
    if (!m_host.mouseSelection() || !m_host.keyboardReady())
        return;
    for (int col = 0; col < m_model.ColCount; ++col)
        for (int row = 0; row < m_model.RowCount; ++row) {
            int &state = m_model.cell(col, row).KeyState;
            if (state == 1)
                state = 0;
        }
    const int col = m_host.hitColumn(x);
    const int row = m_host.hitRow(y);
    if (m_model.inGrid(col, row)) {
        KeyboardModel::Cell &cell = m_model.cell(col, row);
        if (cell.KeyState != 3)
            cell.KeyState = 1;
        if (SelectorMode == 0)
            m_host.showCurrentButton(cell.KeyIndex);
    }
    m_host.repaintKeyboard();
}

void SelectionEngine::acSetReceiverExecute()
{
    // A new start while one counts restarts the count.
    ReceiverPickStart = m_clock.NowMs();
    m_pickCounting = true;
}

void SelectionEngine::targetPickStep()
{
    if (!m_pickCounting)
        return;
    // Counted modulo 2^32 so that a countdown running over midnight still ends.
    const quint32 counted = m_clock.NowMs() - ReceiverPickStart;
    if (qint64(counted) <= qint64(m_settings.GetParamInt(35)))
        return;
    m_pickCounting = false;
    ReceiverPickStart = kPickDone;

    const QPoint pointer = m_host.pointerPosition();
    m_settings.SetParamInt(32, pointer.x());
    m_settings.SetParamInt(33, pointer.y());
    m_host.writeLog(QStringLiteral("Receiver is set to X=") + m_settings.GetParamStr(32) + QStringLiteral(" Y=")
                    + m_settings.GetParamStr(33));
    const QString sound = m_settings.GetParamStr(36);
    if (!sound.isEmpty() && QFile::exists(sound))
        m_host.playSoundFile(SoundPlayer::Purpose::TargetPick, sound);

    const SelectionHost::PickedWindow picked = m_host.WindowAtPoint(pointer);
    m_host.setTargetWindow(picked.found ? picked.window : 0);
    if (!picked.found)
        return;
    m_settings.SetParamStr(34, QString::number(picked.window));
    m_settings.SetParamStr(23, picked.title);
    m_settings.SetParamStr(24, picked.className);
}
