// Press timing, the hold-release rule, the engine tick and the extended action.
#include "EngineFixture.h"

#include <QTemporaryDir>

namespace {

using SelectionPress = EngineFixture;
using Phase = SelectionPresenter::ProgressPhase;

TEST_F(SelectionPress, ManualHoldReleaseIsClassifiedWithStrictThresholds)
{
    struct Case {
        quint32 held;
        const char *typed;
    };
    // Defaults: selection above 2000 and below 4000 ms, rejection above 4000 ms.
    const Case cases[] = {{0, ""},       {1, ""},    {2000, ""}, {2001, "K11"},
                          {3999, "K11"}, {4000, ""}, {4001, ""}, {60000, ""}};
    for (const char *mode : {"0A", "0B"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << mode << " held " << c.held);
            activate(QLatin1String(mode));
            engine.keyDown(kRight);
            engine.keyUp(kRight);
            engine.keyDown(kDown);
            engine.keyUp(kDown);
            output.clear();
            hold(kSpace, c.held);
            EXPECT_EQ(output.text(), QLatin1String(c.typed));
            // Neither a selection nor a rejection moves the current cell in the manual modes.
            EXPECT_EQ(current(), QPoint(1, 1));
            EXPECT_FALSE(engine.press().active());
            EXPECT_EQ(engine.scanStage(), 0);
        }
    }
}

TEST_F(SelectionPress, SelectionTypesOnceThenNudgesTheMemoAndRefreshesSuggestions)
{
    activate("0A");
    hold(kEnter, 2500);
    EXPECT_EQ(output.text(), "K0");
    EXPECT_EQ(output.nudges, 1);
    EXPECT_EQ(host.suggestionRefreshes, 1);
    EXPECT_TRUE(host.commands.isEmpty());
}

TEST_F(SelectionPress, ModeZeroSelectsOnTheKeyDownHoweverShort)
{
    activate("0");
    engine.keyDown(kSpace);
    EXPECT_EQ(output.text(), "K0");
    EXPECT_EQ(state(0, 0), KeyState::Pressed);
    clock.advance(1);
    engine.keyUp(kSpace);
    EXPECT_EQ(state(0, 0), KeyState::Current);
    EXPECT_EQ(output.text(), "K0");
    // A key that is not a switch neither selects nor touches the state.
    engine.keyDown(kA);
    engine.keyUp(kA);
    EXPECT_EQ(output.text(), "K0");
}

TEST_F(SelectionPress, RepeatedKeyDownsDoNotRestartAPress)
{
    activate("0A");
    const quint32 start = clock.NowMs();
    engine.keyDown(kSpace);
    for (int i = 0; i < 20; ++i) {
        clock.advance(100);
        engine.keyDown(kSpace);
        EXPECT_EQ(engine.press().start(), start);
    }
    clock.advance(100); // held 2100 ms in all
    engine.keyUp(kSpace);
    EXPECT_EQ(output.text(), "K0");
}

TEST_F(SelectionPress, ReleaseOfAnyOtherKeyEndsThePress)
{
    for (const char *mode : {"0A", "0B", "1", "2"}) {
        SCOPED_TRACE(mode);
        activate(QLatin1String(mode));
        output.clear();
        engine.keyDown(kSpace);
        clock.advance(1000);
        engine.keyDown(kA);
        engine.keyUp(kA);
        EXPECT_FALSE(engine.press().active());
        clock.advance(1500);
        engine.keyUp(kSpace); // 2500 ms after its key-down: would have selected
        EXPECT_TRUE(output.text().isEmpty());
        EXPECT_EQ(engine.scanStage(), 0);
    }
}

TEST_F(SelectionPress, GazeArrowModeKeepsTheDwellOverOtherReleases)
{
    engine.setGazePoint(250, 75); // cell (2, 1)
    activate("4");
    const quint32 dwell = engine.press().start();
    clock.advance(300);
    engine.keyDown(kA);
    engine.keyUp(kA);
    EXPECT_EQ(engine.press().start(), dwell);
    // A selection key's release ends the dwell, so the next dwell step carries out the key.
    engine.keyDown(kSpace);
    clock.advance(200);
    engine.keyUp(kSpace);
    EXPECT_FALSE(engine.press().active());
    host.chosenKeys.clear();
    tick();
    EXPECT_EQ(host.chosenKeys, QList<int>{12});
}

TEST_F(SelectionPress, ExtendedActionRunsOnceAndTheLaterReleaseDoesNothing)
{
    activate("0A");
    engine.keyDown(kSpace);
    tick(8000);
    EXPECT_TRUE(host.commands.isEmpty()); // exactly the delay is not beyond it
    tick(1);
    EXPECT_EQ(host.commands, QStringList{"CmdA1"});
    EXPECT_TRUE(host.log.contains("Extended Action executed (delay>8000)"));
    EXPECT_FALSE(engine.press().active());
    for (int i = 0; i < 100; ++i)
        tick();
    engine.keyUp(kSpace); // 9 s after its key-down, but the press is over
    EXPECT_EQ(host.commands.size(), 1);
    EXPECT_TRUE(output.text().isEmpty());
}

TEST_F(SelectionPress, TicksWhileAReleasedKeysCommandRunsFindNoPress)
{
    // A box shown by the command, or a delivery to another application, lets the engine's
    // ticks run inside the release; they must not run the extended action for a press that ended.
    model.keyActions[0] = "#SAVEFILE,x.txt#";
    host.duringCommand = [this] {
        for (int i = 0; i < 1000; ++i)
            tick();
    };
    for (const char *mode : {"0A", "0B", "2"}) {
        SCOPED_TRACE(mode);
        host.commands.clear();
        host.log.clear();
        activate(QLatin1String(mode));
        hold(kSpace, 2500);
        EXPECT_EQ(host.commands, QStringList{"SAVEFILE,x.txt"});
        EXPECT_FALSE(host.log.join('\n').contains("Extended Action"));
        EXPECT_FALSE(engine.press().active());
    }
}

TEST_F(SelectionPress, ExtendedActionRunsTheCommandOfSettingSeventeen)
{
    settings.SetParamStr(Setting::ExtendedAction, "SPEAK");
    settings.SetParamInt(Setting::ExtendedActionDelay, 3000);
    engine.applySettings();
    activate("1");
    engine.keyDown(kSpace);
    tick(3001);
    EXPECT_EQ(host.commands, QStringList{"SPEAK"});
    EXPECT_TRUE(host.log.contains("Extended Action executed (delay>3000)"));
}

TEST_F(SelectionPress, APressOverMidnightIsRejectedAndNeverRunsTheExtendedAction)
{
    activate("0A");
    // 2.5 s would select; over midnight the held time wraps and reads as a rejection.
    clock.now = 86399000; // 23:59:59.000
    engine.keyDown(kSpace);
    clock.advance(2500); // 00:00:01.500
    engine.keyUp(kSpace);
    EXPECT_TRUE(output.text().isEmpty());
    EXPECT_FALSE(engine.press().active());

    // While such a press runs its elapsed time is negative: the select phase, no extended action.
    clock.now = 86399000;
    engine.keyDown(kSpace);
    for (int i = 0; i < 105; ++i) {
        host.progress.clear();
        tick(100); // up to 00:00:09.500
        ASSERT_EQ(host.progress.size(), 1);
        if (clock.NowMs() < 86399000) {
            EXPECT_EQ(host.progress[0].phase, Phase::Select);
        }
    }
    EXPECT_TRUE(host.commands.isEmpty());
    engine.keyUp(kSpace);
    EXPECT_TRUE(output.text().isEmpty());
}

TEST_F(SelectionPress, TickDrawsTheSelectThenTheRejectPhaseThenTheIdleBarOnce)
{
    activate("0A");
    tick();
    host.progress.clear();
    tick(); // idle already drawn by the first tick
    EXPECT_TRUE(host.progress.isEmpty());

    engine.keyDown(kSpace);
    const struct {
        quint32 at;
        Phase phase;
        qint64 total, value;
    } expected[] = {{0, Phase::Select, 2000, 2000},    {500, Phase::Select, 2000, 1500},
                    {1999, Phase::Select, 2000, 1},    {2000, Phase::Reject, 2000, 2000},
                    {3000, Phase::Reject, 2000, 1000}, {3999, Phase::Reject, 2000, 1},
                    {4000, Phase::Idle, 2000, 2000}};
    const quint32 start = clock.NowMs();
    for (const auto &e : expected) {
        SCOPED_TRACE(e.at);
        clock.now = qint64(start) + e.at;
        host.progress.clear();
        engine.onEngineTick();
        ASSERT_EQ(host.progress.size(), 1);
        EXPECT_EQ(host.progress[0].phase, e.phase);
        EXPECT_EQ(host.progress[0].total, e.total);
        EXPECT_EQ(host.progress[0].value, e.value);
    }
    host.progress.clear();
    tick();
    EXPECT_TRUE(host.progress.isEmpty());
    engine.keyUp(kSpace); // a key event asks for the idle bar again
    tick();
    ASSERT_EQ(host.progress.size(), 1);
    EXPECT_EQ(host.progress[0].phase, Phase::Idle);
}

TEST_F(SelectionPress, ScanningModesPlayHoldSoundsOnceAndShowThePressedState)
{
    QTemporaryDir dir;
    const QString select = dir.filePath("select.wav"), reject = dir.filePath("reject.wav");
    for (const QString &name : {select, reject}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    settings.SetParamStr(Setting::SelectSound, select);
    settings.SetParamStr(Setting::RejectSound, reject);
    activate("2");
    tick();
    EXPECT_EQ(state(0, 0), KeyState::Current); // idle: the current cell stays current
    engine.keyDown(kSpace);
    tick(2000);
    EXPECT_TRUE(host.sounds.isEmpty());
    EXPECT_EQ(state(0, 0), KeyState::Current);
    tick(1);
    EXPECT_EQ(host.sounds, QStringList{select});
    EXPECT_EQ(state(0, 0), KeyState::Pressed);
    tick(1998);
    tick(1); // 4000: neither pressed nor beyond
    EXPECT_EQ(host.sounds, QStringList{select});
    EXPECT_EQ(state(0, 0), KeyState::Pressed);
    tick(1);
    EXPECT_EQ(host.sounds, (QStringList{select, reject}));
    EXPECT_EQ(host.soundPurposes,
              (QList<SoundPlayer::Purpose>{SoundPlayer::Purpose::Select, SoundPlayer::Purpose::Reject}));
    EXPECT_EQ(state(0, 0), KeyState::Current);
    tick(100);
    EXPECT_EQ(host.sounds.size(), 2);
    engine.keyUp(kSpace);
    EXPECT_FALSE(engine.press().SelectSoundPlayed);
    EXPECT_FALSE(engine.press().RejectSoundPlayed);
}

TEST_F(SelectionPress, ManualModesPlayNoHoldSounds)
{
    QTemporaryDir dir;
    const QString select = dir.filePath("select.wav");
    QFile file(select);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    settings.SetParamStr(Setting::SelectSound, select);
    activate("0A");
    engine.keyDown(kSpace);
    tick(2500);
    EXPECT_TRUE(host.sounds.isEmpty());
    EXPECT_EQ(state(0, 0), KeyState::Normal);
}

TEST_F(SelectionPress, ScanningSelectionEntersTheRowAndRestartsTheSteppingTimers)
{
    activate("1");
    setCurrent(0, 3);
    const int restarts = host.timerRestarts;
    engine.stepAcross(); // back to the base periods
    EXPECT_EQ(host.timer1Period, 800);
    host.currentButtons.clear();
    hold(kSpace, 2500);
    EXPECT_EQ(engine.scanStage(), 1);
    EXPECT_EQ(host.currentButtons, QList<int>{30});
    EXPECT_EQ(host.timerRestarts, restarts + 1);
    EXPECT_EQ(host.timer1Period, 900);
    // Stage 1: a selection carries the cell out and scanning starts again at (0, 0).
    setCurrent(4, 3);
    hold(kSpace, 2500);
    EXPECT_EQ(output.text(), "K34");
    EXPECT_EQ(engine.scanStage(), 0);
    EXPECT_EQ(current(), QPoint(0, 0));
    EXPECT_EQ(host.timerRestarts, restarts + 2);
    // A rejection in stage 1 also starts again from the beginning.
    hold(kSpace, 2500);
    setCurrent(5, 3);
    hold(kSpace, 4500);
    EXPECT_EQ(engine.scanStage(), 0);
    EXPECT_EQ(current(), QPoint(0, 0));
    EXPECT_EQ(output.text(), "K34");
}

TEST_F(SelectionPress, ListScanningSelectionStartsAgainAtTheFirstCell)
{
    activate("2B");
    setCurrent(3, 5);
    hold(kSpace, 3000);
    EXPECT_EQ(output.text(), "K53");
    EXPECT_EQ(current(), QPoint(0, 0));
    EXPECT_EQ(engine.scanStage(), 0);
}

} // namespace

namespace {

TEST_F(SelectionPress, APressWhoseReleaseABoxTookEndsWithTheBox)
{
    // Mode 0 carries a key out on the key-down; when its command shows a box, the box takes
    // the key-up. Without ending the press the extended action would fire later, unasked.
    model.keyActions[0] = "#LOADFILE,missing.txt#";
    activate("0");
    engine.keyDown(kSpace);
    ASSERT_EQ(host.commands, QStringList{"LOADFILE,missing.txt"});
    EXPECT_TRUE(engine.press().active()); // the release never arrives
    engine.pressLost();
    for (int i = 0; i < 1000; ++i)
        tick();
    EXPECT_FALSE(host.log.join('\n').contains("Extended Action"));

    // A gaze dwell keeps its start: ending it would carry out the key under the gaze at once.
    activate("5");
    const quint32 dwellStart = engine.press().start();
    engine.pressLost();
    EXPECT_EQ(engine.press().start(), dwellStart);
}

} // namespace
