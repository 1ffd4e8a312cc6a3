#pragma once
#include "selection/DeadlineScheduler.h"
#include "selection/KeyPressFilter.h"
#include "selection/SelectionEngine.h"
#include "selection/SelectionPorts.h"

#include <QHash>
#include <QSet>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class CurrentButtonWindow;
class KeyExecutor;
class KeyboardWindow;
class MainMenu;
class QKeyEvent;
class QMenuBar;
class Sender;
class SpeechService;
class SettingsStore;
struct KeyboardModel;
struct PlatformServices;

// Binds the selection engine to the program: owns the engine and the one timer that wakes it at
// its scheduler's next deadline, routes key, hook and pointer input into it, and answers what the engine asks of the
// windows, the speakers and the key executor.
class SelectionController : public QObject,
                            private SelectionPresenter,
                            private SelectionFeedback,
                            private SelectionActions
{
public:
    struct Parts {
        KeyboardWindow &keyboardWindow;
        MainMenu &menu;
        CurrentButtonWindow &currentButtonWindow;
        KeyboardModel &model;
        SettingsStore &settings;
        const Clock &clock;
        const PlatformServices &platform;
        KeyExecutor &executor;
        Sender &sender;
        SpeechService &speech;
        // Runs a command of the key command language (the extended action).
        std::function<void(const QString &)> runCommand;
        // Keeps the window of the last target pick (0: none).
        std::function<void(quint64)> setTargetWindow;
        // How likely each of these keys is chosen next (empty: nothing known); with unknownMarked
        // keys the model knows nothing about (commands, words) get -1 instead of a small share.
        std::function<QList<double>(const QList<int> &keyIndexes, bool unknownMarked)> keyProbabilities;
        // Which of these keys take text back or run other commands (empty: not known).
        std::function<QList<KeyUseShares::Kind>(const QList<int> &keyIndexes)> keyKinds;
    };

    explicit SelectionController(Parts parts);

    SelectionEngine &engine() { return m_engine; }

    // A key event of one of the windows that drive the engine.
    void keyEvent(QKeyEvent *event, bool pressed);
    // Further windows whose keys drive the engine (the output window does not).
    void forwardKeysOf(QWidget *window);
    // Called at every key, switch and pointer event the engine is given (the output window's
    // caret marker blinks again).
    std::function<void()> inputArrived;
    // The focus was given back to the keyboard window after a command or a target pick moved
    // it away. The window system may not report that at all (Qt sees no focus change when the
    // focus comes back quickly), and a switch tapped meanwhile had its release go elsewhere.
    void focusReturned();

    // Steps of applying the settings: timing, switch keys (and the hook's keys), the mode.
    void applySettings();
    void applySwitchKeys();
    void restoreSelectorMode();

    // F8: the global hook on or off. The state lives in memory only.
    void toggleGlobalHook();
    bool hookActive() const { return m_hookActive; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static int virtualKeyOf(QKeyEvent *event);
    void noteInput();
    // The menu bar passes the switch keys on and gives the focus back when its menu closes.
    void routeMenuBarKeys();
    bool isSwitchKeyEvent(QKeyEvent *event) const;
    bool installHook();
    // Keys that we believe held but the window system says are up had their release go to
    // another window: their press ends here.
    void forgetReleasedKeys(quint64 pressedBefore);
    void checkReleasesSoon();

    // SelectionPresenter
    bool keyboardReady() const override;
    bool menuOrDialogOpen() const override;
    void repaintKeyboard() override;
    void showCurrentButton(int keyIndex) override;
    void drawProgress(const Progress &progress) override;
    bool idleBarDrawn() const override;
    void setIdleBarDrawn(bool drawn) override;
    void uncheckModes() override;
    void checkMode(SelectorMode mode) override;
    bool mouseSelection() const override;
    void setMouseSelection(bool on) override;
    void showGazeMarker(bool visible) override;
    void placeGazeMarker(QPoint topLeft) override;
    QRect keyboardWindowBounds() const override;
    QPoint keyboardPictureOrigin() const override;
    // Sets the one timer to the scheduler's next deadline.
    void armDeadlineTimer();
    // SelectionFeedback
    void playSoundFile(SoundPlayer::Purpose purpose, const QString &path) override;
    void speakAsync(const QString &text, int volume, int rate) override;
    void writeLog(const QString &text) override;
    // SelectionActions
    void keyChosen(int keyIndex) override;
    void runCommand(const QString &command) override;
    QPoint pointerPosition() const override;
    PickedWindow pickWindowAt(const QPoint &screenPoint) override;
    void setTargetWindow(quint64 window) override;
    QList<double> keyPriors(const QList<int> &keyIndexes) override;
    QList<double> keyProbabilities(const QList<int> &keyIndexes) override;
    QList<KeyUseShares::Kind> keyKinds(const QList<int> &keyIndexes) override;
    QList<double> probabilitiesOfKeys(const QList<int> &keyIndexes, bool unknownMarked);

    Parts m_parts;
    DeadlineScheduler m_scheduler;
    SelectionEngine m_engine;
    KeyPressFilter m_windowKeys;
    struct HeldKey {
        quint32 nativeCode; // the window system's key code
        quint64 order;      // counts the presses: which began before the focus came back
    };
    QHash<int, HeldKey> m_heldNativeCodes; // by virtual key
    quint64 m_pressCount = 0;
    // Keys whose press ended when the focus came back: a release of theirs that still arrives
    // belongs to that press and is dropped.
    QSet<int> m_endedWithoutRelease;
    QTimer m_deadlineTimer;
    std::optional<qint64> m_armedDue;
    bool m_hookActive = false;
    QPointer<QMenuBar> m_menuBar;
    QString m_pickedTitle; // the title of the window the last target pick found
};
