#include "SelectionController.h"

#include "KeyboardWindow.h"
#include "MainMenu.h"

#include "actions/KeyExecutor.h"
#include "actions/Sender.h"
#include "actions/SpeechService.h"
#include "core/Clock.h"
#include "core/ColorText.h"
#include "core/Log.h"
#include "keyboard/CurrentButtonWindow.h"
#include "keyboard/KeyboardView.h"
#include "keyboard/KeyboardModel.h"
#include "platform/GlobalKeyHook.h"
#include "platform/KeyCodeTable.h"
#include "platform/PlatformServices.h"
#include "platform/SoundPlayer.h"
#include "selection/GazeMarker.h"
#include "selection/modes/SelectionMode.h"
#include "selection/ProgressBar.h"
#include "settings/SettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <limits>

SelectionController::SelectionController(Parts parts)
    : QObject(&parts.keyboardWindow)
    , m_parts(std::move(parts))
    , m_scheduler(m_parts.clock)
    , m_engine({*this, m_scheduler, *this, *this}, m_parts.settings, m_parts.clock, m_parts.model)
{
    KeyboardWindow &window = m_parts.keyboardWindow;
    // While scanning, the offered row, column or half is painted as a group.
    window.presentationRule = [this](int col, int row, KeyState stored) {
        return m_engine.presentedState(col, row, stored);
    };
    window.overlayRule = [this](int col, int row) { return m_engine.overlay(col, row); };
    connect(&window, &KeyboardWindow::keyPressed, this, [this](QKeyEvent *event) { keyEvent(event, true); });
    connect(&window, &KeyboardWindow::keyReleased, this, [this](QKeyEvent *event) { keyEvent(event, false); });
    connect(&window, &KeyboardWindow::pointerPressed, this, [this](int x, int y) {
        noteInput();
        m_engine.pointerDown(x, y);
    });
    connect(&window, &KeyboardWindow::pointerMoved, this, [this](int x, int y) {
        noteInput();
        m_engine.pointerMove(x, y);
    });
    connect(&window, &KeyboardWindow::pointerReleased, this, [this](int x, int y) {
        noteInput();
        m_engine.pointerUp(x, y);
    });
    // No key stays highlighted as hovered when the pointer leaves, or when mouse selection ends.
    connect(&window, &KeyboardWindow::pointerLeft, this, [this] { m_engine.clearHoverHighlight(); });
    connect(m_parts.menu.mouseAction(), &QAction::toggled, this, [this](bool on) {
        if (!on)
            m_engine.clearHoverHighlight();
    });

    // Until the settings are applied the stepping timers run at 300 ms. Every deadline runs only
    // while it has work: the stepping in the modes that step, the tick while the engine asks.
    m_deadlineTimer.setSingleShot(true);
    m_deadlineTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_deadlineTimer, &QTimer::timeout, this, [this] {
        m_armedDue.reset();
        m_scheduler.runDue();
        armDeadlineTimer();
    });
    m_scheduler.setWork({[this] { m_engine.stepAcross(); }, [this] { m_engine.stepDown(); },
                         [this] { m_engine.onEngineTick(); }, [this] { return m_engine.stepsWithTimers(); },
                         [this] { return m_engine.needsTicks(); }});
    m_scheduler.setDeadlinesChanged([this] { armDeadlineTimer(); });
    m_scheduler.start();

    MainMenu &menu = m_parts.menu;
    connect(&menu, &MainMenu::modeChosen, this, [this](SelectorMode mode) { m_engine.activateMode(mode); });
    connect(&menu, &MainMenu::targetPickRequested, this, [this] { m_engine.startTargetPick(); });
    connect(&menu, &MainMenu::globalHookToggled, this, &SelectionController::toggleGlobalHook);
    routeMenuBarKeys();

    // A key's command may move the focus to another application while the switch is down;
    // its release then goes there. When the focus comes back the window system's own state
    // of the keys tells which presses have ended.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (window)
            checkReleasesSoon();
    });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            checkReleasesSoon();
    });
}

void SelectionController::forwardKeysOf(QWidget *window)
{
    window->installEventFilter(this);
}

void SelectionController::routeMenuBarKeys()
{
    QMenuBar *bar = m_parts.keyboardWindow.menuBar();
    m_menuBar = bar;
    bar->installEventFilter(this);
    // A menu closed with Escape leaves the bar holding the focus in its keyboard mode, where
    // it would open the menu again at the next switch press: the keyboard takes the focus back
    // once no menu is open any more (checked after the menu bar has finished its own steps).
    for (QMenu *menu : bar->findChildren<QMenu *>())
        connect(menu, &QMenu::aboutToHide, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (QApplication::activePopupWidget() == nullptr && m_menuBar && m_menuBar->hasFocus())
                    m_parts.keyboardWindow.setFocus(Qt::PopupFocusReason);
            });
        });
}

bool SelectionController::isSwitchKeyEvent(QKeyEvent *event) const
{
    const int vk = virtualKeyOf(event);
    const SwitchKeys &keys = m_engine.switchKeys();
    // The arrows only drive the engine where the mode steers with them alone; elsewhere they
    // walk the menu.
    return keys.isSelectKey(vk) || (m_engine.activeMode().steersWithDirectionKeys() && keys.IsArrowKey(vk));
}

bool SelectionController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // The menu bar keeps its own keys; the switch keys always belong to the engine.
        if (watched == m_menuBar && !isSwitchKeyEvent(static_cast<QKeyEvent *>(event)))
            return QObject::eventFilter(watched, event);
        keyEvent(static_cast<QKeyEvent *>(event), event->type() == QEvent::KeyPress);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

int SelectionController::virtualKeyOf(QKeyEvent *event)
{
    int vk = 0;
    if (event->nativeVirtualKey() != 0)
        vk = KeyCodeTable::virtualKeyForKeysym(event->nativeVirtualKey());
    if (vk == 0)
        vk = KeyCodeTable::virtualKeyForQtKey(event->key());
    return vk;
}

void SelectionController::noteInput()
{
    if (inputArrived)
        inputArrived();
}

void SelectionController::keyEvent(QKeyEvent *event, bool pressed)
{
    noteInput();
    const int vk = virtualKeyOf(event);
    if (vk <= 0 || event->isAutoRepeat())
        return;
    if (pressed) {
        m_endedWithoutRelease.remove(vk);
        if (m_windowKeys.keyDown(vk)) {
            m_heldNativeCodes.insert(vk, {event->nativeScanCode(), ++m_pressCount});
            m_engine.keyDown(vk);
        }
    } else if (m_endedWithoutRelease.remove(vk)) {
        return;
    } else if (m_windowKeys.keyUp(vk, m_parts.platform.hook.isKeyDown(event->nativeScanCode()))) {
        m_heldNativeCodes.remove(vk);
        m_engine.keyUp(vk);
    }
}

void SelectionController::focusReturned()
{
    checkReleasesSoon();
}

void SelectionController::checkReleasesSoon()
{
    // Not at once: the engine is not re-entered from inside the key whose command moved the
    // focus, and a release already on its way to this window is handled as a release first.
    // Far shorter than any switch user's next press.
    constexpr int kReleaseGraceMs = 100;
    // Only presses begun before the focus came back can have had their release go elsewhere.
    const quint64 pressedBefore = m_pressCount + 1;
    QTimer::singleShot(kReleaseGraceMs, this, [this, pressedBefore] { forgetReleasedKeys(pressedBefore); });
}

void SelectionController::forgetReleasedKeys(quint64 pressedBefore)
{
    bool ended = false;
    for (auto it = m_heldNativeCodes.begin(); it != m_heldNativeCodes.end();) {
        if (it.value().order >= pressedBefore
            || (m_windowKeys.isDown(it.key()) && m_parts.platform.hook.isKeyDown(it.value().nativeCode))) {
            ++it;
            continue;
        }
        m_windowKeys.keyUp(it.key(), false);
        m_endedWithoutRelease.insert(it.key());
        it = m_heldNativeCodes.erase(it);
        ended = true;
    }
    // Ended without its release: nothing is carried out, and no extended action follows.
    if (ended)
        m_engine.pressLost();
}

void SelectionController::applySettings()
{
    m_engine.applySettings();
}

void SelectionController::applySwitchKeys()
{
    m_engine.applySwitchKeys();
    // The hook takes the keys of the settings now in force.
    if (m_hookActive && m_parts.platform.hook.isInstalled())
        installHook();
}

void SelectionController::restoreSelectorMode()
{
    m_engine.restoreMode();
}

bool SelectionController::installHook()
{
    SettingsStore &store = m_parts.settings;
    const QList<int> keys =
        SwitchKeys::hookedKeys(store.GetParamStr(Setting::FieldSeparator), store.GetParamStr(Setting::SelectionKeys),
                               store.GetParamStr(Setting::DirectionKeys));
    QStringList refused;
    const bool installed = m_parts.platform.hook.install(
        keys,
        [this](int vk, bool released) {
            noteInput();
            if (released)
                m_engine.keyUp(vk);
            else
                m_engine.keyDown(vk);
        },
        &refused);
    for (const QString &grab : refused)
        WriteLog(QStringLiteral("Global hook: the window system refused ") + grab);
    return installed;
}

void SelectionController::toggleGlobalHook()
{
    // Setting 37 is the speech volume and is left alone.
    QAction *action = m_parts.menu.globalHookAction();
    if (!m_hookActive) {
        m_hookActive = true;
        action->setChecked(true);
        if (!installHook()) {
            auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Clavimo"), QStringLiteral("ERROR"),
                                        QMessageBox::Ok, &m_parts.keyboardWindow);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->show();
        }
    } else {
        m_hookActive = false;
        action->setChecked(false);
        m_parts.platform.hook.uninstall();
    }
}

// ---- SelectionPresenter ------------------------------------------------------------------------

bool SelectionController::keyboardReady() const
{
    return m_parts.model.KeyboardReady;
}

bool SelectionController::menuOrDialogOpen() const
{
    return QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr;
}

void SelectionController::repaintKeyboard()
{
    m_parts.keyboardWindow.RepaintKeyboard(false);
}

void SelectionController::showCurrentButton(int keyIndex)
{
    m_parts.currentButtonWindow.ShowCurrentButton(keyIndex);
}

void SelectionController::drawProgress(const Progress &progress)
{
    // The select look serves the select phase and the idle bar, the reject look the reject
    // phase; the label type is negated for rejection.
    SettingsStore &store = m_parts.settings;
    const bool reject = progress.phase == ProgressPhase::Reject;
    const int offset = reject ? Setting::ProgressPhaseStride : 0;
    const int labelType = progress.phase == ProgressPhase::Idle ? 0
        : reject                                                ? -store.GetParamInt(Setting::ProgressLabelType)
                                                                : store.GetParamInt(Setting::ProgressLabelType);
    auto colour = [&store](int line) {
        const QColor value = ColorText::fromText(store.GetParamStr(line));
        return value.isValid() ? value : QColor(Qt::black);
    };
    const auto clampMs = [](qint64 ms) { return int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())); };
    m_parts.keyboardWindow.progressBar()->DrawProgress(
        clampMs(progress.total), clampMs(progress.value), store.GetParamInt(Setting::SelectBarDirection + offset),
        labelType, colour(Setting::SelectBarFillColor + offset), colour(Setting::SelectBarTrackColor + offset),
        colour(Setting::SelectBarLabelColor + offset), store.GetParamStr(Setting::SelectBarFont + offset),
        store.GetParamInt(Setting::SelectBarFontSize + offset));
}

bool SelectionController::idleBarDrawn() const
{
    return m_parts.keyboardWindow.progressBar()->idleBarDrawn;
}

void SelectionController::setIdleBarDrawn(bool drawn)
{
    m_parts.keyboardWindow.progressBar()->idleBarDrawn = drawn;
}

void SelectionController::uncheckModes()
{
    for (const SelectorModeEntry &entry : selectorModes())
        if (QAction *action = m_parts.menu.modeAction(entry.mode))
            action->setChecked(false);
}

void SelectionController::checkMode(SelectorMode mode)
{
    if (QAction *action = m_parts.menu.modeAction(mode))
        action->setChecked(true);
}

bool SelectionController::mouseSelection() const
{
    return m_parts.menu.mouseAction()->isChecked();
}

void SelectionController::setMouseSelection(bool on)
{
    m_parts.menu.mouseAction()->setChecked(on);
}

void SelectionController::showGazeMarker(bool visible)
{
    GazeMarker *marker = m_parts.keyboardWindow.gazeMarker();
    marker->setVisible(visible);
    if (visible)
        marker->raise();
}

void SelectionController::placeGazeMarker(QPoint topLeft)
{
    m_parts.keyboardWindow.gazeMarker()->move(topLeft);
}

QRect SelectionController::keyboardWindowBounds() const
{
    return m_parts.keyboardWindow.frameGeometry();
}

QPoint SelectionController::keyboardPictureOrigin() const
{
    return m_parts.keyboardWindow.keyboardView()->mapToGlobal(QPoint(0, 0));
}

// ---- Deadlines --------------------------------------------------------------------------------

void SelectionController::armDeadlineTimer()
{
    const std::optional<qint64> due = m_scheduler.nextDue();
    if (due == m_armedDue && (m_deadlineTimer.isActive() || !due))
        return;
    m_armedDue = due;
    if (!due) {
        m_deadlineTimer.stop();
        return;
    }
    const qint64 wait = *due - m_parts.clock.monotonicMs();
    m_deadlineTimer.start(int(std::clamp<qint64>(wait, 0, std::numeric_limits<int>::max())));
}

// ---- SelectionFeedback -------------------------------------------------------------------------

void SelectionController::playSoundFile(SoundPlayer::Purpose purpose, const QString &path)
{
    m_parts.platform.sound.play(purpose, path);
}

void SelectionController::speakAsync(const QString &text, int volume, int rate)
{
    m_parts.speech.SpeakAsync(text, volume, rate);
}

void SelectionController::writeLog(const QString &text)
{
    WriteLog(text);
}

// ---- SelectionActions --------------------------------------------------------------------------

void SelectionController::keyChosen(int keyIndex)
{
    m_parts.executor.SelectKey(keyIndex);
}

void SelectionController::runCommand(const QString &command)
{
    m_parts.runCommand(command);
}

QPoint SelectionController::pointerPosition() const
{
    return QCursor::pos();
}

SelectionActions::PickedWindow SelectionController::pickWindowAt(const QPoint &screenPoint)
{
    PickedWindow picked;
    picked.window = m_parts.sender.WindowAtPoint(screenPoint, &picked.title, &picked.className);
    picked.found = picked.window != 0;
    m_pickedTitle = picked.title;
    return picked;
}

QList<double> SelectionController::keyPriors(const QList<int> &keyIndexes)
{
    return probabilitiesOfKeys(keyIndexes, false);
}

QList<double> SelectionController::keyProbabilities(const QList<int> &keyIndexes)
{
    return probabilitiesOfKeys(keyIndexes, true);
}

QList<KeyUseShares::Kind> SelectionController::keyKinds(const QList<int> &keyIndexes)
{
    return m_parts.keyKinds ? m_parts.keyKinds(keyIndexes) : QList<KeyUseShares::Kind>();
}

QList<double> SelectionController::probabilitiesOfKeys(const QList<int> &keyIndexes, bool unknownMarked)
{
    if (!m_parts.keyProbabilities)
        return {};
    return m_parts.keyProbabilities(keyIndexes, unknownMarked);
}

void SelectionController::setTargetWindow(quint64 window)
{
    m_parts.setTargetWindow(window);
    // The log alone never told the user which window the pick took.
    if (window == 0)
        m_parts.keyboardWindow.showCaptionNotice(QStringLiteral("?"));
    else
        m_parts.keyboardWindow.showCaptionNotice(m_pickedTitle.isEmpty() ? QString::number(window) : m_pickedTitle);
}
