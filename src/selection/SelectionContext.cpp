/*
 * Gives the selector modes one way to read and move the model's current cell. State changes go
 * through setCurrentState, which does nothing when the current position lies outside the grid, so
 * a position such as -1 needs no check by the caller. Repainting after a change is left to the
 * caller.
 */
#include "SelectionContext.h"

#include "core/Clock.h"
#include "keyboard/KeyboardModel.h"

SelectionContext::SelectionContext(KeyboardModel &model, SelectionPresenter &presenter, SteppingTimers &timers,
                                   SelectionActions &actions, KeyCues &cues, PressTiming &press, const SwitchKeys &keys,
                                   GazePoint &gaze, const Clock &clock, PressTimingDensity &pressDensity)
    : model(model)
    , presenter(presenter)
    , timers(timers)
    , actions(actions)
    , cues(cues)
    , press(press)
    , keys(keys)
    , gaze(gaze)
    , clock(clock)
    , pressDensity(pressDensity)
{}

quint32 SelectionContext::now() const
{
    return clock.NowMs();
}

bool SelectionContext::currentIsCell() const
{
    return model.inGrid(model.CurCol, model.CurRow);
}

int SelectionContext::currentKey() const
{
    return currentIsCell() ? model.cell(model.CurCol, model.CurRow).KeyIndex : -1;
}

bool SelectionContext::setCurrentState(KeyState state)
{
    if (!currentIsCell())
        return false;
    KeyState &current = model.cell(model.CurCol, model.CurRow).state;
    const bool changed = current != state;
    current = state;
    return changed;
}

int SelectionContext::stepTo(int col, int row)
{
    // The old cell is reset before the indices move, because setCurrentState acts on whichever
    // cell they name. A target outside the grid leaves no cell marked and gives -1.
    setCurrentState(KeyState::Normal);
    model.CurCol = col;
    model.CurRow = row;
    setCurrentState(KeyState::Current);
    return currentKey();
}

void SelectionContext::returnToFirstCell()
{
    // Unlike stepTo, this does not mark the cell it goes to.
    setCurrentState(KeyState::Normal);
    model.CurCol = 0;
    model.CurRow = 0;
}

void SelectionContext::clearIdleBar()
{
    presenter.setIdleBarDrawn(false);
    // The idle bar is drawn from a tick, so clearing the flag without waking the tick could leave
    // it undrawn.
    timers.wakeTick();
}

QSize SelectionContext::keyboardPictureSize() const
{
    return model.Geometry.pictureSize(model.ColCount, model.RowCount);
}

QList<int> SelectionContext::keysIn(int col0, int row0, int col1, int row1) const
{
    QList<int> keys;
    // Both ends are inclusive and clipped to the grid; cells with a negative KeyIndex add nothing.
    for (int row = qMax(0, row0); row <= qMin(row1, model.RowCount - 1); ++row)
        for (int col = qMax(0, col0); col <= qMin(col1, model.ColCount - 1); ++col)
            if (model.cell(col, row).KeyIndex >= 0)
                keys << model.cell(col, row).KeyIndex;
    return keys;
}
