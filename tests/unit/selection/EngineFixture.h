#pragma once
#include "fakes/FakeClock.h"
#include "fakes/FakeSelectionHost.h"
#include "fakes/FakeOutputText.h"

#include "actions/KeyExecutor.h"
#include "keyboard/KeyboardModel.h"
#include "selection/SelectionEngine.h"
#include "selection/modes/HalvingMode.h"
#include "settings/SettingsStore.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

// An engine on a 10 x 7 keyboard whose keys K0..K69 lie in reading order (buttons of 100 x 50
// with no gaps), with the default settings, a fake host, a real key executor typing into a fake
// output, and a clock that moves only when the test moves it.
struct EngineFixture : ::testing::Test {
    static constexpr int kSpace = 32, kEnter = 13, kUp = 38, kRight = 39, kDown = 40, kLeft = 37, kA = 65;

    SettingsStore settings;
    FakeClock clock;
    FakeSelectionHost host;
    KeyboardModel model;
    FakeOutputText output;
    SelectionEngine engine{{host, host, host, host}, settings, clock, model};
    KeyExecutor executor{model, settings, output, [this](const QString &command) { host.runCommand(command); }};

    EngineFixture()
    {
        clock.now = 36000000; // 10:00: an idle engine's elapsed time is long past every threshold
        model.ColCount = 10;
        model.RowCount = 7;
        for (int i = 0; i < 70; ++i) {
            model.keyLabels.append(QStringLiteral("K%1").arg(i));
            model.keyActions.append(QString());
            model.pronunciations.append(QString());
            model.cell(i % 10, i / 10).KeyIndex = i;
        }
        model.Geometry.ButtonWidth = 100;
        model.Geometry.ButtonHeight = 50;
        model.Geometry.GapX = 0;
        model.Geometry.GapY = 0;
        executor.setSuggestions(&host);
        host.onKeyChosen = [this](int key) { executor.SelectKey(key); };
        engine.applySettings();
        engine.applySwitchKeys();
    }

    void activate(const QString &code)
    {
        settings.SetParamStr(Setting::SelectorMode, code);
        engine.restoreMode();
    }
    void hold(int key, quint32 ms)
    {
        engine.keyDown(key);
        clock.advance(ms);
        engine.keyUp(key);
    }
    void tick(quint32 ms = 10)
    {
        clock.advance(ms);
        engine.onEngineTick();
    }
    void setCurrent(int col, int row)
    {
        model.CurCol = col;
        model.CurRow = row;
    }
    QPoint current() const { return {model.CurCol, model.CurRow}; }
    KeyState state(int col, int row) const { return model.cell(col, row).state; }
    // The halving of the active mode (mode 3).
    const Halving &halving() const { return dynamic_cast<const HalvingMode &>(engine.activeMode()).halving(); }
};
