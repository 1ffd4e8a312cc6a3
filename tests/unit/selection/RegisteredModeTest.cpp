// A selector mode from outside the mode folder, added through the mode table and driven
// through the engine and its deadline scheduler on a fake clock.
#include "DeadlineRunner.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeSelectionHost.h"

#include "keyboard/KeyboardModel.h"
#include "selection/DeadlineScheduler.h"
#include "selection/SelectionContext.h"
#include "selection/SelectionEngine.h"
#include "selection/modes/ScanningMode.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

// Offers the cells of the first row one after the other; a tap of a selection key carries out
// the offered cell.
class FirstRowTapMode : public SelectionMode
{
public:
    using SelectionMode::SelectionMode;
    bool stepsWithTimers() const override { return true; }
    void stepAcross() override { m_context.stepTo(advanceWrap(m_context.model.CurCol, m_context.model.ColCount), 0); }
    void keyUp(int, bool selectKey, quint32) override
    {
        if (selectKey)
            m_context.chooseKey(m_context.currentKey());
    }
};

constexpr SelectorMode kFirstRowTap = SelectorMode(99);

TEST(RegisteredMode, RunsThroughTheEngineAndTheSchedulerWithoutTouchingAnotherMode)
{
    static const bool registered = [] {
        registerSelectorMode({kFirstRowTap, "T", "Mode T - (first row, tap)", false,
                              [](SelectionContext &context) -> std::unique_ptr<SelectionMode> {
                                  return std::make_unique<FirstRowTapMode>(context);
                              }});
        return true;
    }();
    ASSERT_TRUE(registered);

    SettingsStore settings;
    FakeClock clock;
    FakeSelectionHost host;
    KeyboardModel model;
    model.ColCount = 10;
    model.RowCount = 7;
    for (int i = 0; i < 70; ++i)
        model.cell(i % 10, i / 10).KeyIndex = i;
    DeadlineScheduler scheduler(clock);
    SelectionEngine engine({host, scheduler, host, host}, settings, clock, model);
    scheduler.setWork({[&] { engine.stepAcross(); }, [&] { engine.stepDown(); }, [&] { engine.onEngineTick(); },
                       [&] { return engine.stepsWithTimers(); }, [&] { return engine.needsTicks(); }});
    settings.SetParamInt(Setting::HorizontalStepPeriod, 500);
    settings.SetParamInt(Setting::VerticalStepPeriod, 500);
    settings.SetParamInt(Setting::ScanStartDelay, 100);
    settings.SetParamStr(Setting::SelectorMode, "T");
    engine.applySettings();
    engine.applySwitchKeys();
    scheduler.start();

    const qint64 start = clock.now;
    engine.restoreMode();
    EXPECT_EQ(engine.mode(), kFirstRowTap);
    EXPECT_EQ(host.log.last(), "Mode 99");
    EXPECT_EQ(settings.GetParamStr(Setting::SelectorMode), "T");

    auto runUntil = [&](qint64 end) { runDeadlinesUntil(scheduler, clock, end); };
    // The first step after the longer first period, then one every period.
    runUntil(start + 599);
    EXPECT_EQ(model.CurCol, 0);
    runUntil(start + 600);
    EXPECT_EQ(model.CurCol, 1);
    runUntil(start + 1650);
    EXPECT_EQ(model.CurCol, 3);
    engine.keyDown(32);
    runUntil(start + 1700);
    engine.keyUp(32);
    EXPECT_EQ(host.chosenKeys, QList<int>{3});
    // Stepping goes on after the tap.
    runUntil(start + 2200);
    EXPECT_EQ(model.CurCol, 4);
}

} // namespace
