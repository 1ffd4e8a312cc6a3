/*
 * Routes keys, pointer events, step timers and ticks to the active mode, and looks after the press
 * timing, the change of modes and the progress bar around it. keyDown starts a press and keyUp
 * hands its held time to the mode; in between, the step timers move nothing. Unless the mode owns
 * the tick, each tick with a ready keyboard updates the bar and may fire the extended action.
 * Handlers that can lead to a mode change hold an EngineCall, so a replaced mode lives until the
 * outermost call returns.
 */
#include "SelectionEngine.h"

#include "modes/SelectionMode.h"

#include "core/Clock.h"
#include "core/Saturating.h"
#include "keyboard/KeyboardModel.h"
#include "settings/SettingsStore.h"

// Members are initialised in the order the class declares them, not the order listed here. The
// pointer handler and the first mode are given m_context, so it has to be declared before both.
// Click is only created at this point; its timers and presenter state are set up when activateMode
// runs.
SelectionEngine::SelectionEngine(Ports ports, SettingsStore &settings, const Clock &clock, KeyboardModel &model)
    : m_presenter(ports.presenter)
    , m_timers(ports.timers)
    , m_feedback(ports.feedback)
    , m_settings(settings)
    , m_clock(clock)
    , m_model(model)
    , m_cues(settings, ports.feedback, model)
    , m_context(model, ports.presenter, ports.timers, ports.actions, m_cues, m_press, m_keys, m_gaze, clock,
                m_pressDensity)
    , m_pointer(m_context)
    , m_pick(settings, clock, ports.feedback, ports.actions)
    , m_active(selectorModeEntry(SelectorMode::Click).create(m_context))
{}

SelectionEngine::~SelectionEngine() = default;

// Marks a call into the engine from outside; the outermost one frees the modes retired in it.
class EngineCall
{
public:
    explicit EngineCall(SelectionEngine &engine)
        : m_engine(engine)
    {
        ++m_engine.m_callDepth;
    }
    ~EngineCall()
    {
        // Calls nest: pointerUp calls pointerMove, which raises the depth to 2 and brings it back
        // to 1, so retired modes are freed only when pointerUp itself ends.
        if (--m_engine.m_callDepth == 0)
            m_engine.m_retired.clear();
    }
    EngineCall(const EngineCall &) = delete;
    EngineCall &operator=(const EngineCall &) = delete;

private:
    SelectionEngine &m_engine;
};

void SelectionEngine::applySettings()
{
    m_press.MinHoldTime = m_settings.GetParamInt(Setting::MinHoldTime);
    // MinHoldTime itself keeps the configured value for switch presses; only dwellTime raises it
    // to the minimum.
    if (m_press.MinHoldTime < PressTiming::kMinimumDwellMs)
        m_feedback.writeLog(QStringLiteral("Parameter 14 of %1 ms held to %2 ms as the dwell of the gaze modes")
                                .arg(m_press.MinHoldTime)
                                .arg(PressTiming::kMinimumDwellMs));
    m_press.MaxHoldTime = m_settings.GetParamInt(Setting::MaxHoldTime);
    m_press.ExtendedActionDelay = m_settings.GetParamInt(Setting::ExtendedActionDelay);
    ScanStartDelay = m_settings.GetParamInt(Setting::ScanStartDelay);
    m_gaze.HorizontalStep = m_settings.GetParamInt(Setting::RowShift);
    m_gaze.VerticalStep = m_settings.GetParamInt(Setting::ColumnShift);
    m_gaze.DisableBorderCursor = m_settings.GetParamInt(Setting::DisableBorderCursor) != 0 ? 1 : 0;
    ClockSettings &clock = m_context.clockSettings;
    // Values out of range are pulled to the nearest limit: a period of 50 becomes 200 ms.
    clock.periodMs = qBound(200, m_settings.GetParamInt(Setting::ClockPeriod), 60000);
    clock.threshold = qBound(1, m_settings.GetParamInt(Setting::ClockThreshold), 1000000);
    clock.minimumPressMs = qBound(0, m_settings.GetParamInt(Setting::ClockMinimumPress), 10000);
    clock.idleForgetMs = qBound(1000, m_settings.GetParamInt(Setting::ClockIdleForget), 3600000);
    // A profile written before these lines reads 0 from them: its dwell stays as it was.
    GazeAssistSettings &assist = m_context.gazeAssist;
    const auto positiveOrBuiltIn = [this](int line) {
        const int value = m_settings.GetParamInt(line);
        return value > 0 ? value : m_settings.defaultValue(line).toInt();
    };
    assist.dwell.followsModel = m_settings.GetParamInt(Setting::GazeDwellFollowsModel) != 0;
    // A stored 0 takes the built-in value before the bounds apply, and 150 is cut to 100. As the
    // ceiling starts at 100, the floor can never pass it.
    assist.dwell.floorPercent = qBound(1, positiveOrBuiltIn(Setting::GazeDwellFloor), 100);
    assist.dwell.ceilingPercent = qBound(100, positiveOrBuiltIn(Setting::GazeDwellCeiling), 1000);
    // The setting counts hundredths of a hertz, so 150 gives 1.5 Hz; the speed coefficient below
    // counts thousandths.
    assist.filter.minCutoffHz = qBound(0, m_settings.GetParamInt(Setting::GazeFilterMinCutoff), 100000) / 100.0;
    assist.filter.speedCoefficient =
        qBound(0, m_settings.GetParamInt(Setting::GazeFilterSpeedCoefficient), 1000000) / 1000.0;
    assist.graceMs = qBound(0, m_settings.GetParamInt(Setting::GazeGraceTime), 10000);
}

void SelectionEngine::applySwitchKeys()
{
    QStringList skipped;
    m_keys.parse(m_settings.GetParamStr(Setting::SelectionKeys), m_settings.GetParamStr(Setting::DirectionKeys),
                 m_model.FieldSeparator, &skipped);
    // A few lines say what is wrong; thousands of them would only hold up the rebuild.
    constexpr int kLoggedFields = 10;
    // With 12 bad fields, 10 are named and one further line reports the other 2. Cutting each to
    // 100 characters keeps a long field from flooding the log.
    for (const QString &field : skipped.mid(0, kLoggedFields))
        m_feedback.writeLog(QStringLiteral("Selection key \"") + field.left(100)
                            + QStringLiteral("\" in parameter 5 is not a number and is ignored"));
    if (skipped.size() > kLoggedFields)
        m_feedback.writeLog(QStringLiteral("%1 more selection keys in parameter 5 are not numbers and are ignored")
                                .arg(skipped.size() - kLoggedFields));
}

// ---- Mode activation -------------------------------------------------------------------------

void SelectionEngine::restartSteppingTimers(int acrossMs, int downMs)
{
    // The order of the first step comes from m_active, so a caller that changes the mode must put
    // the new one in place before this runs.
    m_timers.stopSteppingTimers();
    m_timers.setSteppingPeriods(acrossMs, downMs);
    m_timers.startSteppingTimers(m_active->firstStep());
}

bool SelectionEngine::stepsWithTimers() const
{
    return m_active->stepsWithTimers();
}

int SelectionEngine::scanStage() const
{
    return m_active->scanStage();
}

void SelectionEngine::activateMode(SelectorMode mode)
{
    const SelectorModeEntry &entry = selectorModeEntry(mode);
    // The new mode is in force before the timers start, so that they start in its order.
    m_mode = entry.mode;
    // A mode's own handler may be what led here, for example through the command of a key it
    // chose. Destroying the mode at once would pull the object from under its running method, so
    // it is set aside until the outermost EngineCall ends.
    if (m_callDepth > 0 && m_active)
        m_retired.push_back(std::move(m_active));
    m_active = entry.create(m_context);
    // A press or dwell of the mode before never carries over: it would hold the new mode's
    // stepping until the next release.
    m_press.end();
    m_presenter.showCurrentButton(-1);
    m_presenter.showGazeMarker(false);
    m_presenter.uncheckModes();
    // This has to come before the indices go to 0: setCurrentState acts on the cell they name, and
    // the old cell would otherwise stay marked.
    if (m_model.CurCol != -1 && m_model.CurRow != -1) {
        m_context.setCurrentState(KeyState::Normal);
        m_presenter.repaintKeyboard();
    }
    m_model.CurCol = 0;
    m_model.CurRow = 0;
    // The first step comes after the longer first period.
    restartSteppingTimers(saturatingAdd(m_settings.GetParamInt(Setting::HorizontalStepPeriod), ScanStartDelay),
                          saturatingAdd(m_settings.GetParamInt(Setting::VerticalStepPeriod), ScanStartDelay));
    m_timers.wakeTick();
    if (m_active->showsGazeMarker())
        m_presenter.showGazeMarker(true);
    m_presenter.checkMode(m_mode);
    // Runs after the common reset, so the mode starts from cell (0, 0) with no press running, and
    // what it sets up there is not overwritten.
    m_active->activate();
    m_presenter.setMouseSelection(entry.mouseSelection);
    m_feedback.writeLog(QStringLiteral("Mode ") + QString::number(int(m_mode)));
    m_settings.SetParamStr(Setting::SelectorMode, QLatin1String(entry.code));
}

void SelectionEngine::restoreMode()
{
    const SelectorModeEntry *entry = selectorModeByCode(m_settings.GetParamStr(Setting::SelectorMode));
    // An unknown code gives a null entry and falls back to Click, whose code activateMode then
    // stores in its place.
    activateMode(entry ? entry->mode : SelectorMode::Click); // mode 0 writes "0" back
}

void SelectionEngine::pressLost()
{
    // The press ends without a call to the mode's keyUp, so losing it is not taken for a release
    // and selects nothing here.
    if (!m_active->keepsPressWhenLost())
        m_press.end();
    m_timers.wakeTick(); // the bar goes back to idle
}

// ---- Keys ------------------------------------------------------------------------------------

void SelectionEngine::keyDown(int key)
{
    EngineCall call(*this);
    clearIdleBar(); // also wakes the tick: the press is timed from here
    if (!m_presenter.keyboardReady())
        return;
    if (!m_press.active())
        m_press.begin(m_clock.NowMs()); // a running press is never restarted (auto-repeat)
    m_active->keyDown(key);
    m_presenter.repaintKeyboard();
}

void SelectionEngine::keyUp(int key)
{
    EngineCall call(*this);
    // Read before the mode handles the key, since its keyUp may move the scan to another stage.
    const int stageBefore = scanStage();
    clearIdleBar();
    if (!m_presenter.keyboardReady())
        return;
    const bool selectKey = m_keys.isSelectKey(key);
    // The held time must be taken before the press ends, because heldAt returns 0 afterwards. Keys
    // that do not select also report 0.
    const quint32 held = selectKey ? m_press.heldAt(m_clock.NowMs()) : 0;
    // Ended before the key is carried out: a command that shows a box or delivers to another
    // application lets ticks run, which would take the held time for a press long past.
    if (!m_active->keepsPressOnRelease())
        m_press.end();
    m_active->keyUp(key, selectKey, held);
    // A new stage begins with the longer first period again: with a step period of 1000 ms and a
    // start delay of 500 ms, its first step comes after 1500 ms.
    if (scanStage() != stageBefore)
        restartSteppingTimers(saturatingAdd(m_settings.GetParamInt(Setting::HorizontalStepPeriod), ScanStartDelay),
                              saturatingAdd(m_settings.GetParamInt(Setting::VerticalStepPeriod), ScanStartDelay));
    m_press.resetCues();
}

// ---- Pointer ---------------------------------------------------------------------------------

void SelectionEngine::pointerDown(int x, int y)
{
    clearIdleBar();
    if (!m_presenter.mouseSelection() || !m_presenter.keyboardReady())
        return;
    m_pointer.pointerDown(x, y);
}

void SelectionEngine::pointerUp(int x, int y)
{
    EngineCall call(*this);
    if (!m_presenter.mouseSelection() || !m_presenter.keyboardReady())
        return;
    m_pointer.pointerUp();
    // The release put the pressed cell back to normal; replaying the move shows the hover under
    // the pointer at once, without waiting for the mouse to move.
    pointerMove(x, y);
}

void SelectionEngine::pointerMove(int x, int y)
{
    EngineCall call(*this);
    // The mode sees each move first, even with mouse selection off. When it takes the move, the
    // idle bar and the hover highlight are left alone.
    if (m_active->pointerMove(x, y))
        return;
    clearIdleBar();
    if (!m_presenter.mouseSelection() || !m_presenter.keyboardReady())
        return;
    m_pointer.pointerMove(x, y, m_active->showsHoveredKey());
}

void SelectionEngine::clearHoverHighlight()
{
    if (m_pointer.clearHover())
        m_presenter.repaintKeyboard();
}

void SelectionEngine::startTargetPick()
{
    m_pick.start();
    // The pick advances in onEngineTick, so ticks have to be running; needsTicks then asks for
    // them as long as it counts.
    m_timers.wakeTick();
}

// ---- Deadlines -------------------------------------------------------------------------------

void SelectionEngine::stepAcross()
{
    EngineCall call(*this);
    // The first step after a restart ends the longer first period of both timers.
    m_timers.setSteppingPeriods(m_settings.GetParamInt(Setting::HorizontalStepPeriod),
                                m_settings.GetParamInt(Setting::VerticalStepPeriod));
    // Checked after the periods are set, so a held switch skips the step but not the return to the
    // normal periods.
    if (!m_presenter.keyboardReady() || m_press.active())
        return; // nothing steps while a switch is held
    m_active->stepAcross();
}

void SelectionEngine::stepDown()
{
    EngineCall call(*this);
    m_timers.setSteppingPeriods(m_settings.GetParamInt(Setting::HorizontalStepPeriod),
                                m_settings.GetParamInt(Setting::VerticalStepPeriod));
    if (!m_presenter.keyboardReady() || m_press.active())
        return;
    m_active->stepDown();
}

void SelectionEngine::onEngineTick()
{
    EngineCall call(*this);
    // Stands before the readiness check so that a target pick goes on while the keyboard is not
    // ready.
    m_pick.step();
    if (!m_presenter.keyboardReady())
        return;
    // A mode that owns the tick gets neither the progress bar nor the extended action from here.
    if (m_active->ownsTick()) {
        m_active->tick();
        return;
    }
    drawProgressPhase();
    // The active check is needed because elapsed returns kIdleElapsed when no press runs, which
    // would exceed any ordinary delay.
    if (m_press.active() && m_press.elapsed(m_clock.NowMs()) > m_press.ExtendedActionDelay) {
        // Ended before the command runs: a modal window inside it lets ticks run again.
        m_press.end();
        m_feedback.writeLog(QStringLiteral("Extended Action executed (delay>")
                            + QString::number(m_press.ExtendedActionDelay) + QLatin1Char(')'));
        m_context.actions.runCommand(m_settings.GetParamStr(Setting::ExtendedAction));
    }
    // The extended action may have activated another mode; m_active is read afresh, so the new
    // mode gets this tick.
    m_active->tick();
}

bool SelectionEngine::needsTicks() const
{
    if (m_pick.counting())
        return true;
    if (!m_presenter.keyboardReady())
        return false;
    // An undrawn idle bar asks for a further tick, in which drawProgressPhase draws it and sets
    // the flag. After that, ticks can rest if no press runs and the mode needs none.
    return m_press.active() || !m_presenter.idleBarDrawn() || m_active->needsTicks();
}

void SelectionEngine::drawProgressPhase()
{
    using Phase = SelectionPresenter::ProgressPhase;
    const qint64 e = m_press.elapsed(m_clock.NowMs());
    const qint64 minHold = m_press.MinHoldTime;
    const qint64 maxHold = m_press.MaxHoldTime;
    // With thresholds of 2000 and 4000 ms, 500 ms gives a Select phase of 2000 with 1500 left, and
    // 3000 ms a Reject phase of 2000 with 1000 left. From 4000 ms on, or with no press, the bar is
    // idle.
    if (e < minHold) {
        m_presenter.drawProgress({Phase::Select, minHold, qAbs(minHold - e)});
        clearIdleBar();
    } else if (e < maxHold) {
        m_presenter.drawProgress({Phase::Reject, maxHold - minHold, qAbs(maxHold - e)});
        // Clearing the flag in both running phases makes sure the idle bar replaces this drawing
        // once the press is over.
        clearIdleBar();
    } else if (!m_presenter.idleBarDrawn()) {
        m_presenter.drawProgress({Phase::Idle, minHold, minHold});
        // The flag keeps later idle ticks from drawing the same bar again.
        m_presenter.setIdleBarDrawn(true);
    }
}

CellOverlay SelectionEngine::overlay(int col, int row) const
{
    return m_active->overlay(col, row);
}

KeyState SelectionEngine::presentedState(int col, int row, KeyState storedState) const
{
    return m_active->presentedState(col, row, storedState);
}
