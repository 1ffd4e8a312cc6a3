#pragma once
#include "GazePoint.h"
#include "Halving.h"
#include "SelectionPorts.h"
#include "SelectorMode.h"
#include "SwitchKeys.h"

#include <QString>

#include <array>

class Clock;
class SettingsStore;
struct KeyboardModel;

// The selector modes and their state machine: mode activation, press timing against the
// selection and rejection thresholds, the 10 ms tick, the manual modes, announcing keys, mouse
// selection on the keyboard picture and the target-window pick. It reports which key was chosen;
// what the key does is the key executor's.
// Driven by key and mouse events and by explicit timer ticks; it never reads the time except
// through its Clock, so tests can run it without waiting.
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

    // Copies the hold times and the scan delay (every keyboard load).
    void applySettings();
    // Parses settings 5 and 26 (every keyboard load, before the engine becomes ready).
    void applySwitchKeys();
    const SwitchKeys &switchKeys() const { return m_keys; }

    // Mode activation: the common part, then what the mode itself starts.
    void ActivateMode();
    void activateMode(SelectorMode mode);
    // The mode restore at the end of every keyboard load: setting 1, anything unknown → mode 0.
    void restoreMode();
    SelectorMode mode() const { return m_mode; }

    // Input: keys (virtual-key codes) and the pointer on the keyboard picture.
    void keyDown(int key);
    void keyUp(int key);
    void pointerDown(int x, int y);
    void pointerMove(int x, int y);
    void pointerUp(int x, int y);

    // Timers: the stepping timers and the 10 ms engine tick.
    void stepAcross();
    void stepDown();
    void onEngineTick();
    // Whether the tick has observable work now; a quiet engine is woken by its next input.
    bool needsTicks() const;
    // Whether the current mode steps with the stepping timers at all.
    bool stepsWithTimers() const;

    // Announcing keys and the hold cues.
    void AnnounceKey(int keyIndex);
    void PlaySelectSound();
    void PlayRejectSound();
    bool IsArrowKey(int key) const { return m_keys.IsArrowKey(key); }

    // A modal box shown by a key's command took the switch's release: no press is running any
    // more (a gaze dwell keeps its start).
    void pressLost();

    // Target pick (F7 and the command SETTARGET): counts down, then takes the window under the
    // pointer.
    void startTargetPick();

    // How a cell is painted while scanning: the offered row, column or half as a group.
    int presentedState(int col, int row, int storedState) const;
    const Halving &halving() const { return m_halving; }
    // Where the gaze modes look (kept between activations).
    const GazePoint &gaze() const { return m_gaze; }
    void setGazePoint(int x, int y)
    {
        m_gaze.GazeX = x;
        m_gaze.GazeY = y;
    }

    // Key, mouse and resize events clear it so that the next idle tick draws the idle bar.
    void clearIdleBar()
    {
        m_presenter.setIdleBarDrawn(false);
        m_timers.wakeTick();
    }

    // Selector state.
    int ScanStage = 0;
    quint32 PressStart = 0;
    int MinHoldTime = 2000;
    int MaxHoldTime = 4000;
    int ExtendedActionDelay = 8000;
    int ScanStartDelay = 100; // setting 25
    bool SelectSoundPlayed = false;
    bool RejectSoundPlayed = false;
    quint32 ReceiverPickStart = 0;

    static constexpr quint32 kPickDone = 0xFFFFFFFFu;

private:
    enum class Release { Nothing, Select, Reject };
    Release classify(quint32 held) const;
    qint64 elapsed() const; // NowMs - PressStart, signed 64-bit
    bool currentIsCell() const;
    int currentKey() const;          // KeyIndex of the current cell, -1 when none
    bool setCurrentState(int state); // true when the state changed
    void restartSteppingTimers();
    // The timer that steps the current stage goes first, so that the other one's restart
    // never delays the step the user waits for.
    SteppingTimers::FirstStep firstStep() const;
    void chooseKey(int keyIndex) { m_actions.keyChosen(keyIndex); }

    void moveStraight(int key);
    void moveShifted(int key);
    void holdRelease(quint32 held);
    void drawProgressPhase();
    void targetPickStep();

    // Work of the scanning, halving and gaze modes (their stepping, alternation, dwell and
    // pointer sample).
    void horizontalStep();
    void verticalStep();
    void halvingInit();
    void halvingStep(quint32 held);
    // Moves the current cell to (col, row) in the current look and returns its key.
    int stepTo(int col, int row);
    void gazeInit();
    void gazeDwellStep();
    void gazeArrowMove(int key);
    void gazePointerSample();
    // Maps the gaze point to the current cell; entering another cell starts the dwell.
    void followGaze();
    void setGazedState(int state);
    QSize keyboardPictureSize() const;

    SelectionPresenter &m_presenter;
    SteppingTimers &m_timers;
    SelectionFeedback &m_feedback;
    SelectionActions &m_actions;
    SettingsStore &m_settings;
    const Clock &m_clock;
    KeyboardModel &m_model;
    SelectorMode m_mode = SelectorMode::Click;
    SwitchKeys m_keys;
    Halving m_halving;
    GazePoint m_gaze;
    bool m_pickCounting = false;
};
