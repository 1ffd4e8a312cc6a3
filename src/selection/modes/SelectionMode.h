#pragma once
#include "keyboard/CellOverlay.h"
#include "keyboard/KeyboardModel.h"
#include "selection/SelectionPorts.h"

#include <QtGlobal>

class SelectionContext;

// What a selector mode adds to the shared press timing, cues and pointer selection: how switch
// keys move or choose, how the stepping timers step, what the tick does and how cells are shown.
// One class per mode; a mode object lives from its activation to the next one. The defaults are
// those of a mode that neither steps nor dwells.
class SelectionMode
{
public:
    explicit SelectionMode(SelectionContext &context)
        : m_context(context)
    {}
    virtual ~SelectionMode() = default;
    SelectionMode(const SelectionMode &) = delete;
    SelectionMode &operator=(const SelectionMode &) = delete;

    // After the engine's common activation (current cell at the first one, timers started).
    virtual void activate() {}

    // A key went down; the press timing has already begun.
    virtual void keyDown(int key) { Q_UNUSED(key) }
    // A key came up; held is the press's held time when it is a selection key, else 0.
    virtual void keyUp(int key, bool selectKey, quint32 held)
    {
        Q_UNUSED(key)
        Q_UNUSED(selectKey)
        Q_UNUSED(held)
    }
    // Whether a release leaves the press (the dwell) running.
    virtual bool keepsPressOnRelease() const { return false; }
    // Whether a press lost to another window leaves the press (the dwell) running.
    virtual bool keepsPressWhenLost() const { return false; }

    // The stepping timers: whether this mode steps, which timer goes first, and the steps.
    virtual bool stepsWithTimers() const { return false; }
    virtual SteppingTimers::FirstStep firstStep() const { return SteppingTimers::FirstStep::Across; }
    // The stage of a two-stage choice (0: groups offered, 1: cells of the chosen group).
    virtual int scanStage() const { return 0; }
    virtual void stepAcross() {}
    virtual void stepDown() {}

    // The tick: a mode that owns it replaces the common progress bar and extended action.
    virtual bool ownsTick() const { return false; }
    virtual void tick() {}
    virtual bool needsTicks() const { return false; }

    // A pointer move over the keyboard picture; true when the mode took it.
    virtual bool pointerMove(int x, int y)
    {
        Q_UNUSED(x)
        Q_UNUSED(y)
        return false;
    }

    // How a cell is shown: the offered row, column or half as a group around the current cell.
    virtual KeyState presentedState(int col, int row, KeyState storedState) const
    {
        Q_UNUSED(col)
        Q_UNUSED(row)
        return storedState;
    }
    // What is drawn over a cell: a dwell's progress, a clock hand.
    virtual CellOverlay overlay(int col, int row) const
    {
        Q_UNUSED(col)
        Q_UNUSED(row)
        return {};
    }
    virtual bool showsGazeMarker() const { return false; }
    // Whether the direction keys are the user's only way to steer (they then reach the engine
    // even from the menu bar, which would otherwise walk its menus with them).
    virtual bool steersWithDirectionKeys() const { return false; }
    // Whether the cell under a hovering pointer shows in the current-button window.
    virtual bool showsHoveredKey() const { return false; }

protected:
    SelectionContext &m_context;
};
