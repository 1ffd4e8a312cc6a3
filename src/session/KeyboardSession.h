#pragma once
#include "HeadlessCommandHost.h"
#include "KeyboardRebuild.h"

#include "actions/InMemoryOutputText.h"
#include "actions/KeyExecutor.h"
#include "keyboard/KeyboardModel.h"
#include "prediction/WordPrediction.h"
#include "actions/SuggestionKeys.h"
#include "selection/DeadlineScheduler.h"
#include "selection/SelectionEngine.h"
#include "selection/SelectionPorts.h"

#include <QPoint>
#include <QStringList>

#include <functional>
#include <optional>

class Clock;
class SettingsStore;

// A keyboard without a display: the real keyboard model, selection engine, key executor, word
// prediction and command interpreter over an in-memory output text, with the engine's timers
// as deadlines on the given clock. Whoever drives it moves the clock to nextDue() and calls
// runDue(); nothing is painted, sounded or sent to other applications. The pointer and the
// tracked gaze are wherever setPointer() put them, in keyboard-picture pixels.
class KeyboardSession : private SelectionPresenter, private SelectionFeedback, private SelectionActions
{
public:
    // programFolder: where the user vocabulary is read and written.
    KeyboardSession(SettingsStore &settings, const Clock &clock, const QString &programFolder);
    ~KeyboardSession() override;
    KeyboardSession(const KeyboardSession &) = delete;
    KeyboardSession &operator=(const KeyboardSession &) = delete;

    // Rebuilds the keyboard from the settings (or from fileName instead of setting 6) and
    // restores the selector mode; the first rebuild starts the timers as a new program does.
    void rebuild(const QString &fileName = QString());

    // The earliest deadline of the engine's timers, on the clock's monotonic time.
    std::optional<qint64> nextDue() const { return m_scheduler.nextDue(); }
    void runDue() { m_scheduler.runDue(); }

    void setPointer(QPoint pointer) { m_pointer = pointer; }
    QPoint pointer() const { return m_pointer; }

    SettingsStore &settings() { return m_settings; }
    KeyboardModel &model() { return m_model; }
    SelectionEngine &engine() { return m_engine; }
    DeadlineScheduler &scheduler() { return m_scheduler; }
    KeyExecutor &executor() { return m_executor; }
    // The keys that show and take a suggested word.
    QList<SuggestionKeys::Key> suggestionKeys() const;
    InMemoryOutputText &output() { return m_output; }
    WordPrediction &prediction() { return m_prediction; }
    // The key shown in the current-button window (-1: none).
    int currentButton() const { return m_currentButton; }
    // Whether pointer selection on the keyboard picture is on (the menu's mark).
    bool pointerSelection() const { return m_mouseSelection; }

    // Called after the executor carried out a chosen key.
    std::function<void(int keyIndex)> keyCarriedOut;
    // Log lines of the engine, the rebuild and the commands (none kept when empty).
    std::function<void(const QString &)> log;

private:
    // SelectionPresenter: nothing to paint.
    bool keyboardReady() const override { return m_model.KeyboardReady; }
    bool menuOrDialogOpen() const override { return false; }
    void repaintKeyboard() override {}
    void showCurrentButton(int keyIndex) override { m_currentButton = keyIndex; }
    void drawProgress(const Progress &) override {}
    bool idleBarDrawn() const override { return m_idleBarDrawn; }
    void setIdleBarDrawn(bool drawn) override { m_idleBarDrawn = drawn; }
    void uncheckModes() override {}
    void checkMode(SelectorMode) override {}
    bool mouseSelection() const override { return m_mouseSelection; }
    void setMouseSelection(bool on) override { m_mouseSelection = on; }
    void showGazeMarker(bool) override {}
    void placeGazeMarker(QPoint) override {}
    // The keyboard window is its picture, at the screen's origin.
    QRect keyboardWindowBounds() const override;
    QPoint keyboardPictureOrigin() const override { return {0, 0}; }
    // SelectionFeedback: silent; the log goes to the log callback.
    void playSoundFile(SoundPlayer::Purpose, const QString &) override {}
    void speakAsync(const QString &, int, int) override {}
    void writeLog(const QString &text) override;
    // SelectionActions
    void keyChosen(int keyIndex) override;
    void runCommand(const QString &command) override;
    QPoint pointerPosition() const override { return m_pointer; }
    PickedWindow pickWindowAt(const QPoint &) override { return {}; }
    void setTargetWindow(quint64) override {}
    QList<double> keyPriors(const QList<int> &keyIndexes) override;
    QList<double> keyProbabilities(const QList<int> &keyIndexes) override;
    QList<KeyUseShares::Kind> keyKinds(const QList<int> &keyIndexes) override;
    QStringList typedTexts(const QList<int> &keyIndexes);

    SettingsStore &m_settings;
    KeyboardModel m_model;
    InMemoryOutputText m_output;
    WordPrediction m_prediction;
    DeadlineScheduler m_scheduler;
    SelectionEngine m_engine;
    KeyExecutor m_executor;
    HeadlessCommandHost m_commandHost;
    KeyboardRebuild m_rebuild;
    QPoint m_pointer;
    int m_currentButton = -1;
    bool m_idleBarDrawn = false;
    bool m_mouseSelection = false;
    bool m_started = false;
};
