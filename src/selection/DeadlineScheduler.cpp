#include "DeadlineScheduler.h"

#include "core/Clock.h"

DeadlineScheduler::DeadlineScheduler(const Clock &clock)
    : m_clock(clock)
{}

void DeadlineScheduler::start()
{
    restart(m_across);
    restart(m_down);
    restart(m_tick);
    changed();
}

void DeadlineScheduler::restart(Deadline &deadline)
{
    deadline.running = true;
    deadline.due = m_clock.monotonicMs() + deadline.period;
    deadline.order = m_nextOrder++;
}

void DeadlineScheduler::setPeriod(Deadline &deadline, int period)
{
    period = qMax(1, period);
    if (deadline.period == period)
        return;
    deadline.period = period;
    // As with an interval timer, a new period restarts a running countdown.
    if (deadline.running)
        restart(deadline);
}

std::optional<qint64> DeadlineScheduler::nextDue() const
{
    std::optional<qint64> next;
    for (const Deadline *deadline : {&m_across, &m_down, &m_tick})
        if (deadline->running && !deadline->inRun && (!next || deadline->due < *next))
            next = deadline->due;
    return next;
}

void DeadlineScheduler::runDue()
{
    // Each pass runs the one deadline that is due first; a callback may move any deadline.
    // Bounded, so that a clock far ahead of the deadlines catches up instead of spinning.
    for (int pass = 0; pass < 64; ++pass) {
        const qint64 now = m_clock.monotonicMs();
        Deadline *first = nullptr;
        for (Deadline *deadline : {&m_across, &m_down, &m_tick})
            if (deadline->running && !deadline->inRun && deadline->due <= now
                && (!first || deadline->due < first->due
                    || (deadline->due == first->due && deadline->order < first->order)))
                first = deadline;
        if (!first)
            break;
        const quint64 orderBefore = first->order;
        first->inRun = true;
        if (first == &m_across) {
            if (m_work.stepAcross)
                m_work.stepAcross();
            rearm(m_across, now, orderBefore);
            if (m_work.stepsWithTimers && !m_work.stepsWithTimers())
                m_across.running = false;
        } else if (first == &m_down) {
            if (m_work.stepDown)
                m_work.stepDown();
            rearm(m_down, now, orderBefore);
            if (m_work.stepsWithTimers && !m_work.stepsWithTimers())
                m_down.running = false;
        } else {
            if (m_work.tick)
                m_work.tick();
            rearm(m_tick, now, orderBefore);
            if (m_work.needsTicks && !m_work.needsTicks())
                m_tick.running = false;
        }
        first->inRun = false;
    }
    changed();
}

void DeadlineScheduler::rearm(Deadline &deadline, qint64 ranAt, quint64 orderBefore)
{
    if (!deadline.running || deadline.order != orderBefore)
        return; // stopped, or restarted from inside its own run
    deadline.due += deadline.period;
    // A late run does not fire again for every period it missed.
    if (deadline.due <= ranAt)
        deadline.due = ranAt + deadline.period;
    deadline.order = m_nextOrder++;
}

void DeadlineScheduler::stopSteppingTimers()
{
    m_across.running = false;
    m_down.running = false;
    changed();
}

void DeadlineScheduler::setSteppingPeriods(int acrossMs, int downMs)
{
    setPeriod(m_across, acrossMs);
    setPeriod(m_down, downMs);
    changed();
}

void DeadlineScheduler::startSteppingTimers(FirstStep first)
{
    if (m_work.stepsWithTimers && !m_work.stepsWithTimers())
        return; // nothing steps in this mode: no wake-ups for nothing
    if (first == FirstStep::Down) {
        restart(m_down);
        restart(m_across);
    } else {
        restart(m_across);
        restart(m_down);
    }
    changed();
}

void DeadlineScheduler::wakeTick()
{
    if (m_tick.running)
        return;
    restart(m_tick);
    changed();
}

void DeadlineScheduler::changed()
{
    if (m_changed)
        m_changed();
}
