// Pointer input of the selection engine: mouse selection on the keyboard picture and the
// target-window pick.
#include "SelectionEngine.h"

#include "keyboard/KeyboardModel.h"
#include "core/Clock.h"
#include "settings/SettingsStore.h"

#include <QFile>

void SelectionEngine::pointerDown(int x, int y)
{
    clearIdleBar();
    if (!m_presenter.mouseSelection() || !m_presenter.keyboardReady())
        return;
    for (int col = 0; col < m_model.ColCount; ++col)
        for (int row = 0; row < m_model.RowCount; ++row) {
            int &state = m_model.cell(col, row).KeyState;
            if (state == 1 || state == 3)
                state = 0;
        }
    const int col = m_model.HitColumn(x);
    const int row = m_model.HitRow(y);
    // The hit test does not bound its result by the grid; a point beyond it is in no cell.
    if (m_model.inGrid(col, row))
        m_model.cell(col, row).KeyState = 3;
    m_presenter.repaintKeyboard();
}

void SelectionEngine::pointerUp(int x, int y)
{
    if (!m_presenter.mouseSelection() || !m_presenter.keyboardReady())
        return;
    // The cell pressed is carried out wherever the button is released. The bounds are read
    // afresh: a key's command may load another keyboard.
    for (int col = 0; col < m_model.ColCount; ++col)
        for (int row = 0; row < m_model.RowCount; ++row) {
            if (m_model.cell(col, row).KeyState != 3)
                continue;
            chooseKey(m_model.cell(col, row).KeyIndex);
            if (m_model.inGrid(col, row))
                m_model.cell(col, row).KeyState = 0;
        }
    pointerMove(x, y);
}

void SelectionEngine::pointerMove(int x, int y)
{
    if (m_mode == SelectorMode::GazeMouse) {
        // The gaze point comes from the tick's pointer sample, passed as (-100, -100).
        if (x == -100 && y == -100) {
            gazePointerSample();
            return;
        }
        clearIdleBar();
        m_presenter.repaintKeyboard();
        return;
    }
    clearIdleBar();
    if (!m_presenter.mouseSelection() || !m_presenter.keyboardReady())
        return;
    for (int col = 0; col < m_model.ColCount; ++col)
        for (int row = 0; row < m_model.RowCount; ++row) {
            int &state = m_model.cell(col, row).KeyState;
            if (state == 1)
                state = 0;
        }
    const int col = m_model.HitColumn(x);
    const int row = m_model.HitRow(y);
    if (m_model.inGrid(col, row)) {
        KeyboardModel::Cell &cell = m_model.cell(col, row);
        if (cell.KeyState != 3)
            cell.KeyState = 1;
        if (m_mode == SelectorMode::Click)
            m_presenter.showCurrentButton(cell.KeyIndex);
    }
    m_presenter.repaintKeyboard();
}

void SelectionEngine::startTargetPick()
{
    // A new start while one counts restarts the count.
    ReceiverPickStart = m_clock.NowMs();
    m_pickCounting = true;
    m_timers.wakeTick();
}

void SelectionEngine::targetPickStep()
{
    if (!m_pickCounting)
        return;
    // Counted modulo 2^32 so that a countdown running over midnight still ends.
    const quint32 counted = m_clock.NowMs() - ReceiverPickStart;
    if (qint64(counted) <= qint64(m_settings.GetParamInt(Setting::TargetPickDelay)))
        return;
    m_pickCounting = false;
    ReceiverPickStart = kPickDone;

    const QPoint pointer = m_actions.pointerPosition();
    m_settings.SetParamInt(Setting::TargetPointerX, pointer.x());
    m_settings.SetParamInt(Setting::TargetPointerY, pointer.y());
    m_feedback.writeLog(QStringLiteral("Receiver is set to X=") + m_settings.GetParamStr(Setting::TargetPointerX)
                        + QStringLiteral(" Y=") + m_settings.GetParamStr(Setting::TargetPointerY));
    const QString sound = m_settings.GetParamStr(Setting::TargetPickSound);
    if (!sound.isEmpty() && QFile::exists(sound))
        m_feedback.playSoundFile(SoundPlayer::Purpose::TargetPick, sound);

    const SelectionActions::PickedWindow picked = m_actions.pickWindowAt(pointer);
    m_actions.setTargetWindow(picked.found ? picked.window : 0);
    if (!picked.found)
        return;
    m_settings.SetParamStr(Setting::TargetHandle, QString::number(picked.window));
    m_settings.SetParamStr(Setting::TargetTitle, picked.title);
    m_settings.SetParamStr(Setting::TargetClass, picked.className);
}
