// Calls that can block without bound: a call that overruns leaves the guard stalled, refusing
// further calls at once, until the stalled call has come back.
#include "platform/StallGuard.h"

#include <atomic>
#include <future>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

TEST(StallGuard, ACallThatComesBackInTimeIsDone)
{
    StallGuard guard;
    int answer = 0;
    EXPECT_TRUE(guard.run([&answer] { answer = 42; }, milliseconds(10000)));
    EXPECT_EQ(answer, 42);
    EXPECT_FALSE(guard.stalled());
}

TEST(StallGuard, AnOverrunningCallStallsTheGuardUntilItComesBack)
{
    StallGuard guard;
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    auto ran = std::make_shared<std::atomic_int>(0);

    EXPECT_FALSE(guard.run([released, ran] { released.wait(); ++*ran; }, milliseconds(50)));
    EXPECT_TRUE(guard.stalled());
    // Refused at once, and never run later either.
    EXPECT_FALSE(guard.run([ran] { *ran += 100; }, milliseconds(10000)));

    release->set_value();
    for (int i = 0; i < 10000 && guard.stalled(); ++i)
        std::this_thread::sleep_for(milliseconds(1));
    EXPECT_FALSE(guard.stalled());
    EXPECT_TRUE(guard.run([ran] { ++*ran; }, milliseconds(10000)));
    EXPECT_EQ(*ran, 2);
}

TEST(StallGuard, AGuardWithAStuckCallEndsAtOnce)
{
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    {
        StallGuard guard;
        EXPECT_FALSE(guard.run([released] { released.wait(); }, milliseconds(20)));
    } // the destructor leaves the stuck call behind instead of waiting for it
    release->set_value();
}

} // namespace
