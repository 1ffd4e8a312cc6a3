#pragma once
#include "SelectionPorts.h"

#include <QtGlobal>

#include <functional>
#include <optional>

class Clock;

// The engine's three timers as deadlines on its Clock: stepping across (columns), stepping down
// (rows) and the 10 ms tick. It keeps the behaviour of interval timers the stepping relies on: a
// period change restarts that timer's countdown, a timer that fires goes on at its period, the
// timer started first runs first when both fall due together, and the stepping timers and the
// tick stop when the engine has no work for them. The window side arms one timer for nextDue();
// tests and headless runs move a fake clock to it. Either way the same code decides what runs.
class DeadlineScheduler : public SteppingTimers
{
public:
    static constexpr int kTickPeriodMs = 10;
    static constexpr int kStartPeriodMs = 300; // until the settings are applied

    // What the deadlines run, and whether their work goes on.
    struct Work {
        std::function<void()> stepAcross;
        std::function<void()> stepDown;
        std::function<void()> tick;
        std::function<bool()> stepsWithTimers;
        std::function<bool()> needsTicks;
    };

    explicit DeadlineScheduler(const Clock &clock);

    void setWork(Work work) { m_work = std::move(work); }
    // Called whenever a deadline changed, so that the window side can re-arm its timer.
    void setDeadlinesChanged(std::function<void()> changed) { m_changed = std::move(changed); }

    // Starts the stepping timers and the tick as a freshly built program does.
    void start();

    // The earliest deadline on the clock's monotonic time, nothing when every timer is stopped.
    std::optional<qint64> nextDue() const;
    // Runs every deadline that is due now, in order; a run may set new deadlines.
    void runDue();

    // SteppingTimers
    void stopSteppingTimers() override;
    void setSteppingPeriods(int acrossMs, int downMs) override;
    void startSteppingTimers(FirstStep first) override;
    void wakeTick() override;

    bool acrossRunning() const { return m_across.running; }
    bool downRunning() const { return m_down.running; }
    bool tickRunning() const { return m_tick.running; }
    int acrossPeriod() const { return m_across.period; }
    int downPeriod() const { return m_down.period; }

private:
    struct Deadline {
        bool running = false;
        int period = kStartPeriodMs;
        qint64 due = 0;
        quint64 order = 0;  // when it was (re)started: the earlier goes first at the same due time
        bool inRun = false; // a deadline never runs again inside its own run (a modal box's loop)
    };
    void restart(Deadline &deadline);
    void setPeriod(Deadline &deadline, int period);
    // After a deadline ran: it goes on at its period unless its callback restarted or stopped it.
    void rearm(Deadline &deadline, qint64 ranAt, quint64 orderBefore);
    void changed();

    const Clock &m_clock;
    Work m_work;
    std::function<void()> m_changed;
    Deadline m_across;
    Deadline m_down;
    Deadline m_tick{false, kTickPeriodMs, 0, 0, false};
    quint64 m_nextOrder = 1;
};
