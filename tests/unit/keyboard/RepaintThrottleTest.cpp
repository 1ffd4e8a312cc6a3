/*
 * Checks with a hand-driven clock when a repaint may happen. request returns 0 when painting is
 * due now and records the time, or else the milliseconds left of the delay, recording nothing. A
 * forced request paints regardless and starts the delay anew.
 */
#include "keyboard/RepaintThrottle.h"

#include "fakes/FakeClock.h"

#include <gtest/gtest.h>

namespace {

struct Throttle : ::testing::Test {
    FakeClock clock;
    // Works through a pointer to the clock, so the clock is declared first and outlives it.
    RepaintThrottle throttle{&clock};
};

TEST_F(Throttle, TheFirstRepaintAlwaysPaints)
{
    clock.now = 3; // a monotonic clock may start near zero
    EXPECT_EQ(throttle.request(false), 0);
    EXPECT_EQ(throttle.lastRepaintMs(), 3);
}

TEST_F(Throttle, ARepaintWithinTheDelayIsDeferredToItsEnd)
{
    throttle.setDelay(100);
    ASSERT_EQ(throttle.request(false), 0);
    clock.advance(20);
    EXPECT_EQ(throttle.request(false), 80);
    EXPECT_EQ(throttle.lastRepaintMs(), 1000); // nothing painted, nothing recorded
    clock.advance(79);
    EXPECT_EQ(throttle.request(false), 1);
    clock.advance(1);
    EXPECT_EQ(throttle.request(false), 0);
    EXPECT_EQ(throttle.lastRepaintMs(), 1100);
}

TEST_F(Throttle, AForcedRepaintAlwaysPaintsAndRestartsTheDelay)
{
    throttle.setDelay(100);
    ASSERT_EQ(throttle.request(false), 0);
    clock.advance(20);
    EXPECT_EQ(throttle.request(true), 0);
    EXPECT_EQ(throttle.lastRepaintMs(), 1020);
    clock.advance(50);
    // 1020 + 100 - 1070 leaves 50; counted from the first repaint it would be 30.
    EXPECT_EQ(throttle.request(false), 50);
}

TEST_F(Throttle, DelayIsAtLeastFiftyMilliseconds)
{
    const std::pair<int, int> cases[] = {{0, 50}, {-10, 50}, {30, 50}, {50, 50}, {51, 51}, {500, 500}};
    for (auto [setting, delay] : cases) {
        throttle.setDelay(setting);
        EXPECT_EQ(throttle.delay(), delay) << setting;
    }
    throttle.setDelay(10);
    ASSERT_EQ(throttle.request(false), 0);
    clock.advance(20);
    // The setting of 10 was raised to 50, so 50 - 20 = 30 remain.
    EXPECT_EQ(throttle.request(false), 30);
}

} // namespace
