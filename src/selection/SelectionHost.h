#pragma once
#include "platform/SoundPlayer.h"

#include <QPoint>
#include <QString>
#include <QtGlobal>

// What the selection engine needs from the window that hosts it. The engine decides; the host
// paints, shows, plays, speaks and talks to the other windows. One implementation lives in the
// keyboard window, one recording fake in the tests.
class SelectionHost
{
public:
    virtual ~SelectionHost() = default;

    // Which bar the progress indicator shows. The appearance and the label type follow from the
    // phase: select → select look, label type of setting 137; reject → reject look, minus that
    // label type; idle → select look, no label.
    enum class ProgressPhase { Select, Reject, Idle };
    struct Progress {
        ProgressPhase phase = ProgressPhase::Idle;
        qint64 total = 0; // ms of the phase
        qint64 value = 0; // ms left until the phase's threshold
    };

    // The window under a screen point after the pick's click, with the keyboard window back in
    // front; found is false when there was no window or the refocus failed.
    struct PickedWindow {
        bool found = false;
        quint64 window = 0; // the root owner
        QString title;
        QString className;
    };

    virtual bool keyboardReady() const = 0;
    virtual void repaintKeyboard() = 0; // unforced, throttled by the renderer
    virtual void showCurrentButton(int keyIndex) = 0; // -1 clears the current-button window
    virtual void drawProgress(const Progress &progress) = 0;
    virtual void runCommand(const QString &command) = 0;
    // Posts "0" and then a backspace to the output memo, so that its key handlers see the
    // inserted text as typed; afterwards the text is as right after the insertion.
    virtual void postOutputNudge() = 0;
    virtual bool pickSuggestion(const QString &text) = 0;
    virtual void refreshSuggestions() = 0;
    // Asynchronous; the file exists. A new cue of the same purpose replaces a playing one.
    virtual void playSoundFile(SoundPlayer::Purpose purpose, const QString &path) = 0;
    virtual void speakAsync(const QString &text, int volume, int rate) = 0;
    virtual void writeLog(const QString &text) = 0;

    // Set by the command SUGGESTIONCLICK; the next key carried out consumes it.
    virtual bool quickPickPending() const = 0;
    virtual void setQuickPickPending(bool pending) = 0;
    // The idle bar has been drawn (kept by the bar's container, whose resize clears it too);
    // key and mouse events clear it so that the next idle tick draws it again.
    virtual bool idleBarDrawn() const = 0;
    virtual void setIdleBarDrawn(bool drawn) = 0;

    // The stepping timers Timer1 (horizontal) and Timer2 (vertical). Changing a period restarts
    // that timer's countdown.
    virtual void stopSteppingTimers() = 0;
    virtual void setSteppingPeriods(int timer1Ms, int timer2Ms) = 0;
    virtual void startSteppingTimers() = 0; // Timer1 first, then Timer2

    // Menu state: the ten mode actions (index in the mode table), acMouse, the gaze marker.
    virtual void uncheckModeActions() = 0;
    virtual void checkModeAction(int index) = 0;
    virtual bool mouseSelection() const = 0; // acMouse checked
    virtual void setMouseSelection(bool on) = 0;
    virtual void showGazeMarker(bool visible) = 0;

    // Geometry of the keyboard picture (column or row under a pixel, -1 for none).
    virtual int hitColumn(int x) const = 0;
    virtual int hitRow(int y) const = 0;

    // Target pick.
    virtual QPoint pointerPosition() const = 0;
    virtual PickedWindow WindowAtPoint(const QPoint &screenPoint) = 0; // clicks, then refocuses
    virtual void setTargetWindow(quint64 window) = 0; // 0: none
};
