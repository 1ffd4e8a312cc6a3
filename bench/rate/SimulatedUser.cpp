#include "SimulatedUser.h"

#include "selection/modes/ClockMode.h"
#include "selection/modes/HalvingMode.h"

#include "actions/OutputText.h"
#include "fakes/FakeClock.h"
#include "session/KeyboardSession.h"
#include "settings/SettingsStore.h"

#include <QRectF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 kNever = std::numeric_limits<qint64>::max();
// A key chosen by mistake that moved the caret (an arrow key, say) is undone by putting the
// caret back at the end of the text, as a helper or a click in the output window would; the
// user knows no plan of keys for it, so it costs this long.
constexpr qint64 kCaretRepairMs = 5000;

int firstCode(const QString &field, QChar separator, int index, int fallback)
{
    bool ok = false;
    const int code = field.split(separator).value(index).trimmed().toInt(&ok);
    return ok ? code : fallback;
}

// Where a direction key takes the current cell of the manual modes, wrapping within its row or
// column (straight) or walking the grid in reading order (shifted).
QPoint moved(QPoint cell, int direction, bool shifted, int cols, int rows)
{
    auto back = [](int v, int n) { return v <= 0 ? n - 1 : v - 1; };
    auto forward = [](int v, int n) { return v >= n - 1 ? 0 : v + 1; };
    int c = cell.x(), r = cell.y();
    switch (direction) {
    case 0: // up
        if (shifted && r <= 0)
            c = back(c, cols);
        r = back(r, rows);
        break;
    case 1: // right
        if (shifted && c >= cols - 1)
            r = forward(r, rows);
        c = forward(c, cols);
        break;
    case 2: // down
        if (shifted && r >= rows - 1)
            c = forward(c, cols);
        r = forward(r, rows);
        break;
    default: // left
        if (shifted && c <= 0)
            r = back(r, rows);
        c = back(c, cols);
    }
    return {c, r};
}

// The first direction of a shortest path from one cell to another.
int firstDirection(QPoint from, QPoint to, bool shifted, int cols, int rows)
{
    std::vector<int> first(size_t(cols * rows), -1);
    std::vector<QPoint> queue{from};
    first[size_t(from.y() * cols + from.x())] = 4;
    for (size_t i = 0; i < queue.size(); ++i) {
        const QPoint cell = queue[i];
        if (cell == to)
            return first[size_t(cell.y() * cols + cell.x())];
        for (int d = 0; d < 4; ++d) {
            const QPoint next = moved(cell, d, shifted, cols, rows);
            int &mark = first[size_t(next.y() * cols + next.x())];
            if (mark >= 0)
                continue;
            mark = cell == from ? d : first[size_t(cell.y() * cols + cell.x())];
            queue.push_back(next);
        }
    }
    return -1;
}

} // namespace

SimulatedUser::SimulatedUser(Setup setup)
    : m_session(setup.session)
    , m_clock(setup.clock)
    , m_knowledge(setup.knowledge)
    , m_profile(setup.profile)
    , m_useSuggestions(setup.useSuggestions)
    , m_random(setup.seed)
{}

qint64 SimulatedUser::now() const
{
    return m_clock.now;
}

double SimulatedUser::gauss(double sigma)
{
    return sigma > 0 ? std::normal_distribution<double>(0.0, sigma)(m_random) : 0.0;
}

qint64 SimulatedUser::aimDelay()
{
    return std::max<qint64>(50, std::llround(m_profile.reactionMs + gauss(m_profile.pressNoiseMs)));
}

void SimulatedUser::at(qint64 time, std::function<void()> action)
{
    m_events.emplace(std::make_pair(std::max(time, now()), m_eventCount++), std::move(action));
}

TypingOutcome SimulatedUser::type(const QString &target, qint64 limitMs)
{
    SettingsStore &settings = m_session.settings();
    const QChar separator = m_session.model().FieldSeparator;
    m_selectKey = firstCode(settings.GetParamStr(Setting::SelectionKeys), separator, 0, 32);
    for (int d = 0; d < 4; ++d)
        m_arrows[size_t(d)] =
            firstCode(settings.GetParamStr(Setting::DirectionKeys), separator, d, m_arrows[size_t(d)]);
    switch (m_session.engine().mode()) {
    case SelectorMode::Click: m_way = Way::Pointer; break;
    case SelectorMode::HoldStraight:
    case SelectorMode::HoldShifted: m_way = Way::Keys; break;
    case SelectorMode::GazeArrows: m_way = Way::GazeArrows; break;
    case SelectorMode::GazeMouse: m_way = Way::GazeMouse; break;
    case SelectorMode::Clock: m_way = Way::Clock; break;
    default: m_way = Way::Stepping;
    }
    const KeyboardModel &model = m_session.model();
    m_levels = {Halving::Rect{0, 0, model.ColCount - 1, model.RowCount - 1}};
    m_session.keyCarriedOut = [this](int key) { keyCarriedOut(key); };
    m_pointer = m_to = cellCentre(QPoint(model.ColCount / 2, model.RowCount / 2));
    m_session.setPointer(m_pointer.toPoint());
    if (m_way == Way::GazeMouse)
        sampleGaze();

    const qint64 start = now();
    m_goal.emplace(m_knowledge, target, m_useSuggestions);
    m_done = m_goal->update(m_session.output(), m_session.executor(), m_session.prediction());
    while (!m_done) {
        if (now() - start > limitMs) {
            // The end of the text says where it got stuck.
            m_outcome.failure = QStringLiteral("the text was not reached in %1 s; it ends \"%2\"")
                                    .arg(limitMs / 1000)
                                    .arg(m_session.output().text().right(40));
            break;
        }
        observe();
        if (m_done)
            break;
        if (m_goal->key() < 0) {
            m_outcome.failure = QStringLiteral("no key types \"%1\" or corrects the text")
                                    .arg(target.mid(m_session.output().text().size(), 1));
            break;
        }
        const qint64 engineDue = m_session.nextDue().value_or(kNever);
        const qint64 userDue = m_events.empty() ? kNever : m_events.begin()->first.first;
        if (engineDue == kNever && userDue == kNever) {
            m_outcome.failure = QStringLiteral("nothing left to do for the user or the keyboard");
            break;
        }
        // At the same moment the keyboard goes first: a press then falls into the step just begun.
        m_engineRanLast = engineDue <= userDue;
        if (m_engineRanLast) {
            m_clock.now = std::max(now(), engineDue);
            m_session.runDue();
        } else {
            m_clock.now = userDue;
            auto event = m_events.extract(m_events.begin());
            event.mapped()();
        }
    }
    m_session.keyCarriedOut = nullptr;
    m_outcome.reached = m_done;
    m_outcome.elapsedMs = now() - start;
    m_outcome.errorsMade = m_goal->errorsMade();
    m_outcome.errorsLeft = TypingGoal::errorsLeft(m_session.output().text(), target);
    return m_outcome;
}

void SimulatedUser::keyCarriedOut(int key)
{
    ++m_outcome.selections;
    m_lastCarried = key;
    m_carried = true;
}

void SimulatedUser::observe()
{
    if (m_carried) {
        m_carried = false;
        OutputText &output = m_session.output();
        const int end = int(output.text().size());
        if (output.selStart() != end || output.selLength() != 0) {
            output.setSelStart(end);
            ++m_outcome.caretRepairs;
            m_busyUntil = now() + kCaretRepairMs;
            // The eyes are on the output window meanwhile: a gaze left resting on the key that
            // moved the caret would carry it out again every dwell, and never catch up.
            if (m_way == Way::GazeMouse)
                fixate(QPointF(m_to.x(), -400), -1);
        }
        m_done = m_goal->update(m_session.output(), m_session.executor(), m_session.prediction());
        if (m_done)
            return;
        if (m_goal->looksAtList()) {
            m_busyUntil = now() + qint64(m_profile.listLookMs);
            if (m_way == Way::GazeMouse) // the eyes leave the keyboard for the list above it
                fixate(QPointF(m_to.x(), -400), -1);
        } else if (m_way == Way::Pointer && m_goal->key() == m_lastCarried) {
            m_busyUntil = now() + qint64(m_profile.reactionMs); // sees the key typed, clicks again
        }
        m_wakeAtBusyEnd = false;
    }
    if (now() < m_busyUntil) {
        if (!m_wakeAtBusyEnd) {
            m_wakeAtBusyEnd = true;
            at(m_busyUntil, [] {});
        }
        return;
    }
    if (m_goal->key() < 0)
        return;
    switch (m_way) {
    case Way::Stepping: planStepping(); break;
    case Way::Keys: planKeys(); break;
    case Way::Pointer: planPointer(); break;
    case Way::GazeMouse: planGazeMouse(); break;
    case Way::GazeArrows: planGazeArrows(); break;
    case Way::Clock: planClock(); break;
    }
}

// ---- Stepping modes: aim a press at the step that offers the target ---------------------------

SimulatedUser::Decision SimulatedUser::steppingDecision(QPoint goal) const
{
    const KeyboardModel &model = m_session.model();
    const SelectionEngine &engine = m_session.engine();
    const QPoint current(model.CurCol, model.CurRow);
    // While a whole row (column) is offered, the current cell is painted as one of the group.
    bool groupOffered = false;
    if (model.inGrid(current.x(), current.y())) {
        const auto stored = model.cell(current.x(), current.y()).state;
        groupOffered = engine.presentedState(current.x(), current.y(), stored) != stored;
    }
    switch (engine.mode()) {
    case SelectorMode::RowCellScan:
        if (groupOffered)
            return current.y() == goal.y() ? Decision::Press : Decision::Wait;
        if (current.y() != goal.y())
            return Decision::Reject; // the wrong row was taken: back to the rows
        return current == goal ? Decision::Press : Decision::Wait;
    case SelectorMode::ColumnCellScan:
        if (groupOffered)
            return current.x() == goal.x() ? Decision::Press : Decision::Wait;
        if (current.x() != goal.x())
            return Decision::Reject;
        return current == goal ? Decision::Press : Decision::Wait;
    case SelectorMode::Halving: {
        const Halving::Rect &level = m_levels.back();
        if (!level.contains(goal.x(), goal.y()))
            return Decision::Reject; // the wrong half was taken: one level up
        const Halving::Rect &half = halving().CurrentHalf();
        // The whole level offered again is no step closer.
        const bool closer = !(half == level) || level.isSingleCell();
        return half.contains(goal.x(), goal.y()) && closer ? Decision::Press : Decision::Wait;
    }
    default: return current == goal ? Decision::Press : Decision::Wait;
    }
}

void SimulatedUser::planStepping()
{
    const KeyboardModel &model = m_session.model();
    const Halving::Rect &half = halving().CurrentHalf();
    bool groupOffered = false;
    if (model.inGrid(model.CurCol, model.CurRow)) {
        const auto stored = model.cell(model.CurCol, model.CurRow).state;
        groupOffered = m_session.engine().presentedState(model.CurCol, model.CurRow, stored) != stored;
    }
    const std::array<int, 6> offer{
        model.CurCol,        model.CurRow, groupOffered ? 1 : 0, half.c0 * 1000 + half.r0, half.c1 * 1000 + half.r1,
        int(m_levels.size())};
    if (offer != m_offer) {
        m_offer = offer;
        m_offerSince = now();
        m_offerFresh = m_engineRanLast || m_releaseRestarted;
        if (m_engineRanLast)
            m_lastStepAt = now();
    }
    m_releaseRestarted = false;
    if (m_intendedActive || m_strayUpAt >= now())
        return;
    SettingsStore &settings = m_session.settings();
    const qint64 hold = settings.GetParamInt(Setting::MinHoldTime) + qint64(m_profile.holdMarginMs);
    const qint64 rejectHold = settings.GetParamInt(Setting::MaxHoldTime) + qint64(m_profile.holdMarginMs);
    switch (steppingDecision(m_knowledge.cellOf(m_goal->key()))) {
    case Decision::Wait: break;
    case Decision::Press: {
        // An offer the running scan left on show ends at the scan's next step: pressed only
        // when the press can start before it.
        if (!m_offerFresh) {
            const qint64 period = std::max(1, settings.GetParamInt(Setting::HorizontalStepPeriod));
            const qint64 nextStep = m_lastStepAt + period * ((now() - m_lastStepAt) / period + 1);
            if (now() + qint64(m_profile.reactionMs + 2 * m_profile.pressNoiseMs) >= nextStep)
                break;
        }
        press(std::max(m_offerSince, m_busyUntil) + aimDelay(), m_selectKey, hold);
        break;
    }
    case Decision::Reject: press(now() + aimDelay(), m_selectKey, rejectHold); break;
    }
}

// ---- Manual modes with a timed hold: direction keys, then the switch --------------------------

void SimulatedUser::planKeys()
{
    if (m_intendedActive || m_strayUpAt >= now())
        return;
    const KeyboardModel &model = m_session.model();
    const QPoint current(model.CurCol, model.CurRow);
    const QPoint goal = m_knowledge.cellOf(m_goal->key());
    if (current == goal) {
        press(now() + aimDelay(), m_selectKey,
              m_session.settings().GetParamInt(Setting::MinHoldTime) + qint64(m_profile.holdMarginMs));
        return;
    }
    const bool shifted = m_session.engine().mode() == SelectorMode::HoldShifted;
    const int direction = model.inGrid(current.x(), current.y())
        ? firstDirection(current, goal, shifted, model.ColCount, model.RowCount)
        : 2;
    press(now() + aimDelay(), m_arrows[size_t(std::max(direction, 0))], qint64(kStrayTapMs));
}

// ---- Presses ---------------------------------------------------------------------------------

void SimulatedUser::press(qint64 time, int key, qint64 holdMs)
{
    m_intendedActive = true;
    maybeStray(time);
    at(time, [this, key, holdMs] { startPress(key, holdMs); });
}

void SimulatedUser::startPress(int key, qint64 holdMs)
{
    // A stray tap still holds the switch: the press starts once it is up.
    if (key == m_selectKey && m_switchHeld) {
        at(m_strayUpAt + 10, [this, key, holdMs] { startPress(key, holdMs); });
        return;
    }
    ++m_outcome.presses;
    keyDown(key);
    at(now() + holdMs, [this, key] {
        keyUp(key);
        m_intendedActive = false;
    });
}

void SimulatedUser::keyDown(int key)
{
    if (key == m_selectKey) {
        m_switchHeld = true;
        m_downAt = now();
        m_halfAtPress = halving().CurrentHalf();
    }
    m_session.engine().keyDown(key);
}

int SimulatedUser::shownStage() const
{
    const KeyboardModel &model = m_session.model();
    const SelectionEngine &engine = m_session.engine();
    if (engine.mode() == SelectorMode::Halving)
        return halving().ScanStage();
    if (!model.inGrid(model.CurCol, model.CurRow))
        return 0;
    const auto stored = model.cell(model.CurCol, model.CurRow).state;
    return engine.presentedState(model.CurCol, model.CurRow, stored) != stored ? 0 : 1;
}

void SimulatedUser::keyUp(int key)
{
    const bool scanning = m_way == Way::Stepping && key == m_selectKey;
    if (scanning)
        m_stageBeforeRelease = shownStage();
    m_session.engine().keyUp(key);
    // A release that changes the stage starts a fresh scan: a whole first period and more.
    if (scanning && shownStage() != m_stageBeforeRelease) {
        m_releaseRestarted = true;
        m_lastStepAt = now() + m_session.settings().GetParamInt(Setting::ScanStartDelay);
    }
    if (key == m_selectKey)
        m_switchHeld = false;
    if (key != m_selectKey || m_session.engine().mode() != SelectorMode::Halving)
        return;
    // The user keeps track of the halves it has chosen, as the keyboard shows them.
    const qint64 held = now() - m_downAt;
    SettingsStore &settings = m_session.settings();
    if (held > settings.GetParamInt(Setting::MaxHoldTime)) {
        if (m_levels.size() > 1)
            m_levels.pop_back();
    } else if (held > settings.GetParamInt(Setting::MinHoldTime)) {
        if (m_halfAtPress.isSingleCell())
            m_levels.resize(1);
        else
            m_levels.push_back(m_halfAtPress);
    }
}

void SimulatedUser::maybeStray(qint64 from)
{
    if (std::uniform_real_distribution<double>(0, 1)(m_random) >= m_profile.strayProbability)
        return;
    const qint64 time = from + qint64(std::uniform_real_distribution<double>(0, kStrayWindowMs)(m_random));
    const int arrow = int(std::uniform_int_distribution<int>(0, 3)(m_random));
    at(time, [this, arrow] {
        const qint64 tap = qint64(kStrayTapMs);
        if (m_way == Way::GazeMouse)
            return;
        if (m_way == Way::Pointer) {
            if (!m_intendedActive)
                click(now(), tap, true);
            return;
        }
        const int key = m_way == Way::GazeArrows ? m_arrows[size_t(arrow)] : m_selectKey;
        // One switch cannot go down twice.
        if (key == m_selectKey && m_switchHeld)
            return;
        ++m_outcome.presses;
        ++m_outcome.strayPresses;
        if (key == m_selectKey)
            m_strayUpAt = now() + tap;
        keyDown(key);
        at(now() + tap, [this, key] { keyUp(key); });
    });
}

// ---- Pointer and gaze ------------------------------------------------------------------------

QPointF SimulatedUser::cellCentre(QPoint cell) const
{
    return QRectF(m_session.model().Geometry.CellRect(cell.x(), cell.y())).center();
}

void SimulatedUser::fixate(QPointF to, int key)
{
    m_from = m_pointer;
    m_to = to;
    m_fixatedKey = key;
    m_moveStart = now();
    m_arrival = now() + qint64(m_profile.gazeMoveMs);
    m_moving = true;
    at(m_arrival, [this] {
        m_moving = false;
        m_pointer = m_to;
        m_session.setPointer(m_pointer.toPoint());
        if (m_way == Way::Pointer)
            m_session.engine().pointerMove(m_pointer.toPoint().x(), m_pointer.toPoint().y());
    });
}

void SimulatedUser::sampleGaze()
{
    // On the way the tracked point sweeps from the old fixation to the new one; once there it
    // trembles around the point the tracker places it at.
    if (m_moving && m_arrival > m_moveStart) {
        const double f = double(now() - m_moveStart) / double(m_arrival - m_moveStart);
        m_pointer = m_from + (m_to - m_from) * std::clamp(f, 0.0, 1.0);
    } else {
        m_pointer = m_to + QPointF(gauss(kTremorPx), gauss(kTremorPx));
    }
    m_session.setPointer(m_pointer.toPoint());
    at(now() + kTrackerSampleMs, [this] { sampleGaze(); });
}

void SimulatedUser::click(qint64 time, qint64 holdMs, bool stray)
{
    if (!stray) {
        m_intendedActive = true;
        maybeStray(time);
    }
    at(time, [this, holdMs, stray] {
        ++m_outcome.presses;
        if (stray)
            ++m_outcome.strayPresses;
        const QPoint p = m_pointer.toPoint();
        m_session.engine().pointerDown(p.x(), p.y());
        at(now() + holdMs, [this, p, stray] {
            m_session.engine().pointerUp(p.x(), p.y());
            if (!stray)
                m_intendedActive = false;
        });
    });
}

void SimulatedUser::planPointer()
{
    if (m_moving || m_intendedActive)
        return;
    const KeyboardModel &model = m_session.model();
    const QPoint goal = m_knowledge.cellOf(m_goal->key());
    const QPoint p = m_pointer.toPoint();
    const QPoint under(model.HitColumn(p.x()), model.HitRow(p.y()));
    if (m_fixatedKey != m_goal->key() || under != goal) {
        const QPointF aim = cellCentre(goal) + QPointF(gauss(m_profile.gazeErrorPx), gauss(m_profile.gazeErrorPx));
        fixate(aim, m_goal->key());
        return;
    }
    click(now(), qint64(m_profile.holdMarginMs), false);
}

void SimulatedUser::planGazeMouse()
{
    if (m_moving)
        return;
    const KeyboardModel &model = m_session.model();
    const QPoint goal = m_knowledge.cellOf(m_goal->key());
    const QPointF aim = cellCentre(goal);
    if (m_fixatedKey != m_goal->key()) {
        fixate(aim + QPointF(gauss(m_profile.gazeErrorPx), gauss(m_profile.gazeErrorPx)), m_goal->key());
        return;
    }
    // The marker shows the gazed cell a sample after the eyes arrive; a wrong one means a new look.
    if (now() < m_arrival + kTrackerSampleMs)
        return;
    if (QPoint(model.CurCol, model.CurRow) != goal)
        fixate(aim + QPointF(gauss(m_profile.gazeErrorPx), gauss(m_profile.gazeErrorPx)), m_goal->key());
}

void SimulatedUser::planGazeArrows()
{
    if (m_intendedActive)
        return;
    const KeyboardModel &model = m_session.model();
    const QPoint goal = m_knowledge.cellOf(m_goal->key());
    if (QPoint(model.CurCol, model.CurRow) == goal)
        return; // the dwell runs
    const GazePoint &gaze = m_session.engine().gaze();
    const QPointF centre = cellCentre(goal);
    const bool across = model.HitColumn(gaze.GazeX) != goal.x();
    SettingsStore &settings = m_session.settings();
    const int step = std::max(1, settings.GetParamInt(across ? Setting::RowShift : Setting::ColumnShift));
    const double distance = across ? centre.x() - gaze.GazeX : centre.y() - gaze.GazeY;
    const int steps = std::max(1, int(std::lround(std::abs(distance) / step)));
    const int direction = across ? (distance > 0 ? 1 : 3) : (distance > 0 ? 2 : 0);
    holdArrow(m_arrows[size_t(direction)], steps);
}

void SimulatedUser::holdArrow(int key, int steps)
{
    // Held with the key's auto-repeat, released when the marker should have taken its last step.
    const qint64 down = now() + aimDelay();
    qint64 up = down + qint64(kStrayTapMs);
    if (steps > 1) {
        const qint64 last = down + kAutoRepeatDelayMs + qint64(steps - 2) * kAutoRepeatIntervalMs;
        up = std::max(down + 50, last + kAutoRepeatIntervalMs / 2 + std::llround(gauss(m_profile.pressNoiseMs)));
    }
    m_intendedActive = true;
    maybeStray(down);
    at(down, [this, key] {
        ++m_outcome.presses;
        m_session.engine().keyDown(key);
    });
    for (qint64 repeat = down + kAutoRepeatDelayMs; repeat < up; repeat += kAutoRepeatIntervalMs)
        at(repeat, [this, key] { m_session.engine().keyDown(key); });
    at(up, [this, key] {
        m_session.engine().keyUp(key);
        m_intendedActive = false;
    });
}

// ---- Clock mode ------------------------------------------------------------------------------

const Halving &SimulatedUser::halving() const
{
    const auto *mode = dynamic_cast<const HalvingMode *>(&m_session.engine().activeMode());
    return mode ? mode->halving() : m_noHalving;
}

void SimulatedUser::planClock()
{
    if (m_intendedActive)
        return;
    const auto *mode = dynamic_cast<const ClockMode *>(&m_session.engine().activeMode());
    if (!mode)
        return;
    const ClockInference &clocks = mode->inference();
    const int target = clocks.targetOfKey(m_goal->key());
    if (target < 0)
        return;
    // The hand's turn can be anticipated: no reaction time, only the spread of the press; a
    // noon closer than the time to get ready for it is let go for the next one.
    constexpr qint64 kReadyMs = 150;
    const qint64 noon = clocks.nextNoon(target, mode->nowMs() + kReadyMs);
    press(std::max(now(), noon + std::llround(gauss(m_profile.pressNoiseMs))), m_selectKey, qint64(kStrayTapMs));
}
