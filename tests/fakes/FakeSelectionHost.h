#pragma once
#include "actions/SuggestionService.h"
#include "selection/SelectionPorts.h"

#include <QList>
#include <QStringList>

#include <functional>

// Records everything the selection engine asks of its ports (and what the key executor asks of
// the word prediction); the answers are fields the test sets.
class FakeSelectionHost : public SelectionPresenter,
                          public SteppingTimers,
                          public SelectionFeedback,
                          public SelectionActions,
                          public SuggestionService
{
public:
    bool ready = true;
    bool menuOpen = false;
    bool mouse = true;
    QPoint pointer;
    PickedWindow pickResult;

    QStringList log;
    QStringList commands;
    QList<int> chosenKeys;
    QStringList sounds;
    QList<SoundPlayer::Purpose> soundPurposes;
    bool idleDrawn = false;
    QStringList spoken;
    QStringList suggestionsOffered;
    bool suggestionTaken = false;
    QList<Progress> progress;
    QList<int> currentButtons;
    QList<QPoint> pickedAt;
    int repaints = 0;
    int suggestionRefreshes = 0;
    int timer1Period = 300;
    int timer2Period = 300;
    bool timersRunning = true;
    int timerRestarts = 0;
    FirstStep firstStep = FirstStep::Across;
    int tickWakes = 0;
    int checkedMode = 0; // index in selectorModes(), -1 none
    bool gazeMarker = false;
    QPoint gazeMarkerAt{-1000, -1000};
    // A keyboard window at (100, 200) whose picture starts 30 pixels below its top (the title
    // and menu) and is 1010 x 400 on the outside.
    QRect windowBounds{100, 200, 1010, 400};
    QPoint pictureOrigin{100, 230};
    quint64 targetWindow = 12345;

    // How likely each key is, for the modes that weigh keys (unset: all alike).
    std::function<double(int)> priorOfKey;
    // The language model's probability of a key for the gaze dwell; -1: a key it knows nothing about.
    std::function<double(int)> probabilityOfKey;
    // Which keys take text back or run commands (unset: not known).
    std::function<KeyUseShares::Kind(int)> kindOfKey;
    // What a chosen key does (the fixture hands it to a real key executor).
    std::function<void(int)> onKeyChosen;
    // Runs inside runCommand, as the program's own events do while a command shows a box.
    std::function<void()> duringCommand;

    // SelectionPresenter
    bool keyboardReady() const override { return ready; }
    bool menuOrDialogOpen() const override { return menuOpen; }
    void repaintKeyboard() override { ++repaints; }
    void showCurrentButton(int keyIndex) override { currentButtons.append(keyIndex); }
    void drawProgress(const Progress &p) override { progress.append(p); }
    bool idleBarDrawn() const override { return idleDrawn; }
    void setIdleBarDrawn(bool drawn) override { idleDrawn = drawn; }
    void uncheckModes() override { checkedMode = -1; }
    void checkMode(SelectorMode mode) override
    {
        for (size_t i = 0; i < selectorModes().size(); ++i)
            if (selectorModes()[i].mode == mode)
                checkedMode = int(i);
    }
    bool mouseSelection() const override { return mouse; }
    void setMouseSelection(bool on) override { mouse = on; }
    void showGazeMarker(bool visible) override { gazeMarker = visible; }
    void placeGazeMarker(QPoint topLeft) override { gazeMarkerAt = topLeft; }
    QRect keyboardWindowBounds() const override { return windowBounds; }
    QPoint keyboardPictureOrigin() const override { return pictureOrigin; }

    // SteppingTimers
    void stopSteppingTimers() override { timersRunning = false; }
    void setSteppingPeriods(int t1, int t2) override
    {
        timer1Period = t1;
        timer2Period = t2;
    }
    void startSteppingTimers(FirstStep first) override
    {
        timersRunning = true;
        ++timerRestarts;
        firstStep = first;
    }
    void wakeTick() override { ++tickWakes; }

    // SelectionFeedback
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

    // SelectionActions
    void keyChosen(int keyIndex) override
    {
        chosenKeys.append(keyIndex);
        if (onKeyChosen)
            onKeyChosen(keyIndex);
    }
    void runCommand(const QString &command) override
    {
        commands.append(command);
        if (duringCommand)
            duringCommand();
    }
    QPoint pointerPosition() const override { return pointer; }
    PickedWindow pickWindowAt(const QPoint &point) override
    {
        pickedAt.append(point);
        return pickResult;
    }
    void setTargetWindow(quint64 window) override { targetWindow = window; }
    QList<double> keyPriors(const QList<int> &keyIndexes) override
    {
        return priorOfKey ? [&] {
            QList<double> priors;
            for (int key : keyIndexes)
                priors << priorOfKey(key);
            return priors;
        }()
                          : QList<double>();
    }
    QList<double> keyProbabilities(const QList<int> &keyIndexes) override
    {
        QList<double> probabilities;
        if (probabilityOfKey)
            for (int key : keyIndexes)
                probabilities << probabilityOfKey(key);
        return probabilities;
    }
    QList<KeyUseShares::Kind> keyKinds(const QList<int> &keyIndexes) override
    {
        QList<KeyUseShares::Kind> kinds;
        if (kindOfKey)
            for (int key : keyIndexes)
                kinds << kindOfKey(key);
        return kinds;
    }

    // SuggestionService
    bool PickSuggestion(const QString &text) override
    {
        suggestionsOffered.append(text);
        return suggestionTaken;
    }
    bool pickSuggestionAt(int) override { return false; }
    bool autoSpaceBeforeCaret() override { return false; }
    void markAutoSpaceAtCaret() override {}
    void AddWordsToVocabulary(bool) override {}
    void RefreshSuggestions() override { ++suggestionRefreshes; }
};
