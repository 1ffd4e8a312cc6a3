#include "session/KeyboardSession.h"

#include "fakes/FakeClock.h"
#include "settings/SettingsStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The shipped scanning keyboard: SPACE E A N BKSP ... on the first row, T O S D ... on the second.
class KeyboardSessionTest : public ::testing::Test
{
protected:
    void start(const char *mode)
    {
        settings.SetParamStr(Setting::KeyDefinitionFile,
                             QStringLiteral(CLAVIMO_SOURCE_DIR "/data/keyboards/Keys-Scan-En.txt"));
        settings.SetParamStr(Setting::SelectorMode, QString::fromLatin1(mode));
        session.rebuild();
    }
    // Moves the clock deadline by deadline up to time.
    void runUntil(qint64 time)
    {
        while (session.nextDue() && *session.nextDue() <= time) {
            clock.now = std::max(clock.now, *session.nextDue());
            session.runDue();
        }
        clock.now = time;
    }

    QTemporaryDir folder;
    SettingsStore settings;
    FakeClock clock;
    KeyboardSession session{settings, clock, folder.path()};
};

TEST_F(KeyboardSessionTest, SwitchTypesTheCurrentKeyThroughTheExecutorAndItsCommands)
{
    start("0");
    ASSERT_EQ(session.engine().mode(), SelectorMode::Click);
    std::vector<int> carried;
    session.keyCarriedOut = [&](int key) { carried.push_back(key); };

    for (int step = 0; step < 3; ++step) { // right: from SPACE past the two suggestion keys to E
        session.engine().keyDown(39);
        session.engine().keyUp(39);
    }
    session.engine().keyDown(32);
    session.engine().keyUp(32);
    for (int step = 0; step < 3; ++step) { // left: back to SPACE, whose command types a space
        session.engine().keyDown(37);
        session.engine().keyUp(37);
    }
    session.engine().keyDown(32);
    session.engine().keyUp(32);

    EXPECT_EQ(session.output().text(), "E ");
    EXPECT_EQ(carried, (std::vector<int>{3, 0}));
    EXPECT_EQ(session.currentButton(), 0);
}

TEST_F(KeyboardSessionTest, ScanningStepsOnTheSessionClockAndTheSwitchTakesTheOfferedKey)
{
    settings.SetParamInt(Setting::VerticalStepPeriod, 600);
    settings.SetParamInt(Setting::HorizontalStepPeriod, 600);
    settings.SetParamInt(Setting::ScanStartDelay, 100);
    settings.SetParamInt(Setting::MinHoldTime, 300);
    start("1");
    const qint64 t0 = clock.now;
    KeyboardModel &model = session.model();

    // Rows: the first step after the longer first period, then one per period.
    runUntil(t0 + 699);
    EXPECT_EQ(model.CurRow, 0);
    runUntil(t0 + 700);
    EXPECT_EQ(model.CurRow, 1);

    // Held past the selection time: the row is taken and its keys are offered one by one.
    runUntil(t0 + 1000);
    session.engine().keyDown(32);
    runUntil(t0 + 1400);
    EXPECT_EQ(model.CurRow, 1) << "nothing steps while the switch is held";
    session.engine().keyUp(32);
    runUntil(t0 + 2099);
    EXPECT_EQ(model.CurCol, 0);
    runUntil(t0 + 2100);
    EXPECT_EQ(model.CurCol, 1);
    session.engine().keyDown(32);
    runUntil(t0 + 2500);
    session.engine().keyUp(32);

    EXPECT_EQ(session.output().text(), "O");
}

TEST_F(KeyboardSessionTest, RebuildLoadsTheKeyFileRestoresTheModeAndDropsAPendingPick)
{
    start("1B");
    session.executor().setQuickPickPending(true);
    settings.SetParamStr(Setting::SelectorMode, QStringLiteral("3"));
    session.rebuild();

    EXPECT_EQ(session.engine().mode(), SelectorMode::Halving);
    EXPECT_FALSE(session.executor().quickPickPending());
    EXPECT_TRUE(session.model().KeyboardReady);
    EXPECT_EQ(session.model().keyLabels.value(0), "SPACE");
    EXPECT_EQ(session.model().cell(1, 1).KeyIndex, 11); // "O"

    // A key's command that loads another keyboard goes through the same rebuild.
    session.rebuild(QStringLiteral(CLAVIMO_SOURCE_DIR "/data/keyboards/Keys-Qwerty-En.txt"));
    EXPECT_NE(session.model().keyLabels.value(0), "SPACE");
    EXPECT_EQ(session.engine().mode(), SelectorMode::Halving);
}

} // namespace
