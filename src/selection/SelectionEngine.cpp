#include "SelectionEngine.h"

#include "keyboard/KeyboardModel.h"
#include "platform/Clock.h"
#include "settings/SettingsStore.h"

#include "SelectorModes.h"

using namespace SelectorModes;

const std::array<SelectionEngine::Mode, 10> &SelectionEngine::modes()
{
    static const std::array<Mode, 10> table{{
        {"0", kMode0, true},
        {"0A", kMode0A, true},
        {"0B", kMode0B, true},
        {"1", kMode1, false},
        {"1B", kMode1B, false},
        {"2", kMode2, false},
        {"2B", kMode2B, false},
        {"3", kMode3, false},
        {"4", kMode4, false},
        {"5", kMode5, true},
    }};
    return table;
}

int SelectionEngine::modeIndex(const QString &code)
{
    for (size_t i = 0; i < modes().size(); ++i)
        if (code == QLatin1String(modes()[i].code))
            return int(i);
    return -1;
}

SelectionEngine::SelectionEngine(SelectionHost &host, SettingsStore &settings, const Clock &clock,
                                 KeyboardModel &model)
    : m_host(host)
    , m_settings(settings)
    , m_clock(clock)
    , m_model(model)
{
}

void SelectionEngine::applySettings()
{
    MinHoldTime = m_settings.GetParamInt(14);
    MaxHoldTime = m_settings.GetParamInt(15);
    ExtendedActionDelay = m_settings.GetParamInt(16);
    ScanStartDelay = m_settings.GetParamInt(25);
}

void SelectionEngine::applySwitchKeys()
{
    QStringList skipped;
    m_keys.parse(m_settings.GetParamStr(5), m_settings.GetParamStr(26), m_model.FieldSeparator, &skipped);
    for (const QString &field : skipped)
        m_host.writeLog(QStringLiteral("Selection key \"") + field
                        + QStringLiteral("\" in parameter 5 is not a number and is ignored"));
}

// ---- Mode activation -------------------------------------------------------------------------

void SelectionEngine::restartSteppingTimers()
{
    m_host.stopSteppingTimers();
    m_host.setSteppingPeriods(m_settings.GetParamInt(19) + ScanStartDelay,
                              m_settings.GetParamInt(18) + ScanStartDelay);
    m_host.startSteppingTimers();
}

void SelectionEngine::ActivateMode()
{
    m_host.stopSteppingTimers();
    m_host.setSteppingPeriods(m_settings.GetParamInt(19) + ScanStartDelay,
                              m_settings.GetParamInt(18) + ScanStartDelay);
    m_host.showCurrentButton(-1);
    m_host.showGazeMarker(false);
    m_host.uncheckModeActions();
    ScanStage = 0;
    if (m_model.CurCol != -1 && m_model.CurRow != -1) {
        setCurrentState(0);
        m_host.repaintKeyboard();
    }
    m_model.CurCol = 0;
    m_model.CurRow = 0;
    m_host.startSteppingTimers();
}

void SelectionEngine::activateModeAt(int index)
{
    if (index < 0 || index >= int(modes().size()))
        return;
    const Mode &mode = modes()[size_t(index)];
    ActivateMode();
    if (isGaze(mode.selectorMode))
        m_host.showGazeMarker(true);
    m_host.checkModeAction(index);
    SelectorMode = mode.selectorMode;
    if (SelectorMode == kMode3)
        halvingInit();
    if (isGaze(SelectorMode))
        gazeInit();
    m_host.setMouseSelection(mode.mouse);
    m_host.writeLog(QStringLiteral("Mode ") + QString::number(SelectorMode));
    m_settings.SetParamStr(1, QLatin1String(mode.code));
    if (SelectorMode == kMode2 || SelectorMode == kMode2B) {
        const int key = currentKey();
        AnnounceKey(key);
        m_host.showCurrentButton(key);
    }
}

void SelectionEngine::gazeInit()
{
    // The dwell starts at the activation: without this an idle engine (PressStart 0) would
    // find the dwell complete and carry out a key the user never looked at.
    PressStart = m_clock.NowMs();
}

void SelectionEngine::pressLost()
{
    if (!isGaze(SelectorMode))
        PressStart = 0;
}

void SelectionEngine::restoreMode()
{
    const int index = modeIndex(m_settings.GetParamStr(1));
    activateModeAt(index < 0 ? 0 : index); // mode 0 writes "0" back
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

void SelectionEngine::setCurrentState(int state)
{
    if (currentIsCell())
        m_model.cell(m_model.CurCol, m_model.CurRow).KeyState = state;
}

// ---- Keys ------------------------------------------------------------------------------------

void SelectionEngine::FormKeyDown(int key)
{
    clearIdleBar();
    if (!m_host.keyboardReady())
        return;
    if (PressStart == 0)
        PressStart = m_clock.NowMs(); // a running press is never restarted (auto-repeat)
    if ((SelectorMode == kMode0 || SelectorMode == kMode0A) && IsArrowKey(key))
        moveStraight(key);
    if (SelectorMode == kMode0B && IsArrowKey(key))
        moveShifted(key);
    if (SelectorMode == kMode0 && m_keys.isSelectKey(key)) {
        setCurrentState(3);
        SelectKey(currentKey());
    }
    if (SelectorMode == kMode4 && IsArrowKey(key))
        gazeArrowMove(key);
    m_host.repaintKeyboard();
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
    m_host.showCurrentButton(currentKey());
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
    m_host.showCurrentButton(currentKey());
}

void SelectionEngine::FormKeyUp(int key)
{
    const int stageBefore = ScanStage;
    clearIdleBar();
    if (!m_host.keyboardReady())
        return;
    const bool selectKey = m_keys.isSelectKey(key);
    if (selectKey && PressStart != 0)
        PressStart = m_clock.NowMs() - PressStart; // the held time, modulo 2^32
    const quint32 held = selectKey ? PressStart : 0;
    // Ended before the key is carried out: a command that shows a box or delivers to another
    // application lets ticks run, which would take the held time for a press long past.
    if (SelectorMode != kMode4)
        PressStart = 0;

    if (SelectorMode == kMode3 && selectKey)
        halvingStep(held);
    if (selectKey && (isScanning(SelectorMode) || SelectorMode == kMode0A || SelectorMode == kMode0B))
        holdRelease(held);

    if (SelectorMode != kMode4)
        PressStart = 0; // any released key ends the press
    if (SelectorMode == kMode0 && selectKey) {
        setCurrentState(2);
        m_host.repaintKeyboard();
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
        if (isScanning(SelectorMode)) {
            setCurrentState(0);
            m_model.CurCol = 0;
            m_model.CurRow = 0;
        }
        m_host.repaintKeyboard();
    }
    if (release != Release::Select)
        return;
    if (ScanStage == 0) {
        ScanStage = 1;
        if (SelectorMode == kMode1 || SelectorMode == kMode1B) {
            AnnounceKey(currentKey());
            m_host.showCurrentButton(currentKey());
        } else {
            ScanStage = 0;
            SelectKey(currentKey());
            if (SelectorMode == kMode2 || SelectorMode == kMode2B) {
                setCurrentState(0);
                m_model.CurCol = 0;
                m_model.CurRow = 0;
            }
            m_host.repaintKeyboard();
        }
    } else {
        ScanStage = 0;
        SelectKey(currentKey());
        setCurrentState(0);
        m_model.CurCol = 0;
        m_model.CurRow = 0;
        m_host.repaintKeyboard();
    }
}

// ---- Timers ----------------------------------------------------------------------------------

void SelectionEngine::Timer1Timer()
{
    // The first tick after a restart ends the longer first period of both timers.
    m_host.setSteppingPeriods(m_settings.GetParamInt(19), m_settings.GetParamInt(18));
    if (!m_host.keyboardReady() || PressStart != 0)
        return; // nothing steps while a switch is held
    horizontalStep();
}

void SelectionEngine::Timer2Timer()
{
    m_host.setSteppingPeriods(m_settings.GetParamInt(19), m_settings.GetParamInt(18));
    if (!m_host.keyboardReady() || PressStart != 0)
        return;
    verticalStep();
}

void SelectionEngine::Timer3Timer()
{
    targetPickStep();
    if (!m_host.keyboardReady())
        return;
    if (isGaze(SelectorMode)) {
        gazeDwellStep();
        return;
    }
    drawProgressPhase();

    if (PressStart != 0 && elapsed() > ExtendedActionDelay) {
        // Cleared before the command runs: a modal window inside it lets ticks run again.
        PressStart = 0;
        m_host.writeLog(QStringLiteral("Extended Action executed (delay>") + QString::number(ExtendedActionDelay)
                        + QLatin1Char(')'));
        m_host.runCommand(m_settings.GetParamStr(17));
    }

    if (!isScanning(SelectorMode))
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
    if (elapsed() > MinHoldTime && elapsed() < MaxHoldTime) {
        setCurrentState(3);
        m_host.repaintKeyboard();
    }
    if (elapsed() > MaxHoldTime) {
        // An idle engine's elapsed time is the time of day: the current cell stays in state 2.
        setCurrentState(2);
        m_host.repaintKeyboard();
    }
}

void SelectionEngine::drawProgressPhase()
{
    using Phase = SelectionHost::ProgressPhase;
    const qint64 e = elapsed();
    const qint64 minHold = MinHoldTime;
    const qint64 maxHold = MaxHoldTime;
    if (e < minHold) {
        m_host.drawProgress({Phase::Select, minHold, qAbs(minHold - e)});
        clearIdleBar();
    } else if (e < maxHold) {
        m_host.drawProgress({Phase::Reject, maxHold - minHold, qAbs(maxHold - e)});
        clearIdleBar();
    } else if (!m_host.idleBarDrawn()) {
        m_host.drawProgress({Phase::Idle, minHold, minHold});
        m_host.setIdleBarDrawn(true);
    }
}
