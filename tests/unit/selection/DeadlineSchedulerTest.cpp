#include "DeadlineRunner.h"
#include "fakes/FakeClock.h"

#include "selection/DeadlineScheduler.h"

#include <gtest/gtest.h>

#include <QStringList>

// The scheduler keeps the timing the stepping relies on; every case moves a fake clock to the
// deadlines and records what ran when.
struct DeadlineSchedulerTest : ::testing::Test {
    FakeClock clock;
    DeadlineScheduler scheduler{clock};
    QStringList ran;
    bool steps = true;
    bool ticks = false;
    std::function<void()> duringAcross;

    DeadlineSchedulerTest()
    {
        clock.now = 0;
        scheduler.setWork({[this] {
                               ran << QStringLiteral("A%1").arg(clock.now);
                               if (duringAcross)
                                   duringAcross();
                           },
                           [this] { ran << QStringLiteral("D%1").arg(clock.now); },
                           [this] { ran << QStringLiteral("T%1").arg(clock.now); }, [this] { return steps; },
                           [this] { return ticks; }});
    }
    void runUntil(qint64 end) { runDeadlinesUntil(scheduler, clock, end); }
};

TEST_F(DeadlineSchedulerTest, StartsAtTheFirstPeriodsAndGoesOnAtItsPeriods)
{
    scheduler.start();
    runUntil(650);
    // Both stepping deadlines at 300 ms, across first (started first); the tick once, then idle.
    EXPECT_EQ(ran, (QStringList{"T10", "A300", "D300", "A600", "D600"}));
    EXPECT_FALSE(scheduler.tickRunning());
}

TEST_F(DeadlineSchedulerTest, ThePeriodChangeRestartsTheCountdownAndTheTimerStartedFirstGoesFirst)
{
    scheduler.start();
    scheduler.stopSteppingTimers();
    scheduler.setSteppingPeriods(1100, 1100); // a first period with the scan start delay
    scheduler.startSteppingTimers(SteppingTimers::FirstStep::Down);
    // The first step shortens the periods: both countdowns restart from that moment.
    duringAcross = [this] { scheduler.setSteppingPeriods(1000, 1000); };
    runUntil(2200);
    EXPECT_EQ(ran.mid(1), (QStringList{"D1100", "A1100", "A2100", "D2100"}));
    // A period that does not change leaves the countdown alone.
    ran.clear();
    duringAcross = nullptr;
    clock.now = 2150;
    scheduler.setSteppingPeriods(1000, 1000);
    runUntil(3200);
    EXPECT_EQ(ran, (QStringList{"A3100", "D3100"}));
}

TEST_F(DeadlineSchedulerTest, SteppingStopsWhenTheModeNoLongerStepsAndTheTickWhenIdle)
{
    scheduler.start();
    steps = false;
    runUntil(1000);
    EXPECT_EQ(ran, (QStringList{"T10", "A300", "D300"}));
    EXPECT_FALSE(scheduler.nextDue().has_value());
    // A start in a mode that does not step starts nothing; a wake runs the tick while it has work.
    scheduler.startSteppingTimers(SteppingTimers::FirstStep::Across);
    EXPECT_FALSE(scheduler.acrossRunning());
    ticks = true;
    scheduler.wakeTick();
    runUntil(1030);
    ticks = false;
    runUntil(1100);
    EXPECT_EQ(ran.mid(3), (QStringList{"T1010", "T1020", "T1030", "T1040"}));
}

TEST_F(DeadlineSchedulerTest, ALateClockRunsEachDeadlineOnceAndADeadlineNeverRunsInsideItself)
{
    scheduler.start();
    clock.now = 5000;
    scheduler.runDue();
    EXPECT_EQ(ran, (QStringList{"T5000", "A5000", "D5000"}));
    EXPECT_EQ(scheduler.nextDue(), 5300);
    // A modal box inside the step runs the event loop: the step is not due again in there.
    ran.clear();
    int inner = 0;
    duringAcross = [&] {
        if (inner++ > 0)
            return;
        clock.now = 5900;
        scheduler.runDue();
    };
    clock.now = 5300;
    scheduler.runDue();
    // Back from the box, the missed step runs once.
    EXPECT_EQ(ran, (QStringList{"A5300", "D5900", "A5900"}));
    EXPECT_EQ(scheduler.nextDue(), 6200);
}
