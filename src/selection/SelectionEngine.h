#pragma once
#include "GazePoint.h"
#include "keyboard/CellOverlay.h"
#include "keyboard/KeyboardModel.h"
#include "KeyCues.h"
#include "PointerSelection.h"
#include "PressTimingDensity.h"
#include "PressTiming.h"
#include "SelectionContext.h"
#include "SelectionPorts.h"
#include "SelectorMode.h"
#include "SwitchKeys.h"
#include "TargetPick.h"

#include <QString>

#include <memory>
#include <vector>

class Clock;
class SelectionMode;
class SettingsStore;
struct KeyboardModel;

// Times switch presses and steps the active selector mode; reports which key was chosen (what
// the key does is the key executor's) and what to present. What every mode shares lives here:
// activation, press timing against the selection, rejection and extended-action thresholds, the
// tick, pointer selection and the target pick. What a mode does is its class in modes/.
// Driven by key and pointer events and by its scheduler's deadlines; it reads the time only
// through its Clock, so tests and the rate bench run it without waiting.
class SelectionEngine
{
public:
    // The roles the engine talks to (SelectionPorts.h).
    struct Ports {
        SelectionPresenter &presenter;
        SteppingTimers &timers;
        SelectionFeedback &feedback;
        SelectionActions &actions;
    };

    SelectionEngine(Ports ports, SettingsStore &settings, const Clock &clock, KeyboardModel &model);
    ~SelectionEngine();

    // Copies the hold times and the scan delay (every keyboard load).
    void applySettings();
    // Parses settings 5 and 26 (every keyboard load, before the engine becomes ready).
    void applySwitchKeys();
    const SwitchKeys &switchKeys() const { return m_keys; }

    void activateMode(SelectorMode mode);
    // The mode restore at the end of every keyboard load: setting 1, anything unknown → mode 0.
    void restoreMode();
    SelectorMode mode() const { return m_mode; }
    const SelectionMode &activeMode() const { return *m_active; }

    // Input: keys (virtual-key codes) and the pointer on the keyboard picture.
    void keyDown(int key);
    void keyUp(int key);
    void pointerDown(int x, int y);
    void pointerMove(int x, int y);
    void pointerUp(int x, int y);
    // The pointer left the keyboard picture, or mouse selection ended: no key stays hovered.
    void clearHoverHighlight();

    // The scheduler's deadlines: the stepping timers and the 10 ms engine tick.
    void stepAcross();
    void stepDown();
    void onEngineTick();
    // Whether the tick has observable work now; a quiet engine is woken by its next input.
    bool needsTicks() const;
    // Whether the current mode steps with the stepping timers at all.
    bool stepsWithTimers() const;

    KeyCues &cues() { return m_cues; }
    ClockSettings &clockSettings() { return m_context.clockSettings; }
    const GazeAssistSettings &gazeAssist() const { return m_context.gazeAssist; }
    PressTimingDensity &pressDensity() { return m_pressDensity; }
    PressTiming &press() { return m_press; }
    const PressTiming &press() const { return m_press; }
    int scanStage() const;

    // A modal box shown by a key's command took the switch's release: no press is running any
    // more (a gaze dwell keeps its start).
    void pressLost();

    void startTargetPick();
    bool targetPickCounting() const { return m_pick.counting(); }

    // How a cell is shown: the offered row, column or half as a group.
    KeyState presentedState(int col, int row, KeyState storedState) const;
    CellOverlay overlay(int col, int row) const;
    // Where the gaze modes look (kept between activations).
    const GazePoint &gaze() const { return m_gaze; }
    void setGazePoint(int x, int y)
    {
        m_gaze.GazeX = x;
        m_gaze.GazeY = y;
    }

    // Key, mouse and resize events clear it so that the next idle tick draws the idle bar.
    void clearIdleBar() { m_context.clearIdleBar(); }

    int ScanStartDelay = 100; // setting 25

private:
    void restartSteppingTimers(int acrossMs, int downMs);
    void drawProgressPhase();

    SelectionPresenter &m_presenter;
    SteppingTimers &m_timers;
    SelectionFeedback &m_feedback;
    SettingsStore &m_settings;
    const Clock &m_clock;
    KeyboardModel &m_model;
    SwitchKeys m_keys;
    GazePoint m_gaze;
    PressTiming m_press;
    PressTimingDensity m_pressDensity;
    KeyCues m_cues;
    SelectionContext m_context;
    PointerSelection m_pointer;
    TargetPick m_pick;
    SelectorMode m_mode = SelectorMode::Click;
    std::unique_ptr<SelectionMode> m_active;
    // Modes replaced while one of their own calls was running (a key's command loaded another
    // keyboard): kept until the outermost call into the engine has returned.
    std::vector<std::unique_ptr<SelectionMode>> m_retired;
    int m_callDepth = 0;
    friend class EngineCall;
};
