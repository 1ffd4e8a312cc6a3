// The scanning modes stepped by the two stepping timers, and the halving scan.
#include "EngineFixture.h"

#include "selection/modes/ScanningMode.h"

namespace {

// Speech is switched on and every key gets its own word, so a test can tell from the fake host
// which key was announced. The hold limits of 200 and 1000 ms decide what a press means, and the
// two press helpers depend on them.
struct Scanning : EngineFixture {
    Scanning()
    {
        settings.SetParamInt(Setting::KeyPronunciation, 2); // announce by speech, recorded by the fake host
        for (int i = 0; i < 70; ++i)
            model.pronunciations[i] = QStringLiteral("k%1").arg(i);
        settings.SetParamInt(Setting::MinHoldTime, 200);
        settings.SetParamInt(Setting::MaxHoldTime, 1000);
        engine.applySettings();
    }
    // 500 ms lies between the two hold limits and so selects; 1500 ms is beyond the upper one and
    // so rejects. Change the limits and these lengths together.
    void selectPress() { hold(kSpace, 500); }
    void rejectPress() { hold(kSpace, 1500); }
    // Passes each stored state through the engine's presentation, row by row, so that two
    // snapshots can be compared for a change in what the user sees, not only in what the model
    // stores.
    QList<KeyState> presentedGrid() const
    {
        QList<KeyState> shown;
        for (int row = 0; row < model.RowCount; ++row)
            for (int col = 0; col < model.ColCount; ++col)
                shown << engine.presentedState(col, row, state(col, row));
        return shown;
    }
    // The fake host records speech as text and two numbers separated by bars, as in "k31|200|200";
    // only the text is kept.
    QString lastSpoken() const { return host.spoken.isEmpty() ? QString() : host.spoken.last().section('|', 0, 0); }
};

TEST_F(Scanning, ListScanningWrapsInReadingAndColumnOrder)
{
    // Mode 2 runs along the rows, so (9, 3) is followed by (0, 4). Mode 2B runs down the columns,
    // so (4, 6) is followed by (5, 0). Both return from the last cell (9, 6) to the first.
    struct Case {
        const char *mode;
        QPoint from, to;
    } cases[] = {{"2", {9, 3}, {0, 4}},  {"2", {9, 6}, {0, 0}},  {"2", {4, 2}, {5, 2}},
                 {"2B", {4, 6}, {5, 0}}, {"2B", {9, 6}, {0, 0}}, {"2B", {4, 2}, {4, 3}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " from " + std::to_string(c.from.x()) + "," + std::to_string(c.from.y()));
        activate(QLatin1String(c.mode));
        setCurrent(c.from.x(), c.from.y());
        // Marked by hand so that the check below can see the step clear the cell it leaves.
        model.cell(c.from.x(), c.from.y()).state = KeyState::Current;
        engine.stepAcross();
        EXPECT_EQ(current(), c.to);
        EXPECT_EQ(state(c.from.x(), c.from.y()), KeyState::Normal);
        EXPECT_EQ(state(c.to.x(), c.to.y()), KeyState::Current);
        // Keys are numbered along the rows, ten to a row: cell (0, 4) is key 40 and is announced
        // as "k40".
        const int key = c.to.y() * 10 + c.to.x();
        EXPECT_EQ(host.currentButtons.last(), key);
        EXPECT_EQ(lastSpoken(), QStringLiteral("k%1").arg(key));
        engine.stepDown(); // the vertical timer never steps list scanning
        EXPECT_EQ(current(), c.to);
    }
}

TEST_F(Scanning, RowCellScanningOffersRowsThenTheCellsOfTheChosenRow)
{
    settings.SetParamInt(Setting::VerticalStepPeriod, 800);
    settings.SetParamInt(Setting::ScanStartDelay, 100);
    engine.applySettings();
    activate("1");
    // The first vertical step cannot come before setting 18 + setting 25.
    EXPECT_EQ(host.timer2Period, 900);
    engine.stepAcross(); // the horizontal timer does nothing while rows are offered
    EXPECT_EQ(current(), QPoint(0, 0));
    for (int row = 1; row <= 3; ++row)
        engine.stepDown();
    EXPECT_EQ(current(), QPoint(0, 3));
    EXPECT_EQ(host.currentButtons.last(), -1); // rows are not shown
    // Each offered row is announced by its first three keys, so the user can scan by ear.
    EXPECT_EQ(host.spoken, (QStringList{"k10 k11 k12|200|200", "k20 k21 k22|200|200", "k30 k31 k32|200|200"}));
    for (int col = 0; col < 10; ++col)
        EXPECT_EQ(engine.presentedState(col, 3, state(col, 3)), KeyState::Highlighted);
    // Row 2 was offered one step earlier and must have lost its highlight.
    EXPECT_EQ(engine.presentedState(0, 2, KeyState::Normal), KeyState::Normal);

    // The first press takes the row, and scanning goes on from its first cell, which is announced
    // by itself instead of in a group of three.
    selectPress();
    EXPECT_EQ(engine.scanStage(), 1);
    EXPECT_EQ(lastSpoken(), "k30");
    EXPECT_EQ(host.currentButtons.last(), 30);
    EXPECT_EQ(engine.presentedState(5, 3, KeyState::Normal),
              KeyState::Highlighted);                                             // the rest of the row stays the group
    EXPECT_EQ(engine.presentedState(0, 3, KeyState::Current), KeyState::Current); // the current cell shows as current
    engine.stepDown(); // the vertical timer does nothing in the row
    EXPECT_EQ(current(), QPoint(0, 3));
    engine.stepAcross();
    EXPECT_EQ(current(), QPoint(1, 3));
    EXPECT_EQ(lastSpoken(), "k31");

    // The second press carries out the cell. The capital in "K31" shows that the label is typed
    // and not the spoken word; afterwards scanning is back at the first row.
    selectPress();
    EXPECT_EQ(output.text(), "K31");
    EXPECT_EQ(current(), QPoint(0, 0));
    EXPECT_EQ(engine.scanStage(), 0);
}

TEST_F(Scanning, ColumnCellScanningAndRejection)
{
    // The timers swap roles against mode 1: the horizontal one offers columns, and the vertical
    // one does nothing until a column is taken.
    activate("1B");
    engine.stepDown();
    EXPECT_EQ(current(), QPoint(0, 0));
    engine.stepAcross();
    engine.stepAcross();
    EXPECT_EQ(current(), QPoint(2, 0));
    EXPECT_EQ(engine.presentedState(2, 5, KeyState::Normal), KeyState::Highlighted);
    selectPress();
    EXPECT_EQ(engine.scanStage(), 1);
    engine.stepDown();
    EXPECT_EQ(current(), QPoint(2, 1));
    EXPECT_EQ(lastSpoken(), "k12");
    // A rejection inside the column returns to offering columns from the first one, not from
    // column 2, and types nothing.
    rejectPress();
    EXPECT_EQ(engine.scanStage(), 0);
    EXPECT_EQ(current(), QPoint(0, 0));
    EXPECT_EQ(output.text(), "");
}

TEST_F(Scanning, NothingStepsWhileASwitchIsHeld)
{
    for (const char *mode : {"1", "1B", "2", "2B", "3"}) {
        SCOPED_TRACE(mode);
        activate(QLatin1String(mode));
        engine.keyDown(kSpace);
        // Both snapshots are taken after the key goes down, so only changes caused by the steps
        // count. The 20 simulated seconds run far past the upper hold limit, which must not
        // release the scan either.
        const QPoint before = current();
        const QList<KeyState> shown = presentedGrid();
        for (int i = 0; i < 20; ++i) {
            clock.advance(1000);
            engine.stepAcross();
            engine.stepDown();
        }
        EXPECT_EQ(current(), before);
        EXPECT_EQ(presentedGrid(), shown);
        engine.keyUp(kSpace);
    }
}

TEST_F(Scanning, HalvingOffersHalvesAndCarriesOutASingleCell)
{
    using Rect = Halving::Rect;
    activate("3");
    EXPECT_EQ(engine.presentedState(0, 0, KeyState::Normal),
              KeyState::Highlighted); // the whole grid until the first tick
    engine.stepAcross();
    // The rectangle holds left, top, right and bottom, all inclusive. The 10 x 7 grid is cut into
    // columns 5-9 and 0-4, with the right half offered first.
    EXPECT_EQ(halving().CurrentHalf(), (Rect{5, 0, 9, 6}));
    EXPECT_EQ(engine.presentedState(4, 0, KeyState::Normal), KeyState::Normal);
    EXPECT_EQ(engine.presentedState(5, 0, KeyState::Normal), KeyState::Highlighted);
    rejectPress(); // at level 0 a rejection stays at level 0
    EXPECT_EQ(halving().HalfLevel(), 0);
    engine.stepAcross();
    engine.stepAcross();
    EXPECT_EQ(halving().CurrentHalf(), (Rect{0, 0, 4, 6}));
    selectPress();
    EXPECT_EQ(halving().HalfLevel(), 1);
    engine.stepAcross();
    // The chosen 5 x 7 half is cut across the rows. Seven rows do not divide evenly: the lower
    // part gets rows 4-6 and the upper part rows 0-3.
    EXPECT_EQ(halving().CurrentHalf(), (Rect{0, 4, 4, 6}));
    engine.stepAcross();
    EXPECT_EQ(halving().CurrentHalf(), (Rect{0, 0, 4, 3}));
    hold(kSpace, 100); // too short: nothing
    EXPECT_EQ(halving().HalfLevel(), 1);

    // Keep choosing the first half shown until a single cell is carried out.
    for (int i = 0; i < 10 && output.text().isEmpty(); ++i) {
        engine.stepAcross();
        selectPress();
    }
    EXPECT_FALSE(output.text().isEmpty());
    EXPECT_EQ(halving().HalfLevel(), 0);
    EXPECT_EQ(current(), QPoint(0, 0));
}

TEST_F(Scanning, HalvingOnASingleCellGrid)
{
    // The grid is shrunk before the activation, so the mode starts on it. One cell cannot be
    // halved: it stays highlighted after a step, and one press carries it out.
    model.ColCount = 1;
    model.RowCount = 1;
    activate("3");
    engine.stepAcross();
    EXPECT_EQ(engine.presentedState(0, 0, KeyState::Normal), KeyState::Highlighted);
    selectPress();
    EXPECT_EQ(output.text(), "K0");
}

TEST_F(Scanning, EachModeShowsItsOfferedGroupAroundTheCurrentCell)
{
    struct Case {
        const char *mode;
        // Stored is the state kept for the cell and shown is what the presentation turns it into.
        // The current cell (2, 3) goes from 2 to 1 while its whole row is offered, but keeps 2
        // once the row is taken.
        int stage, col, row, stored, shown;
    } cases[] = {
        {"1", 0, 5, 3, 0, 1},  {"1", 0, 2, 3, 2, 1},  {"1", 0, 5, 4, 0, 0}, // row offered, current included
        {"1", 1, 5, 3, 0, 1},  {"1", 1, 2, 3, 2, 2},                        // rest of the row around the cell
        {"1B", 0, 2, 6, 0, 1}, {"1B", 1, 2, 3, 2, 2}, {"1B", 1, 2, 0, 0, 1},
        {"1B", 1, 3, 3, 0, 0}, {"2", 0, 5, 3, 0, 0},  {"0", 0, 2, 3, 3, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.stage << " " << c.col << "," << c.row);
        activate(c.mode);
        if (c.stage == 1)
            selectPress(); // takes the offered group
        ASSERT_EQ(engine.scanStage(), c.stage);
        // Set after the press, because taking a group moves the current cell. Row 3 or column 2 is
        // then the group in question.
        setCurrent(2, 3);
        EXPECT_EQ(engine.presentedState(c.col, c.row, KeyState(c.stored)), KeyState(c.shown));
    }
    activate("3");
    engine.stepAcross();
    ASSERT_EQ(halving().CurrentHalf(), (Halving::Rect{5, 0, 9, 6}));
    EXPECT_EQ(engine.presentedState(5, 0, KeyState::Normal), KeyState::Highlighted);
    // A cell outside the offered half keeps its own state, even when that is the current one.
    EXPECT_EQ(engine.presentedState(4, 0, KeyState::Current), KeyState::Current);
}

TEST(ScanningSteps, AdvanceWraps)
{
    // With a count of 10 the last index is 9 and leads back to 0; with a count of 1 the index
    // stays at 0.
    EXPECT_EQ(advanceWrap(0, 10), 1);
    EXPECT_EQ(advanceWrap(9, 10), 0);
    EXPECT_EQ(advanceWrap(0, 1), 0);
}

} // namespace
