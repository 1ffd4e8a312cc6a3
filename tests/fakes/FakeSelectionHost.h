#pragma once
#include "selection/SelectionHost.h"

#include <QList>
#include <QStringList>

#include <functional>

// Records everything the selection engine asks of its host; the answers are fields the test sets.
class FakeSelectionHost : public SelectionHost
{
public:
    bool ready = true;
    bool mouse = true;
    // Geometry of a plain grid: buttons of cellWidth x cellHeight with no gaps, pixel 0 outside.
    int cellWidth = 100;
    int cellHeight = 50;
    QPoint pointer;
    PickedWindow pickResult;

    QStringList log;
    QStringList commands;
    QStringList sounds;
    QList<SoundPlayer::Purpose> soundPurposes;
    bool pendingQuickPick = false;
    bool idleDrawn = false;
    QStringList spoken;
    QStringList suggestionsOffered;
    bool suggestionTaken = false;
    QList<Progress> progress;
    QList<int> currentButtons;
    QList<QPoint> pickedAt;
    int repaints = 0;
    int nudges = 0;
    int suggestionRefreshes = 0;
    int timer1Period = 300;
    int timer2Period = 300;
    bool timersRunning = true;
    int timerRestarts = 0;
    int checkedMode = 0;
    bool gazeMarker = false;
    quint64 targetWindow = 12345;

    bool keyboardReady() const override { return ready; }
    void repaintKeyboard() override { ++repaints; }
    void showCurrentButton(int keyIndex) override { currentButtons.append(keyIndex); }
    void drawProgress(const Progress &p) override { progress.append(p); }
    // Runs inside runCommand, as the program's own events do while a command shows a box.
    std::function<void()> duringCommand;
    void runCommand(const QString &command) override
    {
        commands.append(command);
        if (duringCommand)
            duringCommand();
    }
    void postOutputNudge() override { ++nudges; }
    bool pickSuggestion(const QString &text) override
    {
        suggestionsOffered.append(text);
        return suggestionTaken;
    }
    void refreshSuggestions() override { ++suggestionRefreshes; }
    void playSoundFile(SoundPlayer::Purpose purpose, const QString &path) override
    {
        sounds.append(path);
        soundPurposes.append(purpose);
    }
    void speakAsync(const QString &text, int volume, int rate) override
    {
        spoken.append(QStringLiteral("%1|%2|%3").arg(text).arg(volume).arg(rate));
    }
    void writeLog(const QString &text) override { log.append(text); }
    bool quickPickPending() const override { return pendingQuickPick; }
    void setQuickPickPending(bool pending) override { pendingQuickPick = pending; }
    bool idleBarDrawn() const override { return idleDrawn; }
    void setIdleBarDrawn(bool drawn) override { idleDrawn = drawn; }
    void stopSteppingTimers() override { timersRunning = false; }
    void setSteppingPeriods(int t1, int t2) override
    {
        timer1Period = t1;
        timer2Period = t2;
    }
    void startSteppingTimers() override
    {
        timersRunning = true;
        ++timerRestarts;
    }
    void uncheckModeActions() override { checkedMode = -1; }
    void checkModeAction(int index) override { checkedMode = index; }
    bool mouseSelection() const override { return mouse; }
    void setMouseSelection(bool on) override { mouse = on; }
    void showGazeMarker(bool visible) override { gazeMarker = visible; }
    int hitColumn(int x) const override { return x <= 0 ? -1 : x / cellWidth; }
    int hitRow(int y) const override { return y <= 0 ? -1 : y / cellHeight; }
    QPoint pointerPosition() const override { return pointer; }
    PickedWindow WindowAtPoint(const QPoint &point) override
    {
        pickedAt.append(point);
        return pickResult;
    }
    void setTargetWindow(quint64 window) override { targetWindow = window; }
};
