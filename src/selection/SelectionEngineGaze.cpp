// The gaze modes: a gaze point moved by the direction keys (gaze arrows) or taken from the
// pointer (gaze mouse); the cell under it is carried out when the gaze rests on it for longer
// than the minimum holding time.
#include "SelectionEngine.h"

#include "core/Clock.h"
#include "keyboard/KeyboardModel.h"

void SelectionEngine::gazeInit()
{
    // The dwell starts at the activation, on the cell under the marker: an idle engine
    // (PressStart 0) would otherwise find it complete at once, and a dwell on the first cell
    // would carry out a key the user never looked at.
    PressStart = m_clock.NowMs();
    followGaze();
    m_gaze.PrevCol = -100;
    m_gaze.PrevRow = -100;
    setGazedState(2);
    m_presenter.placeGazeMarker(m_gaze.markerTopLeft());
    m_presenter.repaintKeyboard();
}

void SelectionEngine::setGazedState(int state)
{
    // A cell held down by the mouse keeps its pressed look, so that the click still carries it
    // out when the button comes up.
    if (currentIsCell() && m_model.cell(m_model.CurCol, m_model.CurRow).KeyState != 3)
        setCurrentState(state);
}

QSize SelectionEngine::keyboardPictureSize() const
{
    return m_model.Geometry.pictureSize(m_model.ColCount, m_model.RowCount);
}

void SelectionEngine::followGaze()
{
    m_gaze.PrevCol = m_model.CurCol;
    m_gaze.PrevRow = m_model.CurRow;
    const QPoint cell = m_gaze.cellUnder(m_model, keyboardPictureSize());
    m_model.CurCol = cell.x();
    m_model.CurRow = cell.y();
    // Moves inside a cell keep the dwell; entering another cell starts it.
    if (currentIsCell() && (cell.x() != m_gaze.PrevCol || cell.y() != m_gaze.PrevRow))
        PressStart = m_clock.NowMs();
}

void SelectionEngine::gazeDwellStep()
{
    // Off the grid the dwell is held at its start. A dwell begun before midnight starts over
    // instead of waiting for the clock to come round again.
    if (!currentIsCell() || elapsed() < 0)
        PressStart = m_clock.NowMs();
    const qint64 minHold = MinHoldTime;
    m_presenter.drawProgress({SelectionPresenter::ProgressPhase::Select, minHold, qAbs(minHold - elapsed())});
    if (m_mode == SelectorMode::GazeMouse)
        gazePointerSample();
    if (elapsed() <= MinHoldTime)
        return;
    if (currentIsCell())
        chooseKey(currentKey());
    m_gaze.PrevCol = -100;
    m_gaze.PrevRow = -100;
    // Resting on the cell carries it out again after another full dwell.
    PressStart = m_clock.NowMs();
    setGazedState(2);
    m_presenter.repaintKeyboard();
}

void SelectionEngine::gazeArrowMove(int key)
{
    setGazedState(0);
    m_gaze.moveByArrows(key == m_keys.arrow(SwitchKeys::Left), key == m_keys.arrow(SwitchKeys::Up),
                        key == m_keys.arrow(SwitchKeys::Right), key == m_keys.arrow(SwitchKeys::Down),
                        keyboardPictureSize());
    followGaze();
    setGazedState(2);
    m_presenter.placeGazeMarker(m_gaze.markerTopLeft());
}

void SelectionEngine::gazePointerSample()
{
    const std::optional<QPoint> point =
        m_gaze.fromPointer(m_actions.pointerPosition(), m_presenter.keyboardWindowBounds(),
                           m_presenter.keyboardPictureOrigin(), keyboardPictureSize());
    const QPoint cellBefore(m_model.CurCol, m_model.CurRow);
    const int stateBefore = currentIsCell() ? m_model.cell(m_model.CurCol, m_model.CurRow).KeyState : -1;
    setGazedState(0);
    // Outside the capture area the gaze point, the current cell and the dwell stay as they are:
    // a dwell already running completes on the last cell.
    if (point) {
        m_gaze.GazeX = point->x();
        m_gaze.GazeY = point->y();
        followGaze();
    }
    setGazedState(2);
    m_presenter.placeGazeMarker(m_gaze.markerTopLeft());
    if (currentIsCell())
        m_presenter.showCurrentButton(currentKey());
    clearIdleBar();
    // Sampled on every tick: the keyboard is drawn again only when the gazed cell changed.
    const int stateAfter = currentIsCell() ? m_model.cell(m_model.CurCol, m_model.CurRow).KeyState : -1;
    if (QPoint(m_model.CurCol, m_model.CurRow) != cellBefore || stateAfter != stateBefore)
        m_presenter.repaintKeyboard();
}
