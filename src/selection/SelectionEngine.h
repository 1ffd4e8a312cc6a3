#pragma once
#include "Halving.h"
#include "SelectionHost.h"
#include "SwitchKeys.h"

#include <QString>

#include <array>

class Clock;
class OutputText;
class SettingsStore;
struct KeyboardModel;

// The selector modes and their state machine: mode activation, press timing against the
// selection and rejection thresholds, the 10 ms tick, the manual modes, carrying out and
// announcing keys, mouse selection on the keyboard picture and the target-window pick.
// Driven by key and mouse events and by explicit timer ticks; it never reads the time except
// through its Clock, so tests can run it without waiting.
class SelectionEngine
{
public:
    struct Mode {
        const char *code;  // text of setting 1
        int selectorMode;  // SelectorMode inside the engine and in the log
        bool mouse;        // acMouse checked by the activation
    };
    static const std::array<Mode, 10> &modes();
    static int modeIndex(const QString &code); // exact, case-sensitive; -1 when unknown

    SelectionEngine(SelectionHost &host, SettingsStore &settings, const Clock &clock, KeyboardModel &model);

    void setOutput(OutputText *output) { m_output = output; }

    // Copies the hold times and the scan delay (every keyboard load).
    void applySettings();
    // Parses settings 5 and 26 (every keyboard load, before the engine becomes ready).
    void applySwitchKeys();
    const SwitchKeys &switchKeys() const { return m_keys; }

    // Mode activation: the common part and the ten execute handlers.
    void ActivateMode();
    void activateModeAt(int index); // runs the execute handler of modes()[index]
    void acActivatemode0Execute() { activateModeAt(0); }
    void acActivateMode0aExecute() { activateModeAt(1); }
    void acActivateMode0bExecute() { activateModeAt(2); }
    void acActivatemode1Execute() { activateModeAt(3); }
    void acActivatemode1bExecute() { activateModeAt(4); }
    void acActivatemode2Execute() { activateModeAt(5); }
    void acActivatemode2bExecute() { activateModeAt(6); }
    void acActivateMode3aExecute() { activateModeAt(7); }
    void acActivateMode4Execute() { activateModeAt(8); }
    void acActivateMode5Execute() { activateModeAt(9); }
    // The mode restore at the end of every keyboard load: setting 1, anything unknown → mode 0.
    void restoreMode();

    // Input.
    void FormKeyDown(int key);
    void FormKeyUp(int key);
    void Image1MouseDown(int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(int x, int y);

    // Timers: the stepping timers and the 10 ms engine tick.
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();

    // Carrying out and announcing keys.
    QString SelectKey(int keyIndex);
    void AnnounceKey(int keyIndex);
    void PlaySelectSound();
    void PlayRejectSound();
    bool IsArrowKey(int key) const { return m_keys.IsArrowKey(key); }

    // A modal box shown by a key's command took the switch's release: no press is running any
    // more (a gaze dwell keeps its start).
    void pressLost();

    // Target pick (acSetReceiver, F7, and the command SETTARGET).
    void acSetReceiverExecute();

    // How a cell is painted while scanning: the offered row, column or half as a group.
    int presentedState(int col, int row, int storedState) const;
    const Halving &halving() const { return m_halving; }

    // Key, mouse and resize events clear it so that the next idle tick draws the idle bar.
    void clearIdleBar() { m_host.setIdleBarDrawn(false); }

    // Selector state.
    int SelectorMode = 0;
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
    int currentKey() const; // KeyIndex of the current cell, -1 when none
    void setCurrentState(int state);
    void restartSteppingTimers();

    void moveStraight(int key);
    void moveShifted(int key);
    void holdRelease(quint32 held);
    void drawProgressPhase();
    void targetPickStep();

    // Work of the scanning, halving and gaze modes (their stepping, alternation, dwell and
    // pointer sample); called from here, filled in by those modes.
    void horizontalStep();
    void verticalStep();
    void halvingInit();
    void halvingStep(quint32 held);
    // Moves the current cell to (col, row) in the current look and returns its key.
    int stepTo(int col, int row);
    void gazeInit();
    void gazeDwellStep() {}
    void gazeArrowMove(int key) { Q_UNUSED(key) }
    void gazePointerSample() {}

    SelectionHost &m_host;
    SettingsStore &m_settings;
    const Clock &m_clock;
    KeyboardModel &m_model;
    OutputText *m_output = nullptr;
    SwitchKeys m_keys;
    Halving m_halving;
    bool m_pickCounting = false;
};
