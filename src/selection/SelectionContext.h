#pragma once
#include "ClockSettings.h"
#include "GazeAssistSettings.h"
#include "SelectionPorts.h"

#include <QList>
#include <QSize>

class Clock;
class GazePoint;
class KeyCues;
class PressTiming;
class PressTimingDensity;
class SwitchKeys;
enum class KeyState : int;
struct KeyboardModel;

// What every selector mode shares and may use: the keyboard model with its current cell, the
// ports of the engine, the press timing, the cues, the switch keys and the gaze point (kept
// between activations). The engine owns all of them; a mode only borrows them.
class SelectionContext
{
public:
    SelectionContext(KeyboardModel &model, SelectionPresenter &presenter, SteppingTimers &timers,
                     SelectionActions &actions, KeyCues &cues, PressTiming &press, const SwitchKeys &keys,
                     GazePoint &gaze, const Clock &clock, PressTimingDensity &pressDensity);

    quint32 now() const;

    bool currentIsCell() const;
    // KeyIndex of the current cell, -1 when none.
    int currentKey() const;
    // Sets the current cell's stored state; true when it changed.
    bool setCurrentState(KeyState state);
    // Moves the current cell to (col, row), the old one back to normal, and returns its key.
    int stepTo(int col, int row);
    // The current cell back to normal and the current cell to the first one.
    void returnToFirstCell();
    void chooseKey(int keyIndex) { actions.keyChosen(keyIndex); }
    // Key, mouse and resize events clear the idle bar so that the next idle tick draws it.
    void clearIdleBar();
    QSize keyboardPictureSize() const;
    // The keys of a row, a column or a rectangle of cells, in reading order.
    QList<int> keysIn(int col0, int row0, int col1, int row1) const;

    KeyboardModel &model;
    SelectionPresenter &presenter;
    SteppingTimers &timers;
    SelectionActions &actions;
    KeyCues &cues;
    PressTiming &press;
    const SwitchKeys &keys;
    GazePoint &gaze;
    const Clock &clock;
    // How this user's presses fall around the moment aimed at, learned by the clock mode and
    // kept between its activations.
    PressTimingDensity &pressDensity;
    // How often this user chooses the keys the language model cannot weigh (clock mode).
    KeyUseShares keyUse;
    ClockSettings clockSettings;
    GazeAssistSettings gazeAssist;
};
