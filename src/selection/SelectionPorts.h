#pragma once
#include "KeyUseShares.h"
#include "SelectorMode.h"

#include "platform/SoundPlayer.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>

// What the selection engine asks of the rest of the program, by role. The engine decides; these
// paint, time, sound and carry out. The program's controllers implement them; the tests record.

// What the user sees: the keyboard, the current button, the progress bar, the menu's marks.
class SelectionPresenter
{
public:
    virtual ~SelectionPresenter() = default;

    // Which bar the progress indicator shows. The appearance and the label type follow from the
    // phase: select → select look and label type; reject → reject look, the label type negated;
    // idle → select look, no label.
    enum class ProgressPhase { Select, Reject, Idle };
    struct Progress {
        ProgressPhase phase = ProgressPhase::Idle;
        qint64 total = 0; // ms of the phase
        qint64 value = 0; // ms left until the phase's threshold
    };

    virtual bool keyboardReady() const = 0;
    // A menu or dialog of the program's is open: the user is busy there, no dwell runs.
    virtual bool menuOrDialogOpen() const = 0;
    virtual void repaintKeyboard() = 0;               // unforced, throttled by the renderer
    virtual void showCurrentButton(int keyIndex) = 0; // -1 clears the current-button window
    virtual void drawProgress(const Progress &progress) = 0;
    // The idle bar has been drawn (kept by the bar, whose resize clears it too); key and mouse
    // events clear it so that the next idle tick draws it again.
    virtual bool idleBarDrawn() const = 0;
    virtual void setIdleBarDrawn(bool drawn) = 0;

    // The menu's marks: no mode checked, then the active one; mouse selection.
    virtual void uncheckModes() = 0;
    virtual void checkMode(SelectorMode mode) = 0;
    virtual bool mouseSelection() const = 0;
    virtual void setMouseSelection(bool on) = 0;

    // The gaze marker over the keyboard picture: shown or hidden, and its top-left corner in
    // picture pixels.
    virtual void showGazeMarker(bool visible) = 0;
    virtual void placeGazeMarker(QPoint topLeft) = 0;
    // Where the keyboard window lies on the screen (its outer bounds) and the screen position of
    // the keyboard picture's pixel (0, 0): the gaze mouse turns the pointer into picture pixels.
    virtual QRect keyboardWindowBounds() const = 0;
    virtual QPoint keyboardPictureOrigin() const = 0;
};

// The two stepping timers: across (columns) and down (rows). Changing a period restarts that
// timer's countdown.
class SteppingTimers
{
public:
    // Which timer falls due first when both are started together.
    enum class FirstStep { Across, Down };

    virtual ~SteppingTimers() = default;
    virtual void stopSteppingTimers() = 0;
    virtual void setSteppingPeriods(int acrossMs, int downMs) = 0;
    virtual void startSteppingTimers(FirstStep first) = 0;
    // The engine has work for its tick (a press, a pick, a dwell, a bar to draw): run the
    // tick until the engine reports that it needs no more.
    virtual void wakeTick() = 0;
};

// What the user hears and what the log records.
class SelectionFeedback
{
public:
    virtual ~SelectionFeedback() = default;
    // Asynchronous; the file exists. A new cue of the same purpose replaces a playing one.
    virtual void playSoundFile(SoundPlayer::Purpose purpose, const QString &path) = 0;
    virtual void speakAsync(const QString &text, int volume, int rate) = 0;
    virtual void writeLog(const QString &text) = 0;
};

// What a selection does: carry out a chosen key, run the extended action, pick the target.
class SelectionActions
{
public:
    virtual ~SelectionActions() = default;

    // The window under a screen point after the pick's click, with the keyboard window back in
    // front; found is false when there was no window or the refocus failed.
    struct PickedWindow {
        bool found = false;
        quint64 window = 0; // the top-level client window
        QString title;
        QString className;
    };

    virtual void keyChosen(int keyIndex) = 0;
    virtual void runCommand(const QString &command) = 0;
    virtual QPoint pointerPosition() const = 0;
    virtual PickedWindow pickWindowAt(const QPoint &screenPoint) = 0; // clicks, then refocuses
    virtual void setTargetWindow(quint64 window) = 0;                 // 0: none
    // How likely each key is to be the user's next choice, given the text so far (any scale);
    // empty when nothing is known, and every key is then as likely as any other.
    virtual QList<double> keyPriors(const QList<int> &keyIndexes)
    {
        Q_UNUSED(keyIndexes)
        return {};
    }
    // The language model's probability of each key being typed next, given the text so far;
    // -1 for a key it knows nothing about (a command, a key that types a word); empty when no
    // model is there.
    virtual QList<double> keyProbabilities(const QList<int> &keyIndexes)
    {
        Q_UNUSED(keyIndexes)
        return {};
    }
    // Which keys take text back and which run other commands, whose chances the model cannot
    // know; empty when not known.
    virtual QList<KeyUseShares::Kind> keyKinds(const QList<int> &keyIndexes)
    {
        Q_UNUSED(keyIndexes)
        return {};
    }
};
