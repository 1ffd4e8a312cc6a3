// The keyboard window's side of the selection engine: it hosts the engine, owns its timers,
// and routes key, hook and mouse input into it.
#include "TfmKeyboard.h"

#include "actions/TfmMemo.h"
#include "app/log/Log.h"
#include "keyboard/KeyColor.h"
#include "keyboard/TfmMainIcon.h"
#include "platform/Clock.h"
#include "platform/GlobalKeyHook.h"
#include "platform/SoundPlayer.h"
#include "platform/TargetPicker.h"
#include "platform/KeyCodeTable.h"
#include "prediction/TfmSuggestion.h"
#include "selection/KeyPressFilter.h"
#include "selection/SelectionEngine.h"
#include "selection/TProgressPanel.h"
#include "selection/TfmBar.h"
#include "settings/SettingsStore.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {
// The virtual key of a Qt key, for platforms that report no native keysym; 0 when none.
int virtualKeyForQtKey(int qtKey)
{
    // Qt's keys of letters, digits and space are their ASCII codes, like the virtual keys.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        || qtKey == Qt::Key_Space)
        return qtKey;
    // Both numberings run without gaps from F1 to F24, so an offset is enough: F5 gives 112 + 4 =
    // 116 and F24 gives 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    // Qt's codes for these keys lie far above the virtual key range, so each needs its own entry;
    // both Enter keys share 13.
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // keyEvent drops a key with code 0, so a key without an entry here never reaches the engine by
    // this path.
    default: return 0;
    }
}
} // namespace

// Window keys enter through keyEvent and global ones through the callback in installHook; both go
// to FormKeyDown and FormKeyUp of the keyboard, which hand them to the engine. The engine answers
// through the SelectionHost overrides, which act on the keyboard and its windows.
// TfmKeyboard::selection() creates the object at first use, and as a child of the keyboard it is
// deleted with it.
class SelectionGlue : public QObject, public SelectionHost
{
public:
    explicit SelectionGlue(TfmKeyboard &keyboard);

    SelectionEngine engine;
    // Filters the keys of our own windows only; keys reported by the hook go past it.
    KeyPressFilter windowKeys;
    // Created with the object, not when the hook is switched on, because keyEvent asks it for the
    // state of a key at a release even while nothing is installed.
    std::unique_ptr<GlobalKeyHook> hook;

    // A key event of one of the windows that drive the engine.
    void keyEvent(QKeyEvent *event, bool pressed);
    bool installHook();

    // SelectionHost
    bool keyboardReady() const override { return k.KeyboardReady; }
    void repaintKeyboard() override { k.RepaintKeyboard(false); }
    void showCurrentButton(int keyIndex) override
    {
        // Call point of the current-button window (it shows the key large).
        Q_UNUSED(keyIndex)
    }
    void drawProgress(const Progress &progress) override;
    void runCommand(const QString &command) override { k.RunCommand(command); }
    void postOutputNudge() override;
    bool pickSuggestion(const QString &text) override
    {
        // Call point of word prediction (PickSuggestion); nothing is taken until it exists.
        Q_UNUSED(text)
        return false;
    }
    void refreshSuggestions() override
    {
        // Call point of word prediction (RefreshSuggestions without a prefix).
    }
    void playSoundFile(SoundPlayer::Purpose purpose, const QString &path) override
    {
        SoundPlayer::instance().play(purpose, path);
    }
    void speakAsync(const QString &text, int volume, int rate) override
    {
        // Call point of the speech service (SpeakAsync).
        Q_UNUSED(text) Q_UNUSED(volume) Q_UNUSED(rate)
    }
    void writeLog(const QString &text) override { WriteLog(text); }
    bool quickPickPending() const override { return k.QuickPickPending; }
    void setQuickPickPending(bool pending) override { k.QuickPickPending = pending; }
    bool idleBarDrawn() const override { return k.Panel1->IdleBarDrawn; }
    void setIdleBarDrawn(bool drawn) override { k.Panel1->IdleBarDrawn = drawn; }
    // Only the stepping stops: timer3 starts in the constructor and keeps ticking.
    void stopSteppingTimers() override
    {
        timer1.stop();
        timer2.stop();
    }
    void setSteppingPeriods(int timer1Ms, int timer2Ms) override
    {
        // QTimer::setInterval restarts a running timer's countdown, as the stepping relies on.
        if (timer1.interval() != timer1Ms)
            timer1.setInterval(qMax(1, timer1Ms));
        // The periods are compared separately, so a change to one leaves the other's countdown
        // alone: going from 300 and 300 to 500 and 300 restarts only timer1.
        if (timer2.interval() != timer2Ms)
            timer2.setInterval(qMax(1, timer2Ms));
    }
    // QTimer::start on a running timer begins its countdown again, so both timers wait a full
    // period from this call.
    void startSteppingTimers() override
    {
        timer1.start();
        timer2.start();
    }
    void uncheckModeActions() override;
    void checkModeAction(int index) override;
    bool mouseSelection() const override { return k.acMouse->isChecked(); }
    void setMouseSelection(bool on) override { k.acMouse->setChecked(on); }
    void showGazeMarker(bool visible) override
    {
        // Call point of the gaze marker image (Target).
        Q_UNUSED(visible)
    }
    int hitColumn(int x) const override { return k.Model.HitColumn(x); }
    int hitRow(int y) const override { return k.Model.HitRow(y); }
    QPoint pointerPosition() const override { return QCursor::pos(); }
    PickedWindow WindowAtPoint(const QPoint &screenPoint) override;
    void setTargetWindow(quint64 window) override { k.TargetWindow = window; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Declared after engine and therefore bound after it, which is why the constructor's
    // initialiser hands the engine the parameter keyboard and not k.
    TfmKeyboard &k;
    SystemClock clock;
    QTimer timer1;
    QTimer timer2;
    QTimer timer3;
};

void SelectionGlue::drawProgress(const Progress &progress)
{
    // The select look (settings 138-143) serves the select phase and the idle bar, the reject
    // look (144-149) the reject phase; the label type of setting 137 is negated for rejection.
    SettingsStore &store = k.settings();
    const bool reject = progress.phase == ProgressPhase::Reject;
    // Both looks keep their six settings in the same order, so one base number selects the look:
    // for rejection the colours come from 146, 145 and 149, the text from 147 and the last number
    // from 148.
    const int first = reject ? 144 : 138;
    // With setting 137 at 2, the select phase passes 2, the reject phase -2 and the idle bar 0.
    const int labelType = progress.phase == ProgressPhase::Idle ? 0
                          : reject                              ? -store.GetParamInt(137)
                                                                : store.GetParamInt(137);
    auto colour = [&store](int line) {
        // The value is a 24-bit RGB number; anything outside that range is drawn black. 0xFF0000
        // gives red, while -1 or 0x1000000 gives black.
        const qint64 value = KeyColor::TextToColor(store.GetParamStr(line));
        return value < 0 || value > 0xFFFFFF ? QColor(Qt::black) : QColor::fromRgb(QRgb(value));
    };
    // The engine counts in 64 bits and the panel takes int: negative times become 0 and times
    // above 2147483647 stay at that limit instead of wrapping round.
    const auto clampMs = [](qint64 ms) { return int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())); };
    k.Panel1->DrawProgress(clampMs(progress.total), clampMs(progress.value), store.GetParamInt(first), labelType,
                           colour(first + 2), colour(first + 1), colour(first + 5), store.GetParamStr(first + 3),
                           store.GetParamInt(first + 4));
}

SelectionGlue::SelectionGlue(TfmKeyboard &keyboard)
    : QObject(&keyboard)
    , engine(*this, keyboard.settings(), clock, keyboard.Model)
    , hook(GlobalKeyHook::create())
    , k(keyboard)
{
    // The output window must exist before the first call of selection(), as must the actions and
    // secondary windows used further down.
    engine.setOutput(&k.fmMemo->output());
    // While scanning, the offered row, column or half is painted as a group.
    k.presentationRule = [this](int col, int row, int stored) { return engine.presentedState(col, row, stored); };
    // Until the settings are applied the stepping timers run at 300 ms.
    timer1.setInterval(300);
    timer2.setInterval(300);
    timer3.setInterval(10);
    connect(&timer1, &QTimer::timeout, this, [this] { engine.Timer1Timer(); });
    connect(&timer2, &QTimer::timeout, this, [this] { engine.Timer2Timer(); });
    connect(&timer3, &QTimer::timeout, this, [this] { engine.Timer3Timer(); });
    timer1.start();
    timer2.start();
    timer3.start();

    // The index is the position in SelectionEngine::modes(), the same numbering checkModeAction
    // uses; each mode listed there needs an action under its code.
    for (int i = 0; i < int(SelectionEngine::modes().size()); ++i) {
        QAction *action = k.modeAction(QLatin1String(SelectionEngine::modes()[size_t(i)].code));
        // QAction emits triggered for a user's choice but not for setChecked, so
        // uncheckModeActions and checkModeAction can move the check mark without activating a mode
        // again. The index is captured by value because the loop variable is gone when the action
        // fires.
        connect(action, &QAction::triggered, this, [this, i] {
            engine.activateModeAt(i);
            k.SelectorMode = engine.SelectorMode;
        });
    }
    connect(k.acSetReceiver, &QAction::triggered, this, [this] { engine.acSetReceiverExecute(); });
    connect(k.MenuItem38, &QAction::triggered, this, [this] { k.MenuItem38Click(); });

    // The secondary windows pass their keys on; the output window does not.
    for (QWidget *window : {static_cast<QWidget *>(k.fmBar), static_cast<QWidget *>(k.fmMainIcon),
                            static_cast<QWidget *>(k.fmSuggestion)})
        window->installEventFilter(this);
    // Releases that happen while another application has the focus never reach us.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            windowKeys.reset();
    });
}

bool SelectionGlue::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        keyEvent(static_cast<QKeyEvent *>(event), event->type() == QEvent::KeyPress);
        // The event is consumed, auto-repeats included, so the watched window does not act on the
        // key as well.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void SelectionGlue::keyEvent(QKeyEvent *event, bool pressed)
{
    int vk = 0;
    if (event->nativeVirtualKey() != 0)
        vk = KeyCodeTable::virtualKeyForKeysym(event->nativeVirtualKey());
    // Reached when the platform gave no native key and also when the table does not know the one
    // it gave.
    if (vk == 0)
        vk = virtualKeyForQtKey(event->key());
    // A held key repeats as releases as well as presses; dropping both lets a long hold count as
    // one press and one release.
    if (vk <= 0 || event->isAutoRepeat())
        return;
    if (pressed) {
        // The filter decides whether this is a new press; only then does the engine hear of it.
        if (windowKeys.keyDown(vk))
            k.FormKeyDown(vk);
    } else if (windowKeys.keyUp(vk, hook->isKeyDown(event->nativeScanCode()))) {
        k.FormKeyUp(vk);
    }
}

void SelectionGlue::postOutputNudge()
{
    // The 0 is typed and then deleted, so the order matters: a Backspace arriving first would take
    // a character of the user's text. The events are posted rather than sent, so they are handled
    // from the event loop after the current call, and the queue owns and deletes them.
    QWidget *memo = k.fmMemo->Memo1;
    QCoreApplication::postEvent(memo, new QKeyEvent(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0")));
    QCoreApplication::postEvent(memo, new QKeyEvent(QEvent::KeyRelease, Qt::Key_0, Qt::NoModifier, QStringLiteral("0")));
    QCoreApplication::postEvent(memo, new QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier,
                                                    QString(QChar(8))));
    QCoreApplication::postEvent(memo, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier,
                                                    QString(QChar(8))));
}

void SelectionGlue::uncheckModeActions()
{
    for (const auto &mode : SelectionEngine::modes())
        k.modeAction(QLatin1String(mode.code))->setChecked(false);
}

void SelectionGlue::checkModeAction(int index)
{
    k.modeAction(QLatin1String(SelectionEngine::modes()[size_t(index)].code))->setChecked(true);
}

SelectionHost::PickedWindow SelectionGlue::WindowAtPoint(const QPoint &screenPoint)
{
    PickedWindow picked;
    WindowSystem::WindowInfo info;
    // A failed pick returns the result with its default values. A successful one reports the root
    // owner as the window, together with the title and class name found.
    if (!TargetPicker::pickAt(screenPoint, quint64(k.winId()), &info))
        return picked;
    picked.found = true;
    picked.window = info.rootOwner;
    picked.title = info.title;
    picked.className = info.className;
    return picked;
}

bool SelectionGlue::installHook()
{
    SettingsStore &store = k.settings();
    // The settings are read afresh at each call, so installing again is how changed switch keys
    // reach the hook.
    const QList<int> keys = SwitchKeys::hookedKeys(store.GetParamStr(4), store.GetParamStr(5), store.GetParamStr(26));
    QStringList refused;
    const bool installed = hook->install(
        keys,
        [this](int vk, bool released) {
            if (released)
                k.FormKeyUp(vk);
            else
                k.FormKeyDown(vk);
        },
        &refused);
    // Each refusal is logged whatever install returned, as the returned flag does not say which
    // keys were refused.
    for (const QString &grab : refused)
        WriteLog(QStringLiteral("Global hook: the window system refused ") + grab);
    return installed;
}

// ---- TfmKeyboard -------------------------------------------------------------------------------

SelectionEngine &TfmKeyboard::selection()
{
    // The pointer is set only once the constructor has returned, so that constructor must not call
    // selection() itself: it would start building a second object. Its lambdas may, since they run
    // later.
    if (!m_selection)
        m_selection = new SelectionGlue(*this);
    return m_selection->engine;
}

void TfmKeyboard::applySelectionSettings()
{
    selection().applySettings();
}

void TfmKeyboard::applySwitchKeys()
{
    // Comes before the hook check because it also makes sure m_selection exists. HookActive alone
    // is not enough there: MenuItem38Click sets it before installing, and it stays true when that
    // fails.
    selection().applySwitchKeys();
    // The hook takes the keys of the settings now in force.
    if (HookActive && m_selection->hook->isInstalled())
        m_selection->installHook();
}

void TfmKeyboard::restoreSelectorMode()
{
    selection().restoreMode();
    // The keyboard keeps its own copy of the mode, which has to be refreshed after the engine
    // changes it; the mode actions do the same.
    SelectorMode = selection().SelectorMode;
}

void TfmKeyboard::clearIdleBar()
{
    selection().clearIdleBar();
}

void TfmKeyboard::acSetReceiverExecute()
{
    selection().acSetReceiverExecute();
}

void TfmKeyboard::MenuItem38Click()
{
    // Called only to create m_selection, which is used directly below.
    selection();
    // The state lives in memory only; setting 37 is the speech volume and is left alone.
    if (!HookActive) {
        HookActive = true;
        MenuItem38->setChecked(true);
        if (!m_selection->installHook()) {
            // The box is shown without blocking, so the keyboard stays usable. It therefore has to
            // outlive this function, and deletes itself when closed.
            auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Clavimo"), QStringLiteral("ERROR"),
                                        QMessageBox::Ok, this);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->show();
        }
    } else {
        HookActive = false;
        MenuItem38->setChecked(false);
        m_selection->hook->uninstall();
    }
}

void TfmKeyboard::keyPressEvent(QKeyEvent *event)
{
    selection();
    // The engine gets the key first and the base class still handles it afterwards, unlike the
    // keys of the secondary windows, which eventFilter consumes.
    m_selection->keyEvent(event, true);
    QMainWindow::keyPressEvent(event);
}

void TfmKeyboard::keyReleaseEvent(QKeyEvent *event)
{
    selection();
    m_selection->keyEvent(event, false);
    QMainWindow::keyReleaseEvent(event);
}

// The key is a virtual key code, not a Qt key: window keys are converted in keyEvent and the hook
// already reports them so.
void TfmKeyboard::FormKeyDown(int key)
{
    selection().FormKeyDown(key);
}

void TfmKeyboard::FormKeyUp(int key)
{
    selection().FormKeyUp(key);
}

void TfmKeyboard::Image1MouseDown(int x, int y, Qt::MouseButton button)
{
    // The button is ignored here and at the release, so every mouse button selects alike.
    Q_UNUSED(button)
    selection().Image1MouseDown(x, y);
}

void TfmKeyboard::Image1MouseMove(int x, int y)
{
    selection().Image1MouseMove(x, y);
}

void TfmKeyboard::Image1MouseUp(int x, int y, Qt::MouseButton button)
{
    Q_UNUSED(button)
    selection().Image1MouseUp(x, y);
}
