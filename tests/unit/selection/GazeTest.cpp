// The gaze modes: the gaze point moved by the direction keys (gaze arrows) or taken from the
// pointer (gaze mouse), the dwell that carries out the cell under it, and switch releases that
// carry it out at once.
#include "GazeFixture.h"

#include <gmock/gmock.h>

namespace {

constexpr int W = GazeFixture::W, H = GazeFixture::H;

// These cases follow the raw gaze point, with no grace time: GazeAssistTest covers both.
struct Gaze : GazeFixture {
    using Phase = SelectionPresenter::ProgressPhase;

    Gaze()
    {
        settings.SetParamInt(Setting::GazeFilterMinCutoff, 0);
        settings.SetParamInt(Setting::GazeGraceTime, 0);
        engine.applySettings();
    }
};

// ---- Gaze arrows (mode 4) --------------------------------------------------------------------

struct ArrowCase {
    const char *name;
    QPoint from;
    int key;
    int disableBorder;
    int step; // settings 82 and 83
    QPoint to;
    QPoint cell; // the current cell afterwards, -1 for none
};

TEST_F(Gaze, ArrowsMoveTheGazePointInStepsAndStopAtTheEdges)
{
    const ArrowCase cases[] = {
        {"left inside", {100, 100}, kLeft, 0, 5, {95, 100}, {0, 2}},
        {"right inside", {100, 100}, kRight, 0, 5, {105, 100}, {1, 2}},
        {"up inside", {100, 100}, kUp, 0, 5, {100, 95}, {1, 1}},
        {"down inside", {100, 100}, kDown, 0, 5, {100, 105}, {1, 2}},
        {"a larger step", {100, 100}, kRight, 0, 20, {120, 100}, {1, 2}},
        {"left at x = 4", {4, 100}, kLeft, 0, 5, {1, 100}, {0, 2}},
        {"left at x = 4, border free", {4, 100}, kLeft, 1, 5, {0, 100}, {-1, 2}},
        {"right at W - 3", {W - 3, 100}, kRight, 0, 5, {W - 1, 100}, {9, 2}},
        {"right at W - 3, border free", {W - 3, 100}, kRight, 1, 5, {W, 100}, {-1, 2}},
        {"up at y = 3", {100, 3}, kUp, 0, 5, {100, 1}, {1, 0}},
        {"up at y = 3, border free", {100, 3}, kUp, 1, 5, {100, 0}, {1, -1}},
        {"down at H - 2", {100, H - 2}, kDown, 0, 5, {100, H - 4}, {1, 6}},
        {"down at H - 2, border free", {100, H - 2}, kDown, 1, 5, {100, H - 3}, {1, 6}},
    };
    for (const ArrowCase &c : cases) {
        SCOPED_TRACE(c.name);
        settings.SetParamInt(Setting::DisableBorderCursor, c.disableBorder);
        settings.SetParamInt(Setting::RowShift, c.step);
        settings.SetParamInt(Setting::ColumnShift, c.step);
        engine.applySettings();
        engine.setGazePoint(c.from.x(), c.from.y());
        activate("4");
        engine.keyDown(c.key);
        engine.keyUp(c.key);
        EXPECT_EQ(gazePoint(), c.to);
        EXPECT_EQ(current(), c.cell);
        if (c.cell.x() >= 0 && c.cell.y() >= 0) {
            EXPECT_EQ(state(c.cell.x(), c.cell.y()), KeyState::Current);
        }
        // The marker is centred on the gaze point.
        EXPECT_EQ(host.gazeMarkerAt, c.to - QPoint(25, 25));
    }
}

TEST_F(Gaze, ArrowMovesTakeTheStateAlongAndShowNothingInTheCurrentButtonWindow)
{
    engine.setGazePoint(95, 25); // cell (0, 0)
    activate("4");
    EXPECT_EQ(state(0, 0), KeyState::Current);
    host.currentButtons.clear();
    engine.keyDown(kRight);
    engine.keyUp(kRight);
    EXPECT_EQ(current(), QPoint(1, 0));
    EXPECT_EQ(state(0, 0), KeyState::Normal);
    EXPECT_EQ(state(1, 0), KeyState::Current);
    EXPECT_TRUE(host.currentButtons.isEmpty());
    // Keys that are not direction keys do not move the gaze point.
    engine.keyDown(kA);
    engine.keyUp(kA);
    EXPECT_EQ(gazePoint(), QPoint(100, 25));
}

TEST_F(Gaze, ArrowDwellStartsOnEnteringACellNotOnMovesInsideIt)
{
    engine.setGazePoint(50, 25); // cell (0, 0)
    activate("4");
    tick();
    EXPECT_THAT(run(1000), ::testing::IsEmpty());
    // Moves inside the cell keep the dwell running.
    engine.keyDown(kRight);
    engine.keyUp(kRight);
    EXPECT_EQ(current(), QPoint(0, 0));
    EXPECT_EQ(run(1000), QList<int>{0}); // 2000 ms after the activation
    // Entering the next cell starts a new dwell there.
    engine.setGazePoint(95, 25);
    tick(); // the dwell on (0, 0) started over at the selection
    engine.keyDown(kRight);
    engine.keyUp(kRight);
    EXPECT_EQ(current(), QPoint(1, 0));
    EXPECT_THAT(run(2000), ::testing::IsEmpty());
    EXPECT_EQ(run(20), QList<int>{1});
}

TEST_F(Gaze, ArrowReleasesOfASelectionKeyCarryOutTheGazedCellAtTheNextTick)
{
    engine.setGazePoint(250, 75); // cell (2, 1)
    activate("4");
    tick(300);
    // Releases of other keys, the direction keys included, leave the dwell alone.
    hold(kA, 100);
    hold(kDown, 100);
    EXPECT_EQ(current(), QPoint(2, 1));
    EXPECT_THAT(run(50), ::testing::IsEmpty());
    hold(kSpace, 100);
    EXPECT_EQ(run(10), QList<int>{12});
    // The dwell then starts over on the same cell.
    EXPECT_THAT(run(1990), ::testing::IsEmpty());
    EXPECT_EQ(run(20), QList<int>{12});
}

// ---- Activation ------------------------------------------------------------------------------

TEST_F(Gaze, ActivationShowsTheMarkerAndStartsTheDwellOnTheCellUnderIt)
{
    for (const char *mode : {"4", "5"}) {
        SCOPED_TRACE(mode);
        activate("0");
        EXPECT_FALSE(host.gazeMarker);
        host.chosenKeys.clear();
        engine.setGazePoint(420, 180); // cell (4, 3)
        pointAt(420, 180);
        activate(QLatin1String(mode));
        EXPECT_TRUE(host.gazeMarker);
        EXPECT_EQ(host.gazeMarkerAt, QPoint(395, 155));
        EXPECT_EQ(current(), QPoint(4, 3));
        // Nothing is carried out at once, however long ago the last press was.
        const QList<int> times = choiceTimes(2100);
        EXPECT_FALSE(times.isEmpty());
        if (!times.isEmpty()) {
            EXPECT_GT(times.first(), 2000);
        }
        EXPECT_EQ(host.chosenKeys.value(0), 34);
    }
    activate("1");
    EXPECT_FALSE(host.gazeMarker);
}

TEST_F(Gaze, AtStartUpTheGazePointIsOnNoCellAndNothingIsCarriedOut)
{
    activate("4");
    EXPECT_EQ(gazePoint(), QPoint(0, 0));
    EXPECT_EQ(current(), QPoint(-1, -1));
    EXPECT_THAT(run(5000), ::testing::IsEmpty());
    // The next activation of any mode starts again from the first cell.
    activate("0");
    EXPECT_EQ(current(), QPoint(0, 0));
}

// ---- Gaze mouse (mode 5) ---------------------------------------------------------------------

TEST_F(Gaze, ADwellOfNothingOrLessIsHeldToItsFloorAndLogged)
{
    for (const int dwell : {0, -500, 50}) {
        SCOPED_TRACE(dwell);
        settings.SetParamInt(Setting::MinHoldTime, dwell);
        host.log.clear();
        engine.applySettings();
        EXPECT_EQ(host.log,
                  QStringList{QStringLiteral("Parameter 14 of %1 ms held to 100 ms as the dwell of the gaze modes").arg(dwell)});
        pointAtCell(3, 2);
        activate("5");
        // One key per 100 ms dwell (and the tick that notices it), not one per tick.
        EXPECT_EQ(run(1000).size(), 9);
    }
}

TEST_F(Gaze, ARestingPointerCarriesOutItsKeyEveryDwell)
{
    pointAtCell(3, 2);
    activate("5");
    EXPECT_EQ(choiceTimes(6100), (QList<int>{2020, 4030, 6040}));
    EXPECT_EQ(host.chosenKeys, (QList<int>{23, 23, 23}));
    EXPECT_EQ(output.text(), "K23K23K23");
    EXPECT_EQ(state(3, 2), KeyState::Current);
    // The key is offered in the current-button window and the marker follows the pointer.
    EXPECT_EQ(host.currentButtons.last(), 23);
    EXPECT_EQ(host.gazeMarkerAt, QPoint(350 - 25, 125 - 25));
}

TEST_F(Gaze, TheKeyboardIsRepaintedWhenTheGazeEntersAnotherCellOrTheDwellRingGrowsNotOnEveryTick)
{
    pointAtCell(3, 2);
    activate("5");
    tick();
    int repaints = host.repaints;
    // Half a dwell of 2 s: the ring on the key grows in twentieths, 10 of them, over 100 ticks.
    run(1000);
    EXPECT_EQ(host.repaints, repaints + 10);
    EXPECT_EQ(engine.overlay(3, 2).dwellPermille, 500);
    EXPECT_EQ(engine.overlay(4, 2).dwellPermille, -1); // only the gazed key shows a ring
    repaints = host.repaints;
    pointAtCell(4, 2);
    tick();
    EXPECT_EQ(host.repaints, repaints + 1);
    EXPECT_EQ(engine.overlay(4, 2).dwellPermille, 0);
    EXPECT_EQ(state(3, 2), KeyState::Normal);
    EXPECT_EQ(state(4, 2), KeyState::Current);
}

TEST_F(Gaze, PointerMovesInsideACellKeepTheDwellAndANeighbourRestartsIt)
{
    pointAt(310, 110);
    activate("5");
    run(1500);
    pointAt(390, 140); // the same cell
    EXPECT_EQ(run(520), QList<int>{23});
    run(1500);
    pointAt(410, 110); // the neighbour to the right
    EXPECT_THAT(run(2000), ::testing::IsEmpty());
    EXPECT_EQ(state(3, 2), KeyState::Normal);
    EXPECT_EQ(state(4, 2), KeyState::Current);
    EXPECT_EQ(run(20), QList<int>{24});
}

struct PointerCase {
    const char *name;
    QPoint screen; // relative to the picture's origin
    int disableBorder;
    QPoint gaze;
    QPoint cell;
};

TEST_F(Gaze, PointerBesideThePictureMovesTheMarkerButGazesAtNoKey)
{
    // The marker stays on the picture (or leaves it, border free), but a point beside the keys
    // is the user looking away: no cell is gazed, so nothing is carried out.
    // The window spans x 100..1110 and y 200..600 on the screen; the picture starts at
    // (100, 230) and is 1000 x 350.
    const PointerCase cases[] = {
        {"left of the picture", {-10, 110}, 0, {1, 110}, {-1, -1}},
        {"left of the picture, border free", {-10, 110}, 1, {-3, 110}, {-1, -1}},
        {"above the picture", {310, -20}, 0, {310, 1}, {-1, -1}},
        {"above the picture, border free", {310, -20}, 1, {310, -3}, {-1, -1}},
        {"right of the picture", {W + 8, 110}, 0, {W - 2, 110}, {-1, -1}},
        {"right of the picture, border free", {W + 8, 110}, 1, {W + 5, 110}, {-1, -1}},
        {"below the picture", {310, H + 10}, 0, {310, H - 4}, {-1, -1}},
        {"below the picture, border free", {310, H + 10}, 1, {310, H + 5}, {-1, -1}},
        {"on the left edge", {0, 110}, 0, {1, 110}, {0, 2}},
        {"on the left edge, border free", {0, 110}, 1, {0, 110}, {-1, 2}},
    };
    for (const PointerCase &c : cases) {
        SCOPED_TRACE(c.name);
        settings.SetParamInt(Setting::DisableBorderCursor, c.disableBorder);
        engine.applySettings();
        pointAt(c.screen.x(), c.screen.y());
        activate("5");
        tick();
        EXPECT_EQ(gazePoint(), c.gaze);
        EXPECT_EQ(current(), c.cell);
    }
}

TEST_F(Gaze, OffTheGridTheDwellIsHeldAndTheBarStaysFull)
{
    settings.SetParamInt(Setting::DisableBorderCursor, 1);
    engine.applySettings();
    pointAt(310, H + 10);
    activate("5");
    host.progress.clear();
    EXPECT_THAT(run(5000), ::testing::IsEmpty());
    ASSERT_EQ(host.progress.size(), 500); // drawn on every tick
    for (const auto &p : host.progress) {
        EXPECT_EQ(p.phase, Phase::Select);
        EXPECT_EQ(p.total, 2000);
        EXPECT_EQ(p.value, 2000);
    }
    // Back on a key, the bar empties over the dwell.
    pointAtCell(3, 2);
    run(1010);
    EXPECT_EQ(host.progress.last().value, 1000);
}

TEST_F(Gaze, LookingAwayStopsTheDwellAndAReturnNeedsAFreshOne)
{
    pointAtCell(3, 2);
    activate("5");
    EXPECT_EQ(run(2020), QList<int>{23});
    run(1000); // half way into the next dwell
    // Looking away: 20 pixels right of the window (its right edge is at 1110), then onto the
    // bar under the keys, then beside them.
    for (QPoint away :
         {QPoint(1130, 400), host.pictureOrigin + QPoint(310, H + 20), host.pictureOrigin + QPoint(-8, 60)}) {
        host.pointer = away;
        EXPECT_THAT(run(5000), ::testing::IsEmpty()) << away.x() << "," << away.y();
        EXPECT_EQ(current(), QPoint(-1, -1));
    }
    EXPECT_EQ(gazePoint(), QPoint(1, 60));
    // Back on the same key: a whole dwell from the first sample there (at 10 ms) before it is
    // carried out again.
    pointAtCell(3, 2);
    EXPECT_EQ(choiceTimes(2100), QList<int>{2020});
}

TEST_F(Gaze, NoDwellRunsWhileAMenuOrDialogIsOpen)
{
    for (const char *mode : {"4", "5"}) {
        SCOPED_TRACE(mode);
        engine.setGazePoint(350, 120); // cell (3, 2)
        pointAtCell(3, 2);
        activate(mode);
        host.menuOpen = true;
        EXPECT_THAT(run(6000), ::testing::IsEmpty());
        host.menuOpen = false;
        EXPECT_EQ(choiceTimes(2100), QList<int>{2010});
    }
}

TEST_F(Gaze, TheGazePointFollowsThePointerInTheCaptureArea)
{
    pointAtCell(3, 2);
    activate("5");
    // Within 15 pixels of the window the pointer still counts; one more and it does not.
    struct Edge {
        QPoint pointer;
        QPoint gaze;
    };
    for (const Edge &e : {Edge{{1125, 400}, {W - 2, 170}}, Edge{{1126, 300}, {W - 2, 170}}, Edge{{85, 300}, {1, 70}},
                          Edge{{84, 350}, {1, 70}}, Edge{{500, 185}, {400, 1}}, Edge{{500, 184}, {400, 1}},
                          Edge{{600, 615}, {500, H - 4}}, Edge{{600, 616}, {500, H - 4}}}) {
        host.pointer = e.pointer;
        tick();
        EXPECT_EQ(gazePoint(), e.gaze) << e.pointer.x() << "," << e.pointer.y();
    }
}

TEST_F(Gaze, AnyKeyReleaseCarriesOutTheGazedCellAtTheNextTick)
{
    pointAtCell(6, 4);
    activate("5");
    run(300);
    for (int key : {kA, kSpace}) {
        SCOPED_TRACE(key);
        engine.keyDown(key);
        clock.advance(50);
        engine.keyUp(key);
        EXPECT_EQ(run(10), QList<int>{46});
        EXPECT_THAT(run(500), ::testing::IsEmpty());
    }
    // Unless the same tick's pointer sample moves the gaze to another cell.
    hold(kA, 50);
    pointAtCell(7, 4);
    EXPECT_THAT(run(10), ::testing::IsEmpty());
    EXPECT_EQ(run(2010), QList<int>{47});
}

TEST_F(Gaze, AClickOnTheGazedKeyCarriesItOutHoweverLongTheButtonIsHeld)
{
    pointAtCell(3, 2);
    activate("5"); // mouse selection on
    run(500);
    engine.pointerDown(350, 125);
    EXPECT_THAT(run(300), ::testing::IsEmpty());
    EXPECT_EQ(state(3, 2), KeyState::Pressed); // the dwell's sampling leaves the pressed look alone
    engine.pointerUp(350, 125);
    EXPECT_EQ(output.text(), "K23");
    tick();
    EXPECT_EQ(state(3, 2), KeyState::Current);
}

TEST_F(Gaze, RealPointerMovesOnlyRepaintInGazeMouse)
{
    pointAtCell(2, 2);
    activate("5");
    tick();
    const int repaints = host.repaints;
    engine.pointerMove(750, 25);
    EXPECT_EQ(current(), QPoint(2, 2));
    EXPECT_EQ(host.repaints, repaints + 1);
    EXPECT_EQ(state(7, 0), KeyState::Normal);
}

TEST_F(Gaze, ADwellRunningOverMidnightStartsOverInsteadOfStalling)
{
    clock.now = 86400000 - 1000; // 23:59:59
    pointAtCell(1, 1);
    activate("5");
    // Before midnight the dwell would need until 00:00:01; across it, it starts over.
    const QList<int> times = choiceTimes(4000);
    ASSERT_EQ(times.size(), 1);
    EXPECT_GT(times.first(), 2000);
    EXPECT_LE(times.first(), 3020);
}

} // namespace
