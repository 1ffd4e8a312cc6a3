// The engine's timers run only while they have observable work, and the stepping timers
// fall due in the order that never costs the scanning user a step.
#include "EngineFixture.h"

#include <map>

namespace {

using QuietEngine = EngineFixture;

// Ticks until the engine says it needs no more; false when it never settles.
bool settle(EngineFixture &f)
{
    for (int i = 0; i < 1000; ++i) {
        if (!f.engine.needsTicks())
            return true;
        f.tick();
    }
    return false;
}

TEST_F(QuietEngine, SettlesInEveryModeAndWakesForAPressAtOnce)
{
    for (const char *code : {"0", "0A", "0B", "1", "1B", "2", "2B", "3"}) {
        SCOPED_TRACE(code);
        activate(code);
        ASSERT_TRUE(settle(*this));
        const int repaints = host.repaints;
        const int wakes = host.tickWakes;
        tick(); // a stray tick of a quiet engine changes nothing on screen
        EXPECT_EQ(host.repaints, repaints);

        engine.keyDown(kSpace);
        EXPECT_EQ(host.tickWakes, wakes + 1);
        EXPECT_TRUE(engine.needsTicks());
        tick(2500);
        EXPECT_TRUE(engine.needsTicks()) << "the held press keeps the tick";
        engine.keyUp(kSpace);
        EXPECT_TRUE(settle(*this));
    }
}

TEST_F(QuietEngine, GazeAndTargetPickKeepTheTickAndAKeyboardInLoadingDoesNot)
{
    activate("4");
    EXPECT_FALSE(settle(*this)) << "a gaze dwell needs every tick";
    activate("0");
    ASSERT_TRUE(settle(*this));
    const int wakes = host.tickWakes;
    engine.startTargetPick();
    EXPECT_EQ(host.tickWakes, wakes + 1);
    EXPECT_TRUE(engine.needsTicks());
    tick(2100);
    EXPECT_TRUE(settle(*this)) << "the pick is done";
    host.ready = false;
    engine.clearIdleBar();
    EXPECT_FALSE(engine.needsTicks());
}

// Two stepping timers with the semantics of QTimer: changing a running timer's period restarts
// its countdown, and timers that fall due together fire in the order they were (re)started.
struct SimulatedSteppingTimers : SteppingTimers {
    struct Timer {
        int period = 300;
        bool running = false;
        qint64 due = 0;
        quint64 sequence = 0;
    };
    FakeClock &clock;
    Timer across, down;
    quint64 sequence = 0;

    explicit SimulatedSteppingTimers(FakeClock &c)
        : clock(c)
    {}
    void restart(Timer &t)
    {
        t.running = true;
        t.due = clock.now + t.period;
        t.sequence = ++sequence;
    }
    void stopSteppingTimers() override { across.running = down.running = false; }
    void setSteppingPeriods(int acrossMs, int downMs) override
    {
        for (auto [timer, ms] : {std::pair{&across, acrossMs}, std::pair{&down, downMs}})
            if (timer->period != ms) {
                timer->period = ms;
                if (timer->running)
                    restart(*timer);
            }
    }
    void startSteppingTimers(FirstStep first) override
    {
        if (first == FirstStep::Down) {
            restart(down);
            restart(across);
        } else {
            restart(across);
            restart(down);
        }
    }
    void wakeTick() override {}
};

struct ScanningUser : EngineFixture {
    SimulatedSteppingTimers timers{clock};
    SelectionEngine scanner{{host, timers, host, host}, settings, clock, model};

    ScanningUser()
    {
        scanner.applySettings();
        scanner.applySwitchKeys();
    }
    // Runs the timers and the tick for ms milliseconds, one millisecond at a time.
    void run(qint64 ms)
    {
        for (const qint64 end = clock.now + ms; clock.now < end;) {
            clock.advance(1);
            for (;;) {
                SimulatedSteppingTimers::Timer *next = nullptr;
                for (auto *t : {&timers.across, &timers.down})
                    if (t->running && t->due <= clock.now && (!next || t->sequence < next->sequence))
                        next = t;
                if (!next)
                    break;
                timers.restart(*next);
                if (next == &timers.across)
                    scanner.stepAcross();
                else
                    scanner.stepDown();
            }
            if (clock.now % 10 == 0)
                scanner.onEngineTick();
        }
    }
    // Milliseconds until the offered cell leaves (col, row); 0 when it never does in 5 s.
    qint64 offeredFor(QPoint cell)
    {
        const qint64 start = clock.now;
        while (clock.now - start < 5000) {
            run(1);
            if (current() != cell)
                return clock.now - start;
        }
        return 0;
    }
};

TEST_F(ScanningUser, AfterACarriedKeyTheFirstRowIsOfferedForOneStepAndTheDelay)
{
    struct Case {
        const char *mode;
        QPoint afterCarry;
    };
    for (const Case &c : {Case{"1", {0, 0}}, Case{"1B", {0, 0}}}) {
        SCOPED_TRACE(c.mode);
        settings.SetParamStr(Setting::SelectorMode, QLatin1String(c.mode));
        scanner.restoreMode();
        EXPECT_EQ(offeredFor({0, 0}), 900) << "first step after activation";
        run(850);
        // Select the offered row (or column), then a cell in it.
        const qsizetype chosen = host.chosenKeys.size();
        for (int press = 0; press < 2; ++press) {
            scanner.keyDown(kSpace);
            run(2500);
            scanner.keyUp(kSpace);
        }
        EXPECT_EQ(host.chosenKeys.size(), chosen + 1);
        ASSERT_EQ(current(), c.afterCarry);
        EXPECT_EQ(offeredFor(c.afterCarry), 900);
    }
}

} // namespace
