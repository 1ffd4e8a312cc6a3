// How the clocks are dealt out: the likely keys pass noon soon after the lead, in order of
// likelihood, apart by what the user's press spread allows; and how that spread is learned.
#include "selection/ClockInference.h"
#include "selection/PressTimingDensity.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr qint64 kStart = 1000000;

// Three likely keys (0.4, 0.2, 0.1) and 67 rare ones sharing the rest.
ClockInference threeLikelyKeys(double separationMs)
{
    QList<int> keys;
    QList<double> priors;
    for (int key = 0; key < 70; ++key) {
        keys << key;
        priors << (key == 0 ? 0.4 : key == 1 ? 0.2 : key == 2 ? 0.1 : 0.3 / 67);
    }
    ClockInference clocks;
    clocks.setSeparationMs(separationMs);
    clocks.restart(keys, priors, kStart);
    return clocks;
}

// When a key's hand first passes noon after the lead, from the end of the lead.
qint64 firstNoon(const ClockInference &clocks, int key, qint64 from = kStart)
{
    const qint64 lead = from + ClockInference::kLeadMs;
    return clocks.nextNoon(clocks.targetOfKey(key), lead) - lead;
}

TEST(ClockInference, TheLikelyKeysPassNoonFirstInOrderAndTheRareOnesShareTheRestOfTheTurn)
{
    const ClockInference clocks = threeLikelyKeys(480);
    EXPECT_EQ(firstNoon(clocks, 0), 0) << "the likeliest at the lead";
    EXPECT_LT(firstNoon(clocks, 0), firstNoon(clocks, 1));
    EXPECT_LT(firstNoon(clocks, 1), firstNoon(clocks, 2));
    // The three likely keys (70 % of the chance) come within the first quarter of the turn...
    EXPECT_LT(firstNoon(clocks, 2), clocks.periodMs() / 4);
    // ...and the likelier of two neighbours has more of the turn to itself.
    const qint64 gap01 = firstNoon(clocks, 1) - firstNoon(clocks, 0);
    const qint64 gap12 = firstNoon(clocks, 2) - firstNoon(clocks, 1);
    EXPECT_GT(gap01, gap12);
    qint64 lastRare = 0, firstRare = clocks.periodMs();
    for (int key = 3; key < 70; ++key) {
        lastRare = std::max(lastRare, firstNoon(clocks, key));
        firstRare = std::min(firstRare, firstNoon(clocks, key));
    }
    EXPECT_GT(firstRare, firstNoon(clocks, 2));
    EXPECT_LT(lastRare, clocks.periodMs());
    // The rare keys, all alike, share what is left evenly.
    const double rareGap = double(lastRare - firstRare) / 66;
    EXPECT_GT(rareGap, 10);
    EXPECT_LT(rareGap, gap12);
}

TEST(ClockInference, AKeyGetsNoMoreOfTheTurnThanTheSeparationOrAThirdOfIt)
{
    struct Case {
        double separationMs;
        qint64 leastGap, mostGap; // between the very likely key's noon and the next one's
    };
    // One key at 0.97: by its probability it would take most of the turn.
    const Case cases[] = {{200, 100, 200}, {400, 200, 400}, {5000, 334, 667}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.separationMs);
        QList<int> keys;
        QList<double> priors;
        for (int key = 0; key < 70; ++key) {
            keys << key;
            priors << (key == 0 ? 0.97 : 0.03 / 69);
        }
        ClockInference clocks;
        clocks.setSeparationMs(c.separationMs);
        clocks.restart(keys, priors, kStart);
        qint64 next = clocks.periodMs();
        for (int key = 1; key < 70; ++key)
            next = std::min(next, firstNoon(clocks, key));
        EXPECT_GE(next, c.leastGap);
        EXPECT_LE(next, c.mostGap);
    }
}

TEST(ClockInference, APressThatChoosesNothingBringsTheKeysItLeftLikelyToNoonFirst)
{
    ClockInference clocks = threeLikelyKeys(480);
    // A user whose presses land within 40 ms or so of the noon they aim at.
    PressTimingDensity density;
    std::mt19937 random(3);
    std::normal_distribution<double> offsets(0.0, 0.04);
    QList<double> learned;
    for (int i = 0; i < PressTimingDensity::kKeptOffsets; ++i)
        learned << offsets(random);
    density.setOffsets(learned);
    // Halfway between the noons of keys 1 and 2: those two are left in question.
    const qint64 press = kStart + ClockInference::kLeadMs + (firstNoon(clocks, 1) + firstNoon(clocks, 2)) / 2;
    ASSERT_EQ(clocks.press(press, density), -1);
    clocks.respread(press);
    const qint64 one = firstNoon(clocks, 1, press);
    const qint64 two = firstNoon(clocks, 2, press);
    EXPECT_EQ(std::min(one, two), 0);
    EXPECT_LT(std::max(one, two), clocks.periodMs() / 4);
    EXPECT_GT(std::abs(one - two), 100) << "apart enough for a second press to tell them apart";
    for (int key : {0, 3, 40, 69})
        EXPECT_GT(firstNoon(clocks, key, press), std::max(one, two)) << key;
}

TEST(PressTimingDensity, TheSpreadFollowsThePressesAndIgnoresTheOddOneFarOff)
{
    PressTimingDensity density;
    EXPECT_NEAR(density.spread(), PressTimingDensity::kInitialDeviation, 0.01);
    for (const double deviation : {0.05, 0.15}) {
        SCOPED_TRACE(deviation);
        std::mt19937 random(7);
        std::normal_distribution<double> offsets(0.0, deviation);
        QList<double> learned;
        for (int i = 0; i < PressTimingDensity::kKeptOffsets; ++i)
            learned << offsets(random);
        density.setOffsets(learned);
        // The learned presses with a little of the initial guess: kernels that narrow with the
        // presses blur neither an expert's timing nor a novice's.
        const double spread = density.spread();
        EXPECT_NEAR(spread, deviation, 0.15 * deviation);
        learned.removeFirst();
        learned << 1.2;
        density.setOffsets(learned);
        EXPECT_NEAR(density.spread(), spread, 0.005);
    }
}

} // namespace
