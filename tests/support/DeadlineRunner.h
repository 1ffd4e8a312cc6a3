#pragma once
#include "fakes/FakeClock.h"

#include "selection/DeadlineScheduler.h"

// Moves a fake clock deadline by deadline up to end, running what falls due on the way.
inline void runDeadlinesUntil(DeadlineScheduler &scheduler, FakeClock &clock, qint64 end)
{
    while (const std::optional<qint64> due = scheduler.nextDue()) {
        if (*due > end)
            break;
        clock.now = *due;
        scheduler.runDue();
    }
    clock.now = end;
}
