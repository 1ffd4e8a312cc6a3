// Mode activation and restore, and the manual modes' movement.
#include "EngineFixture.h"

namespace {

using SelectionModes = EngineFixture;

TEST_F(SelectionModes, RestoreRunsTheModeOfSettingOneAndLogsItsCode)
{
    // Each case gives the code in the setting, the resulting mode number, the checked menu index,
    // the mouse state and the code written back. Codes match exactly: "0a", "x" and " 1" all fall
    // back to mode 0, and the setting is then rewritten as "0".
    struct Case {
        const char *setting;
        int selectorMode;
        int actionIndex;
        bool mouse;
        const char *written;
    };
    const Case cases[] = {
        {"0", 0, 0, true, "0"},    {"0A", 10, 1, true, "0A"}, {"0B", 11, 2, true, "0B"}, {"1", 1, 3, false, "1"},
        {"1B", 2, 4, false, "1B"}, {"2", 3, 5, false, "2"},   {"2B", 4, 6, false, "2B"}, {"3", 5, 7, false, "3"},
        {"4", 6, 8, false, "4"},   {"5", 12, 9, true, "5"},   {"0a", 0, 0, true, "0"},   {"x", 0, 0, true, "0"},
        {" 1", 0, 0, true, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        host.log.clear();
        // Starts from the opposite value, so the check fails if the activation leaves the mouse
        // state alone.
        host.mouse = !c.mouse;
        activate(QLatin1String(c.setting));
        EXPECT_EQ(int(engine.mode()), c.selectorMode);
        EXPECT_EQ(host.checkedMode, c.actionIndex);
        EXPECT_EQ(host.mouse, c.mouse);
        // Exactly one line is logged, with the mode number and not the code: "0A" gives "Mode 10".
        EXPECT_EQ(host.log, QStringList{QStringLiteral("Mode %1").arg(c.selectorMode)});
        EXPECT_EQ(settings.GetParamStr(Setting::SelectorMode), QLatin1String(c.written));
    }
}

TEST_F(SelectionModes, EveryActivationStartsAtTheFirstCellWithALongerFirstStep)
{
    settings.SetParamInt(Setting::HorizontalStepPeriod, 700);
    settings.SetParamInt(Setting::VerticalStepPeriod, 600);
    settings.SetParamInt(Setting::ScanStartDelay, 150);
    engine.applySettings();
    // Walks the mode table itself, so a mode added to it is held to the same rules.
    for (const SelectorModeEntry &mode : selectorModes()) {
        SCOPED_TRACE(mode.code);
        // Every activation follows one that was in the cell stage of a row.
        activate("1");
        hold(kSpace, 2500);
        ASSERT_EQ(engine.scanStage(), 1);
        setCurrent(4, 3);
        // Leaves a marked cell away from the start, which the next activation has to clear.
        model.cell(4, 3).state = KeyState::Current;
        const int restarts = host.timerRestarts;
        activate(QLatin1String(mode.code));
        // The gaze modes start on the cell under the gaze point: none at start-up.
        const bool gaze = mode.mode == SelectorMode::GazeArrows || mode.mode == SelectorMode::GazeMouse;
        EXPECT_EQ(current(), gaze ? QPoint(-1, -1) : QPoint(0, 0));
        EXPECT_EQ(state(4, 3), KeyState::Normal);
        EXPECT_EQ(engine.scanStage(), 0);
        // The start delay is added to both periods for the first step: 700 + 150 = 850 and 600 +
        // 150 = 750.
        EXPECT_EQ(host.timer1Period, 850);
        EXPECT_EQ(host.timer2Period, 750);
        EXPECT_TRUE(host.timersRunning);
        // One restart for each activation; a second one would begin the countdown again.
        EXPECT_EQ(host.timerRestarts, restarts + 1);
        // The first step of either timer returns both to their base periods.
        engine.stepDown();
        EXPECT_EQ(host.timer1Period, 700);
        EXPECT_EQ(host.timer2Period, 600);
    }
}

TEST_F(SelectionModes, HugeStepPeriodsAndStartDelayAreHeldAtTheLargestPeriod)
{
    // The horizontal sum, 2147483000 twice, does not fit in an int and is held at 2147483647,
    // while the vertical sum cancels to 0. Adding in plain int would overflow.
    settings.SetParamInt(Setting::HorizontalStepPeriod, 2147483000);
    settings.SetParamInt(Setting::VerticalStepPeriod, -2147483000);
    settings.SetParamInt(Setting::ScanStartDelay, 2147483000);
    engine.applySettings();
    activate("1");
    EXPECT_EQ(host.timer1Period, 2147483647);
    EXPECT_EQ(host.timer2Period, 0);
    // With the negative delay the horizontal sum cancels instead, and the vertical one is held at
    // the smallest int.
    settings.SetParamInt(Setting::ScanStartDelay, -2147483000);
    engine.applySettings();
    activate("1");
    EXPECT_EQ(host.timer1Period, 0);
    EXPECT_EQ(host.timer2Period, -2147483648);
}

TEST_F(SelectionModes, ThousandsOfUnreadableSelectionKeysAreLoggedBriefly)
{
    QString keys;
    // Every entry ends with the separator, so this makes 20000 unreadable keys, followed by one
    // readable key, 32.
    for (int i = 0; i < 20000; ++i)
        keys += QStringLiteral("x#");
    settings.SetParamStr(Setting::SelectionKeys, keys + "32#");
    host.log.clear();
    engine.applySwitchKeys();
    // Ten entries are logged one by one and the eleventh line sums up the rest: 20000 - 10 =
    // 19990. This keeps a damaged setting from flooding the log.
    EXPECT_EQ(host.log.size(), 11);
    EXPECT_EQ(host.log.last(), "19990 more selection keys in parameter 5 are not numbers and are ignored");
}

TEST_F(SelectionModes, GazeModesStartTheDwellAtTheActivation)
{
    // Ends any running press first, so the start time read below can only come from the
    // activation.
    engine.press().end();
    activate("4");
    EXPECT_EQ(engine.press().start(), clock.NowMs());
    EXPECT_TRUE(host.gazeMarker);
    // Moves the clock on, so that a start time kept from mode 4 would differ from the one expected
    // for mode 5.
    clock.advance(500);
    activate("5");
    EXPECT_EQ(engine.press().start(), clock.NowMs());
    activate("0A");
    EXPECT_FALSE(host.gazeMarker);
    // Any other activation ends the dwell or press that was running: it would hold the new
    // mode's stepping until the switch is next released.
    engine.press().begin(1234);
    activate("1");
    EXPECT_FALSE(engine.press().active());
}

TEST_F(SelectionModes, ScanningStepsAtOnceAfterAGazeMode)
{
    for (const char *gaze : {"4", "5"}) {
        SCOPED_TRACE(gaze);
        activate(gaze);
        // Lets the dwell run for a while. If it outlived the mode change it would count as a held
        // press, and the two steps below would leave the row at 0.
        tick(500); // dwelling, no switch touched
        activate("1");
        engine.stepDown();
        EXPECT_EQ(current(), QPoint(0, 1));
        engine.stepDown();
        EXPECT_EQ(current(), QPoint(0, 2));
    }
}

TEST_F(SelectionModes, ListScanningModesOfferTheFirstKeyAtOnce)
{
    host.currentButtons.clear();
    activate("2");
    // The activation first reports that no button is current and then key 0, before any timer has
    // stepped.
    EXPECT_EQ(host.currentButtons, (QList<int>{-1, 0}));
}

// One movement check: in the given mode, the key pressed on the from cell must lead to the to
// cell.
struct Move {
    const char *mode;
    QPoint from;
    int key;
    QPoint to;
};

TEST_F(SelectionModes, DirectionKeysWrapStraightOrShifted)
{
    const int R = kRight, L = kLeft, U = kUp, D = kDown;
    // Modes 0 and 0A wrap within the same row or column: right from (9, 3) gives (0, 3). Mode 0B
    // shifts to the neighbouring line: right from (9, 3) gives (0, 4), and down from (3, 6) gives
    // (4, 0). At the corners it joins the last cell to the first.
    const Move moves[] = {
        {"0A", {9, 3}, R, {0, 3}}, {"0A", {0, 3}, L, {9, 3}}, {"0A", {4, 0}, U, {4, 6}}, {"0A", {4, 6}, D, {4, 0}},
        {"0A", {4, 3}, R, {5, 3}}, {"0", {9, 3}, R, {0, 3}},  {"0", {2, 2}, U, {2, 1}},  {"0B", {9, 3}, R, {0, 4}},
        {"0B", {9, 6}, R, {0, 0}}, {"0B", {0, 0}, U, {9, 6}}, {"0B", {0, 0}, L, {9, 6}}, {"0B", {0, 4}, L, {9, 3}},
        {"0B", {9, 6}, D, {0, 0}}, {"0B", {3, 6}, D, {4, 0}}, {"0B", {3, 2}, D, {3, 3}}, {"0B", {5, 0}, U, {4, 6}},
    };
    for (const Move &m : moves) {
        SCOPED_TRACE(testing::Message() << m.mode << " from " << m.from.x() << "," << m.from.y() << " key " << m.key);
        activate(QLatin1String(m.mode));
        setCurrent(m.from.x(), m.from.y());
        model.cell(m.from.x(), m.from.y()).state = KeyState::Current;
        host.currentButtons.clear();
        engine.keyDown(m.key);
        engine.keyUp(m.key);
        EXPECT_EQ(current(), m.to);
        EXPECT_EQ(state(m.to.x(), m.to.y()), KeyState::Current);
        if (m.from != m.to) {
            EXPECT_EQ(state(m.from.x(), m.from.y()), KeyState::Normal);
        }
        // Comparing the whole list proves a single report for each tap, so the release must not
        // move or report again.
        EXPECT_EQ(host.currentButtons, QList<int>{m.to.y() * 10 + m.to.x()});
        EXPECT_TRUE(output.text().isEmpty());
    }
}

TEST_F(SelectionModes, DirectionKeysComeFromSettingTwentySix)
{
    // The order is up, right, down, left. Codes 68 and 83 therefore move right and then down, from
    // (0, 0) to (1, 1).
    settings.SetParamStr(Setting::DirectionKeys, "87#68#83#65#"); // W D S A
    engine.applySwitchKeys();
    activate("0A");
    engine.keyDown(68);
    engine.keyDown(83);
    EXPECT_EQ(current(), QPoint(1, 1));
    engine.keyDown(kRight); // no longer a direction key
    EXPECT_EQ(current(), QPoint(1, 1));
}

TEST_F(SelectionModes, ScanningAndGazeModesIgnoreDirectionKeysForTheCurrentCell)
{
    for (const char *mode : {"1", "2", "3", "5"}) {
        activate(QLatin1String(mode));
        // Read after each activation, since mode 5 does not start on the first cell as the
        // scanning modes do.
        const QPoint before = current();
        engine.keyDown(kRight);
        engine.keyUp(kRight);
        EXPECT_EQ(current(), before) << mode;
    }
}

TEST_F(SelectionModes, NothingHappensBeforeTheKeyboardIsReady)
{
    activate("0");
    // Withdrawn only after the activation, so a working mode is in place and readiness alone
    // decides that the keys and the tick are ignored.
    host.ready = false;
    engine.keyDown(kRight);
    engine.keyDown(kSpace);
    engine.keyUp(kSpace);
    EXPECT_EQ(current(), QPoint(0, 0));
    EXPECT_FALSE(engine.press().active());
    EXPECT_TRUE(output.text().isEmpty());
    // Drops what was drawn earlier, so anything found below comes from this tick.
    host.progress.clear();
    tick();
    EXPECT_TRUE(host.progress.isEmpty());
}

} // namespace
