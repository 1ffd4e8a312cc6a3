// What helps the gaze modes: a dwell per key that follows the language model within a floor and
// a ceiling, the steadying filter on the gaze mouse's pointer, and the grace time that keeps a
// dwell across a brief exit. All on the fake clock, ticking every 10 ms.
#include "GazeFixture.h"

#include <QSet>

#include <gmock/gmock.h>

namespace {

// Key 23 lies in cell (3, 2), key 24 beside it in cell (4, 2); the border between them is at
// x = 400 of the picture.
constexpr int kKey = 23, kNeighbour = 24;

struct GazeAssist : GazeFixture {
    GazeAssist() { engine.applySettings(); }

    void set(int line, int value)
    {
        settings.SetParamInt(line, value);
        engine.applySettings();
    }
    // The language model as the fake host tells it: this key has probability p, every other
    // key shares the rest; 70 keys are known to it.
    void keyProbability(int key, double p)
    {
        host.probabilityOfKey = [key, p](int k) { return k == key ? p : (1.0 - std::max(p, 0.0)) / 69; };
    }
    // Milliseconds from activating the gaze mouse on cell (3, 2) to its key being carried out.
    int firstChoiceOnKey()
    {
        pointAtCell(3, 2);
        activate("5");
        const QList<int> times = choiceTimes(6000);
        activate("0");
        return times.value(0, -1);
    }
};

struct DwellCase {
    const char *name;
    double probability; // -1: a key the model knows nothing about
    int followsModel, floorPercent, ceilingPercent;
    int dwellMs;
};

TEST_F(GazeAssist, EachKeysDwellFollowsItsProbabilityWithinTheFloorAndTheCeiling)
{
    // The selection time is 2 s; an even share among 70 keys is 1/70.
    const DwellCase cases[] = {
        {"an even share keeps the selection time", 1.0 / 70, 1, 60, 160, 2000},
        {"twice an even share: a fifth less", 2.0 / 70, 1, 60, 160, 1600},
        {"half an even share: a fifth more", 0.5 / 70, 1, 60, 160, 2400},
        {"a likely key stops at the floor", 0.5, 1, 60, 160, 1200},
        {"an unlikely key stops at the ceiling", 0.0005, 1, 60, 160, 3200},
        {"an impossible key stops at the ceiling", 0.0, 1, 60, 160, 3200},
        {"a lower floor", 0.5, 1, 30, 160, 600},
        {"a higher ceiling lets the unlikely key take its own time", 0.0005, 1, 60, 300, 3935},
        {"a command keeps the selection time", -1, 1, 60, 160, 2000},
        {"switched off, a likely key keeps the selection time", 0.5, 0, 60, 160, 2000},
        {"switched off, an unlikely key keeps the selection time", 0.0005, 0, 60, 160, 2000},
        {"an old profile's 0 floor and ceiling are the built-in ones", 0.5, 1, 0, 0, 700},
    };
    for (const DwellCase &c : cases) {
        SCOPED_TRACE(c.name);
        settings.SetParamInt(Setting::GazeDwellFollowsModel, c.followsModel);
        settings.SetParamInt(Setting::GazeDwellFloor, c.floorPercent);
        set(Setting::GazeDwellCeiling, c.ceilingPercent);
        keyProbability(kKey, c.probability);
        host.progress.clear();
        const int chosenAfter = firstChoiceOnKey();
        EXPECT_GT(chosenAfter, c.dwellMs);
        EXPECT_LE(chosenAfter, c.dwellMs + 30);
        // The progress bar runs over the key's own dwell.
        ASSERT_FALSE(host.progress.isEmpty());
        EXPECT_EQ(host.progress.first().total, c.dwellMs);
    }
    // Without a language model every key keeps the selection time.
    host.probabilityOfKey = nullptr;
    const int chosenAfter = firstChoiceOnKey();
    EXPECT_GT(chosenAfter, 2000);
    EXPECT_LE(chosenAfter, 2030);
}

TEST_F(GazeAssist, ALikelyKeyIsCarriedOutBeforeAnUnlikelyOneAtEqualGaze)
{
    // The text so far makes key 23 likely and key 24 unlikely; the gaze rests on both alike.
    host.probabilityOfKey = [](int k) { return k == kKey ? 0.3 : k == kNeighbour ? 0.001 : 0.7 / 68; };
    const int likely = firstChoiceOnKey();
    pointAtCell(4, 2);
    activate("5");
    host.chosenKeys.clear();
    const QList<int> times = choiceTimes(6000);
    ASSERT_FALSE(times.isEmpty());
    EXPECT_EQ(host.chosenKeys.first(), kNeighbour);
    EXPECT_LT(likely, times.first());
    // The ring on the likely key fills in its own, shorter time (0.7 s; the first tick finds the
    // pointer on the key).
    pointAtCell(3, 2);
    activate("5");
    run(360);
    EXPECT_EQ(engine.overlay(3, 2).dwellPermille, 500);
}

TEST_F(GazeAssist, TheNextKeysDwellFollowsTheTextWithTheLastKeyInIt)
{
    // Key 24 is unlikely until K23 has been typed, and likely right after it.
    set(Setting::GazeFilterMinCutoff, 0);
    host.probabilityOfKey = [this](int k) {
        const bool after = output.text().endsWith(QLatin1String("K23"));
        return k == kKey ? (after ? 0.0001 : 0.5) : k == kNeighbour ? (after ? 0.5 : 0.0001) : 0.5 / 68;
    };
    pointAtCell(3, 2);
    activate("5");
    EXPECT_NEAR(choiceTimes(1000).value(0), 700, 30);
    pointAtCell(4, 2);
    host.chosenKeys.clear();
    EXPECT_NEAR(choiceTimes(1000).value(0), 700, 30);
    EXPECT_EQ(host.chosenKeys, QList<int>{kNeighbour});
}

TEST_F(GazeAssist, AKeyJustCarriedOutNeedsTheLongestDwellBeforeItRepeats)
{
    // Always likely, yet a gaze still resting on the key after its selection (the eyes on their
    // way elsewhere) repeats it only after the ceiling: 250 % of the 2 s selection time.
    set(Setting::GazeFilterMinCutoff, 0); // the raw point: the look back arrives at once
    keyProbability(kKey, 0.5);
    pointAtCell(3, 2);
    activate("5");
    const QList<int> times = choiceTimes(11000);
    ASSERT_EQ(times.size(), 3);
    EXPECT_NEAR(times[0], 700, 30);
    EXPECT_NEAR(times[1] - times[0], 5000, 30);
    EXPECT_NEAR(times[2] - times[1], 5000, 30);
    // Looking away and back makes it a fresh dwell again, at the key's own time.
    pointAtCell(5, 5);
    run(500);
    pointAtCell(3, 2);
    host.chosenKeys.clear();
    EXPECT_NEAR(choiceTimes(1500).value(0), 700, 30);
}

// ---- Resting and sweeping --------------------------------------------------------------------

struct SweepCase {
    const char *name;
    int swingPx;  // the pointer swings this far to and fro inside the key, every 50 ms
    int swingMs;  // for this long, then rests
    int chosenAt; // when the likely key (0.7 s dwell) is carried out
};

TEST_F(GazeAssist, AKeyThePointerMovesOverNeedsTheSelectionTimeOnlyARestingPointerGetsItsShortDwell)
{
    set(Setting::GazeFilterMinCutoff, 0);
    keyProbability(kKey, 0.5);
    const SweepCase cases[] = {
        {"a still pointer", 0, 0, 700},
        {"a tremor of 10 px is rest", 10, 3000, 700},
        {"swinging 60 px for 1.5 s, then resting", 60, 1500, 1530}, // rest is seen 80 ms on
        {"swinging 60 px all along: the selection time", 60, 3000, 2000},
    };
    for (const SweepCase &c : cases) {
        SCOPED_TRACE(c.name);
        pointAt(320, 125);
        activate("5");
        host.chosenKeys.clear();
        int chosenAt = -1;
        for (int t = 10; t <= 3000 && chosenAt < 0; t += 10) {
            if (t < c.swingMs && t % 50 == 0)
                pointAt(320 + ((t / 50) % 2 ? c.swingPx : 0), 125);
            tick();
            if (!host.chosenKeys.isEmpty())
                chosenAt = t;
        }
        EXPECT_EQ(host.chosenKeys.value(0), kKey);
        EXPECT_NEAR(chosenAt, c.chosenAt, 30);
        activate("0");
    }
}

// ---- A likely key reaches into its neighbours ------------------------------------------------

struct ReachCase {
    const char *name;
    QPoint point;  // on the picture; key 23 is cell (3, 2): x 300-399, y 100-149
    double likely; // probability of key 24 (right of 23) and key 33 (below it)
    double gazed;  // probability of key 23
    QPoint cell;   // the cell the point means
};

TEST_F(GazeAssist, ALikelierNeighbourClaimsABandAlongItsBorderNeverTheKeysCentre)
{
    set(Setting::GazeFilterMinCutoff, 0);
    // The band is at most 20 % of a key across the border: 20 px beside, 10 px below (cells of
    // 100 x 50), reached at 16 times the probability.
    const ReachCase cases[] = {
        {"no likelier neighbour", {395, 125}, 0.01, 0.5, {3, 2}},
        {"16 x likelier, 5 px from the border beside", {395, 125}, 0.32, 0.02, {4, 2}},
        {"16 x likelier, 18 px from the border beside", {382, 125}, 0.32, 0.02, {4, 2}},
        {"16 x likelier, 25 px from the border beside", {375, 125}, 0.32, 0.02, {3, 2}},
        {"4 x likelier reaches half as far", {388, 125}, 0.08, 0.02, {3, 2}},
        {"4 x likelier, 4 px from the border", {396, 125}, 0.08, 0.02, {4, 2}},
        {"16 x likelier, 5 px above the border below", {350, 145}, 0.32, 0.02, {3, 3}},
        {"16 x likelier, 12 px above the border below", {350, 138}, 0.32, 0.02, {3, 2}},
        {"the centre stays its own", {350, 125}, 0.9, 0.0001, {3, 2}},
    };
    for (const ReachCase &c : cases) {
        SCOPED_TRACE(c.name);
        host.probabilityOfKey = [c](int k) { return k == kKey ? c.gazed : k == 24 || k == 33 ? c.likely : 0.001; };
        pointAtCell(7, 5);
        activate("5");
        tick();
        pointAt(c.point.x(), c.point.y()); // the gaze arrives
        tick();
        EXPECT_EQ(current(), c.cell);
        activate("0");
    }
    // Without a language model, or with the dwell not following it, every key keeps its area.
    host.probabilityOfKey = [](int k) { return k == kKey ? 0.02 : k == 24 ? 0.32 : 0.001; };
    set(Setting::GazeDwellFollowsModel, 0);
    pointAt(395, 125);
    activate("5");
    tick();
    EXPECT_EQ(current(), QPoint(3, 2));
}

// ---- The steadying filter --------------------------------------------------------------------

TEST_F(GazeAssist, TheFilterHoldsATremblingPointOnOneKey)
{
    // The tracker's point trembles 6 px either side of x = 396, across the border at 400, with a
    // new sample every 30 ms. Grace time off, so only the filter can keep the dwell.
    set(Setting::GazeGraceTime, 0);
    for (const int cutoff : {100, 0}) {
        SCOPED_TRACE(cutoff ? "filtered" : "raw");
        set(Setting::GazeFilterMinCutoff, cutoff);
        pointAt(396, 125);
        activate("5");
        QSet<int> cells;
        host.chosenKeys.clear();
        for (int t = 0; t < 2500; t += 10) {
            if (t % 30 == 0)
                pointAt(396 + ((t / 30) % 2 ? 6 : -6), 125);
            tick();
            cells << current().x();
        }
        if (cutoff) {
            EXPECT_EQ(cells, QSet<int>{3});
            EXPECT_EQ(host.chosenKeys, QList<int>{kKey});
        } else {
            EXPECT_EQ(cells, (QSet<int>{3, 4}));
            EXPECT_THAT(host.chosenKeys, ::testing::IsEmpty()); // every crossing restarted the dwell
        }
        activate("0");
    }
}

TEST_F(GazeAssist, TheFilterFollowsAFastMoveWithinAFewSamples)
{
    // A look across the keyboard: from cell (1, 2) to cell (7, 2), 600 px in one sample.
    pointAtCell(1, 2);
    activate("5");
    run(500);
    ASSERT_EQ(current(), QPoint(1, 2));
    pointAtCell(7, 2);
    int ticks = 0;
    while (current() != QPoint(7, 2) && ticks < 20) {
        tick();
        ++ticks;
    }
    EXPECT_LE(ticks, 5);
    // And it settles on the point itself, not short of it.
    run(300);
    EXPECT_EQ(gazePoint(), QPoint(750, 125));
}

// ---- The grace time --------------------------------------------------------------------------

struct GraceCase {
    const char *name;
    QPoint away; // picture pixel looked at in between
    int awayMs;
    int graceMs;
    bool kept;
};

TEST_F(GazeAssist, AGazeBackWithinTheGraceTimeKeepsTheDwell)
{
    set(Setting::GazeFilterMinCutoff, 0); // the raw point, so that an exit is exactly as long as given
    const GraceCase cases[] = {
        {"a neighbour for 100 ms", {450, 125}, 100, 150, true},
        {"a neighbour for 150 ms", {450, 125}, 150, 150, true},
        {"a neighbour for 300 ms", {450, 125}, 300, 150, false},
        {"a neighbour for 100 ms, no grace time", {450, 125}, 100, 0, false},
        {"off the keys for 100 ms", {1200, 125}, 100, 150, true},
        {"off the keys for 400 ms", {1200, 125}, 400, 150, false},
    };
    for (const GraceCase &c : cases) {
        SCOPED_TRACE(c.name);
        set(Setting::GazeGraceTime, c.graceMs);
        pointAtCell(3, 2);
        activate("5");
        EXPECT_THAT(run(1000), ::testing::IsEmpty());
        pointAt(c.away.x(), c.away.y());
        EXPECT_THAT(run(c.awayMs), ::testing::IsEmpty());
        pointAtCell(3, 2);
        // Kept, the dwell goes on from the 1000 ms it had (the time away not counted); otherwise
        // a whole dwell starts at the return.
        const QList<int> times = choiceTimes(2500);
        ASSERT_FALSE(times.isEmpty());
        EXPECT_EQ(host.chosenKeys.first(), kKey);
        EXPECT_NEAR(times.first(), c.kept ? 1000 : 2000, 30);
        activate("0");
    }
}

TEST_F(GazeAssist, ATrembleOnABorderKeepsTheDwellItKeepsComingBackTo)
{
    set(Setting::GazeFilterMinCutoff, 0);
    pointAtCell(3, 2);
    activate("5");
    run(1000);
    // Three short visits to the neighbour: none of them costs the dwell on the key.
    for (int visit = 0; visit < 3; ++visit) {
        pointAt(405, 125);
        run(40);
        pointAt(395, 125);
        run(100);
    }
    const QList<int> times = choiceTimes(1500);
    ASSERT_FALSE(times.isEmpty());
    EXPECT_EQ(host.chosenKeys.first(), kKey);
    EXPECT_NEAR(times.first(), 2000 - 1000 - 3 * 100, 30);
}

TEST_F(GazeAssist, AGazeThatHasNotMovedKeepsItsKeyWhenTheTextMakesTheNeighbourLikelier)
{
    // The point rests 5 px above the border of key 33 (cell (3, 3)), which is likelier at first
    // and claims it; once K33 is typed, key 23 under the point is the likelier one. The gaze has
    // not moved: it still means key 33, which repeats only after the longest dwell.
    set(Setting::GazeFilterMinCutoff, 0);
    host.probabilityOfKey = [this](int k) {
        const bool after = output.text().endsWith(QLatin1String("K33"));
        return k == 33 ? (after ? 0.02 : 0.32) : k == kKey ? (after ? 0.32 : 0.02) : 0.001;
    };
    pointAt(350, 145);
    activate("5");
    const QList<int> times = choiceTimes(6000);
    EXPECT_EQ(host.chosenKeys, (QList<int>{33, 33}));
    ASSERT_EQ(times.size(), 2);
    EXPECT_NEAR(times[1] - times[0], 5000, 30);
    // Arriving afresh, the point means the key the text now makes likelier.
    pointAtCell(7, 5);
    run(300);
    pointAt(350, 145);
    run(20);
    EXPECT_EQ(current(), QPoint(3, 2));
}

} // namespace
