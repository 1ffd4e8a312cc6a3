#include "SelectionEngine.h"

#include "core/Saturating.h"

#include "keyboard/KeyboardModel.h"
#include "core/Clock.h"
#include "settings/SettingsStore.h"

SelectionEngine::SelectionEngine(Ports ports, SettingsStore &settings, const Clock &clock, KeyboardModel &model)
    : m_presenter(ports.presenter)
    , m_timers(ports.timers)
    , m_feedback(ports.feedback)
    , m_actions(ports.actions)
    , m_settings(settings)
    , m_clock(clock)
    , m_model(model)
{}

void SelectionEngine::applySettings()
{
    MinHoldTime = m_settings.GetParamInt(Setting::MinHoldTime);
    MaxHoldTime = m_settings.GetParamInt(Setting::MaxHoldTime);
    ExtendedActionDelay = m_settings.GetParamInt(Setting::ExtendedActionDelay);
    ScanStartDelay = m_settings.GetParamInt(Setting::ScanStartDelay);
    m_gaze.HorizontalStep = m_settings.GetParamInt(Setting::RowShift);
    m_gaze.VerticalStep = m_settings.GetParamInt(Setting::ColumnShift);
    m_gaze.DisableBorderCursor = m_settings.GetParamInt(Setting::DisableBorderCursor) != 0 ? 1 : 0;
}

void SelectionEngine::applySwitchKeys()
{
    QStringList skipped;
    m_keys.parse(m_settings.GetParamStr(Setting::SelectionKeys), m_settings.GetParamStr(Setting::DirectionKeys),
                 m_model.FieldSeparator, &skipped);
    // A few lines say what is wrong; thousands of them would only hold up the rebuild.
    constexpr int kLoggedFields = 10;
    for (const QString &field : skipped.mid(0, kLoggedFields))
        m_feedback.writeLog(QStringLiteral("Selection key \"") + field.left(100)
                            + QStringLiteral("\" in parameter 5 is not a number and is ignored"));
    if (skipped.size() > kLoggedFields)
        m_feedback.writeLog(QStringLiteral("%1 more selection keys in parameter 5 are not numbers and are ignored")
                                .arg(skipped.size() - kLoggedFields));
}

// ---- Mode activation -------------------------------------------------------------------------

void SelectionEngine::restartSteppingTimers()
{
    m_timers.stopSteppingTimers();
    m_timers.setSteppingPeriods(saturatingAdd(m_settings.GetParamInt(Setting::HorizontalStepPeriod), ScanStartDelay),
                                saturatingAdd(m_settings.GetParamInt(Setting::VerticalStepPeriod), ScanStartDelay));
    m_timers.startSteppingTimers(firstStep());
}

SteppingTimers::FirstStep SelectionEngine::firstStep() const
{
    const bool downSteps = (m_mode == SelectorMode::RowCellScan && ScanStage == 0)
        || (m_mode == SelectorMode::ColumnCellScan && ScanStage == 1);
    return downSteps ? SteppingTimers::FirstStep::Down : SteppingTimers::FirstStep::Across;
}

bool SelectionEngine::stepsWithTimers() const
{
    return isScanning(m_mode) || m_mode == SelectorMode::Halving;
}

void SelectionEngine::ActivateMode()
{
    m_timers.stopSteppingTimers();
    m_timers.setSteppingPeriods(saturatingAdd(m_settings.GetParamInt(Setting::HorizontalStepPeriod), ScanStartDelay),
                                saturatingAdd(m_settings.GetParamInt(Setting::VerticalStepPeriod), ScanStartDelay));
    m_presenter.showCurrentButton(-1);
    m_presenter.showGazeMarker(false);
    m_presenter.uncheckModes();
    ScanStage = 0;
    if (m_model.CurCol != -1 && m_model.CurRow != -1) {
        setCurrentState(0);
        m_presenter.repaintKeyboard();
    }
    m_model.CurCol = 0;
    m_model.CurRow = 0;
    m_timers.startSteppingTimers(firstStep());
    m_timers.wakeTick();
}

void SelectionEngine::activateMode(SelectorMode mode)
{
    const SelectorModeEntry &entry = selectorModeEntry(mode);
    // The new mode is in force before the timers start, so that they start in its order.
    m_mode = mode;
    ActivateMode();
    if (isGaze(mode))
        m_presenter.showGazeMarker(true);
    m_presenter.checkMode(mode);
    if (m_mode == SelectorMode::Halving)
        halvingInit();
    if (isGaze(m_mode))
        gazeInit();
    m_presenter.setMouseSelection(entry.mouseSelection);
    m_feedback.writeLog(QStringLiteral("Mode ") + QString::number(int(m_mode)));
    m_settings.SetParamStr(Setting::SelectorMode, QLatin1String(entry.code));
    if (isListScanning(m_mode)) {
        const int key = currentKey();
        AnnounceKey(key);
        m_presenter.showCurrentButton(key);
    }
}

void SelectionEngine::pressLost()
{
    if (!isGaze(m_mode))
        PressStart = 0;
    m_timers.wakeTick(); // the bar goes back to idle
}

void SelectionEngine::restoreMode()
{
    const SelectorModeEntry *entry = selectorModeByCode(m_settings.GetParamStr(Setting::SelectorMode));
    activateMode(entry ? entry->mode : SelectorMode::Click); // mode 0 writes "0" back
}

// ---- Helpers ---------------------------------------------------------------------------------

qint64 SelectionEngine::elapsed() const
{
    return qint64(m_clock.NowMs()) - qint64(PressStart);
}

SelectionEngine::Release SelectionEngine::classify(quint32 held) const
{
    const qint64 h = qint64(held);
    if (h > MaxHoldTime)
        return Release::Reject;
    if (h > MinHoldTime && h < MaxHoldTime)
        return Release::Select;
    return Release::Nothing;
}

bool SelectionEngine::currentIsCell() const
{
    return m_model.inGrid(m_model.CurCol, m_model.CurRow);
}

int SelectionEngine::currentKey() const
{
    return currentIsCell() ? m_model.cell(m_model.CurCol, m_model.CurRow).KeyIndex : -1;
}

bool SelectionEngine::setCurrentState(int state)
{
    if (!currentIsCell())
        return false;
    int &current = m_model.cell(m_model.CurCol, m_model.CurRow).KeyState;
    const bool changed = current != state;
    current = state;
    return changed;
}

// ---- Keys ------------------------------------------------------------------------------------

void SelectionEngine::keyDown(int key)
{
    clearIdleBar(); // also wakes the tick: the press is timed from here
    if (!m_presenter.keyboardReady())
        return;
    if (PressStart == 0)
        PressStart = m_clock.NowMs(); // a running press is never restarted (auto-repeat)
    if ((m_mode == SelectorMode::Click || m_mode == SelectorMode::HoldStraight) && IsArrowKey(key))
        moveStraight(key);
    if (m_mode == SelectorMode::HoldShifted && IsArrowKey(key))
        moveShifted(key);
    if (m_mode == SelectorMode::Click && m_keys.isSelectKey(key)) {
        setCurrentState(3);
        chooseKey(currentKey());
    }
    if (m_mode == SelectorMode::GazeArrows && IsArrowKey(key))
        gazeArrowMove(key);
    m_presenter.repaintKeyboard();
}

void SelectionEngine::moveStraight(int key)
{
    KeyboardModel &m = m_model;
    setCurrentState(0);
    if (key == m_keys.arrow(SwitchKeys::Left))
        m.CurCol = m.CurCol <= 0 ? m.ColCount - 1 : m.CurCol - 1;
    if (key == m_keys.arrow(SwitchKeys::Right))
        m.CurCol = m.CurCol >= m.ColCount - 1 ? 0 : m.CurCol + 1;
    if (key == m_keys.arrow(SwitchKeys::Up))
        m.CurRow = m.CurRow <= 0 ? m.RowCount - 1 : m.CurRow - 1;
    if (key == m_keys.arrow(SwitchKeys::Down))
        m.CurRow = m.CurRow >= m.RowCount - 1 ? 0 : m.CurRow + 1;
    setCurrentState(2);
    m_presenter.showCurrentButton(currentKey());
}

void SelectionEngine::moveShifted(int key)
{
    // A wrap carries into the other index: the current cell walks the grid in reading order.
    KeyboardModel &m = m_model;
    auto back = [](int value, int count) { return value <= 0 ? count - 1 : value - 1; };
    auto forward = [](int value, int count) { return value >= count - 1 ? 0 : value + 1; };
    setCurrentState(0);
    if (key == m_keys.arrow(SwitchKeys::Left)) {
        if (m.CurCol <= 0)
            m.CurRow = back(m.CurRow, m.RowCount);
        m.CurCol = back(m.CurCol, m.ColCount);
    }
    if (key == m_keys.arrow(SwitchKeys::Right)) {
        if (m.CurCol >= m.ColCount - 1)
            m.CurRow = forward(m.CurRow, m.RowCount);
        m.CurCol = forward(m.CurCol, m.ColCount);
    }
    if (key == m_keys.arrow(SwitchKeys::Up)) {
        if (m.CurRow <= 0)
            m.CurCol = back(m.CurCol, m.ColCount);
        m.CurRow = back(m.CurRow, m.RowCount);
    }
    if (key == m_keys.arrow(SwitchKeys::Down)) {
        if (m.CurRow >= m.RowCount - 1)
            m.CurCol = forward(m.CurCol, m.ColCount);
        m.CurRow = forward(m.CurRow, m.RowCount);
    }
    setCurrentState(2);
    m_presenter.showCurrentButton(currentKey());
}

void SelectionEngine::keyUp(int key)
{
    const int stageBefore = ScanStage;
    clearIdleBar();
    if (!m_presenter.keyboardReady())
        return;
    const bool selectKey = m_keys.isSelectKey(key);
    if (selectKey && PressStart != 0)
        PressStart = m_clock.NowMs() - PressStart; // the held time, modulo 2^32
    const quint32 held = selectKey ? PressStart : 0;
    // Ended before the key is carried out: a command that shows a box or delivers to another
    // application lets ticks run, which would take the held time for a press long past.
    if (m_mode != SelectorMode::GazeArrows)
        PressStart = 0;

    if (m_mode == SelectorMode::Halving && selectKey)
        halvingStep(held);
    if (selectKey
        && (isScanning(m_mode) || m_mode == SelectorMode::HoldStraight || m_mode == SelectorMode::HoldShifted))
        holdRelease(held);

    if (m_mode != SelectorMode::GazeArrows)
        PressStart = 0; // any released key ends the press
    if (m_mode == SelectorMode::Click && selectKey) {
        setCurrentState(2);
        m_presenter.repaintKeyboard();
    }
    if (ScanStage != stageBefore)
        restartSteppingTimers();
    SelectSoundPlayed = false;
    RejectSoundPlayed = false;
}

void SelectionEngine::holdRelease(quint32 held)
{
    const Release release = classify(held);
    if (release == Release::Reject) {
        ScanStage = 0;
        if (isScanning(m_mode)) {
            setCurrentState(0);
            m_model.CurCol = 0;
            m_model.CurRow = 0;
        }
        m_presenter.repaintKeyboard();
    }
    if (release != Release::Select)
        return;
    if (ScanStage == 0) {
        ScanStage = 1;
        if (m_mode == SelectorMode::RowCellScan || m_mode == SelectorMode::ColumnCellScan) {
            AnnounceKey(currentKey());
            m_presenter.showCurrentButton(currentKey());
        } else {
            ScanStage = 0;
            chooseKey(currentKey());
            if (m_mode == SelectorMode::ListScanAcross || m_mode == SelectorMode::ListScanDown) {
                setCurrentState(0);
                m_model.CurCol = 0;
                m_model.CurRow = 0;
            }
            m_presenter.repaintKeyboard();
        }
    } else {
        ScanStage = 0;
        chooseKey(currentKey());
        setCurrentState(0);
        m_model.CurCol = 0;
        m_model.CurRow = 0;
        m_presenter.repaintKeyboard();
    }
}

// ---- Timers ----------------------------------------------------------------------------------

void SelectionEngine::stepAcross()
{
    // The first tick after a restart ends the longer first period of both timers.
    m_timers.setSteppingPeriods(m_settings.GetParamInt(Setting::HorizontalStepPeriod),
                                m_settings.GetParamInt(Setting::VerticalStepPeriod));
    if (!m_presenter.keyboardReady() || PressStart != 0)
        return; // nothing steps while a switch is held
    horizontalStep();
}

void SelectionEngine::stepDown()
{
    m_timers.setSteppingPeriods(m_settings.GetParamInt(Setting::HorizontalStepPeriod),
                                m_settings.GetParamInt(Setting::VerticalStepPeriod));
    if (!m_presenter.keyboardReady() || PressStart != 0)
        return;
    verticalStep();
}

void SelectionEngine::onEngineTick()
{
    targetPickStep();
    if (!m_presenter.keyboardReady())
        return;
    if (isGaze(m_mode)) {
        gazeDwellStep();
        return;
    }
    drawProgressPhase();

    if (PressStart != 0 && elapsed() > ExtendedActionDelay) {
        // Cleared before the command runs: a modal window inside it lets ticks run again.
        PressStart = 0;
        m_feedback.writeLog(QStringLiteral("Extended Action executed (delay>") + QString::number(ExtendedActionDelay)
                            + QLatin1Char(')'));
        m_actions.runCommand(m_settings.GetParamStr(Setting::ExtendedAction));
    }

    if (!isScanning(m_mode))
        return;
    if (PressStart != 0) {
        if (elapsed() > MinHoldTime && !SelectSoundPlayed) {
            PlaySelectSound();
            SelectSoundPlayed = true;
        }
        if (elapsed() > MaxHoldTime && !RejectSoundPlayed) {
            PlayRejectSound();
            RejectSoundPlayed = true;
        }
    }
    // Repainted only on a change: a settled keyboard is not drawn again every tick.
    if (elapsed() > MinHoldTime && elapsed() < MaxHoldTime && setCurrentState(3))
        m_presenter.repaintKeyboard();
    if (elapsed() > MaxHoldTime && setCurrentState(2)) {
        // An idle engine's elapsed time is the time of day: the current cell stays in state 2.
        m_presenter.repaintKeyboard();
    }
}

bool SelectionEngine::needsTicks() const
{
    if (m_pickCounting)
        return true;
    if (!m_presenter.keyboardReady())
        return false;
    if (isGaze(m_mode) || PressStart != 0 || !m_presenter.idleBarDrawn())
        return true;
    // After a press a scanning keyboard settles its current cell back to the offered state.
    return isScanning(m_mode) && currentIsCell() && m_model.cell(m_model.CurCol, m_model.CurRow).KeyState != 2;
}

void SelectionEngine::drawProgressPhase()
{
    using Phase = SelectionPresenter::ProgressPhase;
    const qint64 e = elapsed();
    const qint64 minHold = MinHoldTime;
    const qint64 maxHold = MaxHoldTime;
    if (e < minHold) {
        m_presenter.drawProgress({Phase::Select, minHold, qAbs(minHold - e)});
        clearIdleBar();
    } else if (e < maxHold) {
        m_presenter.drawProgress({Phase::Reject, maxHold - minHold, qAbs(maxHold - e)});
        clearIdleBar();
    } else if (!m_presenter.idleBarDrawn()) {
        m_presenter.drawProgress({Phase::Idle, minHold, minHold});
        m_presenter.setIdleBarDrawn(true);
    }
}
