// Mouse selection on the keyboard picture and the target-window pick.
#include "EngineFixture.h"

namespace {

using SelectionPointer = EngineFixture;

// Pixel centre of a cell in the fake host's 100 x 50 grid.
QPoint at(int col, int row)
{
    // Cell (1, 0) gives (150, 25), well clear of the cell borders.
    return {col * 100 + 50, row * 50 + 25};
}

TEST_F(SelectionPointer, PressOnOneKeyAndReleaseOnAnotherCarriesOutTheFirst)
{
    activate("0A");
    engine.pointerMove(at(1, 0).x(), at(1, 0).y());
    EXPECT_EQ(state(1, 0), KeyState::Highlighted);
    engine.pointerDown(at(1, 0).x(), at(1, 0).y());
    EXPECT_EQ(state(1, 0), KeyState::Pressed);
    engine.pointerMove(at(2, 0).x(), at(2, 0).y());
    EXPECT_EQ(state(2, 0), KeyState::Highlighted);
    EXPECT_EQ(state(1, 0), KeyState::Pressed);
    engine.pointerUp(at(2, 0).x(), at(2, 0).y());
    // The key is fixed at the press: the release over cell 2 still types K1, and only the
    // highlight follows the pointer.
    EXPECT_EQ(output.text(), "K1");
    EXPECT_EQ(state(1, 0), KeyState::Normal);
    EXPECT_EQ(state(2, 0), KeyState::Highlighted);
    // The mouse never moves the current cell.
    EXPECT_EQ(current(), QPoint(0, 0));
}

TEST_F(SelectionPointer, ClickSelectsInEveryModeWithMouseSelection)
{
    for (const char *mode : {"0", "0B", "1", "5"}) {
        SCOPED_TRACE(mode);
        activate(QLatin1String(mode)); // modes 0, 0A, 0B and 5 turn mouse selection on
        // Mode 1 leaves mouse selection off when activated, so it is set after activate, not
        // before.
        host.mouse = true;             // the user may turn it on in any mode
        output.clear();
        const QPoint p = at(3, 2);
        engine.pointerDown(p.x(), p.y());
        engine.pointerUp(p.x(), p.y());
        EXPECT_EQ(output.text(), "K23");
    }
}

TEST_F(SelectionPointer, NothingIsSelectedWithMouseSelectionOffOrBeforeTheKeyboardIsReady)
{
    activate("1");
    EXPECT_FALSE(host.mouse);
    engine.pointerDown(at(3, 2).x(), at(3, 2).y());
    engine.pointerUp(at(3, 2).x(), at(3, 2).y());
    host.mouse = true;
    // Mouse selection is now on, so only the keyboard not being ready can hold back this second
    // click.
    host.ready = false;
    engine.pointerDown(at(3, 2).x(), at(3, 2).y());
    engine.pointerUp(at(3, 2).x(), at(3, 2).y());
    EXPECT_TRUE(output.text().isEmpty());
    EXPECT_EQ(state(3, 2), KeyState::Normal);
}

TEST_F(SelectionPointer, PointsOutsideTheGridTouchNoCell)
{
    activate("0");
    model.cell(4, 4).state = KeyState::Highlighted;
    // Coordinate 0 already counts as outside, so (0, 10) and (10, 0) hit nothing. With cells of
    // 100 x 50, x = 1050 is past the tenth column and y = 360 past the seventh row.
    for (const QPoint p : {QPoint(0, 10), QPoint(10, 0), QPoint(1050, 10), QPoint(10, 360), QPoint(20000, 20000)}) {
        engine.pointerDown(p.x(), p.y());
        engine.pointerUp(p.x(), p.y());
    }
    EXPECT_TRUE(output.text().isEmpty());
    EXPECT_EQ(state(4, 4), KeyState::Normal); // a press clears the hover state
}

TEST_F(SelectionPointer, HoverInModeZeroShowsTheKey)
{
    activate("0");
    host.currentButtons.clear();
    engine.pointerMove(at(5, 6).x(), at(5, 6).y());
    // Buttons are numbered row by row, ten to a row: row 6, column 5 gives 6 * 10 + 5 = 65.
    EXPECT_EQ(host.currentButtons, QList<int>{65});
    activate("0A");
    host.currentButtons.clear();
    engine.pointerMove(at(5, 6).x(), at(5, 6).y());
    EXPECT_TRUE(host.currentButtons.isEmpty());
    EXPECT_EQ(state(5, 6), KeyState::Highlighted);
}

TEST_F(SelectionPointer, GazeMouseModeLeavesRealMovesToThePointerSample)
{
    activate("5");
    // Set beforehand so that the move can be seen to clear it. In mode 5 the move leaves the cell
    // state alone and costs one repaint.
    host.idleDrawn = true;
    const int repaints = host.repaints;
    engine.pointerMove(at(2, 2).x(), at(2, 2).y());
    EXPECT_EQ(state(2, 2), KeyState::Normal);
    EXPECT_FALSE(host.idleDrawn);
    EXPECT_EQ(host.repaints, repaints + 1);
}

TEST_F(SelectionPointer, TargetPickAfterTheCountdown)
{
    settings.SetParamStr(Setting::TargetPickSound, "no-such-sound.wav");
    host.pointer = QPoint(640, 480);
    host.pickResult = {true, 4242, "Editor", "QtTestTarget"};
    engine.startTargetPick();
    host.ready = false; // the pick runs even while a keyboard loads
    // The delay must be exceeded, not just reached: nothing is picked at 2000 ms, and the next
    // millisecond triggers it.
    tick(2000);
    EXPECT_TRUE(host.pickedAt.isEmpty());
    tick(1);
    EXPECT_EQ(host.pickedAt, QList<QPoint>{QPoint(640, 480)});
    EXPECT_EQ(settings.GetParamStr(Setting::TargetPointerX), "640");
    EXPECT_EQ(settings.GetParamStr(Setting::TargetPointerY), "480");
    EXPECT_TRUE(host.log.contains("Receiver is set to X=640 Y=480"));
    EXPECT_EQ(host.targetWindow, 4242u);
    EXPECT_EQ(settings.GetParamStr(Setting::TargetHandle), "4242");
    EXPECT_EQ(settings.GetParamStr(Setting::TargetTitle), "Editor");
    EXPECT_EQ(settings.GetParamStr(Setting::TargetClass), "QtTestTarget");
    // The sound file set above does not exist, so no sound is requested, and the pick goes through
    // without it.
    EXPECT_TRUE(host.sounds.isEmpty());
    EXPECT_FALSE(engine.targetPickCounting());
    tick(5000);
    EXPECT_EQ(host.pickedAt.size(), 1); // once only
}

TEST_F(SelectionPointer, TargetPickWithNothingFoundKeepsTheOldTarget)
{
    settings.SetParamStr(Setting::TargetHandle, "77");
    settings.SetParamStr(Setting::TargetTitle, "Old");
    settings.SetParamInt(Setting::TargetPickDelay, 500);
    host.pointer = QPoint(3, 4);
    // An empty result stands for no window found. The pointer position is still stored and logged,
    // but the saved handle and title stay, and the host is given no target.
    host.pickResult = {};
    engine.startTargetPick();
    tick(501);
    EXPECT_EQ(host.targetWindow, 0u);
    EXPECT_EQ(settings.GetParamStr(Setting::TargetHandle), "77");
    EXPECT_EQ(settings.GetParamStr(Setting::TargetTitle), "Old");
    EXPECT_EQ(settings.GetParamStr(Setting::TargetPointerX), "3");
    EXPECT_TRUE(host.log.contains("Receiver is set to X=3 Y=4"));
}

TEST_F(SelectionPointer, ANewStartRestartsTheCountdownAndACountOverMidnightEnds)
{
    engine.startTargetPick();
    tick(1500);
    engine.startTargetPick();
    tick(1500);
    EXPECT_TRUE(host.pickedAt.isEmpty());
    // Now 2001 ms after the second start. The check before it came 3000 ms after the first start,
    // so a count that had not been restarted would already have picked.
    tick(501);
    EXPECT_EQ(host.pickedAt.size(), 1);

    clock.now = 86399500; // 23:59:59.500
    engine.startTargetPick();
    // 500 ms remain before midnight and 1600 follow, so 2100 ms really pass, more than the 2000 ms
    // delay. The time of day meanwhile falls from 86399500 to 1600, so the later reading is the
    // smaller one, and the count must still end in a pick.
    clock.advance(2100); // 00:00:01.600
    engine.onEngineTick();
    EXPECT_EQ(host.pickedAt.size(), 2);
}

} // namespace
