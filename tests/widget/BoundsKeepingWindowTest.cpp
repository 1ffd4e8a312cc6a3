/*
 * Checks both directions between the output window's bounds and settings 102 to 105. Moving or
 * resizing the window stores its bounds, except while an ApplyingScope is alive, and applyBounds()
 * places the window from the stored values.
 */
#include "actions/OutputWindow.h"
#include "settings/SettingsStore.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(BoundsKeepingWindow, WritesBoundsOnlyWhenNotApplyingSettings)
{
    SettingsStore store;
    std::optional<SettingsStore::ApplyingScope> applying(store);
    OutputWindow memo(store);
    memo.show();
    memo.move(50, 60);
    memo.resize(300, 150);
    // Still the values from before the move to 50 and the resize to a height of 150.
    EXPECT_EQ(store.rawValue(102), "1");
    EXPECT_EQ(store.rawValue(105), "200");

    // The optional lets the scope end in mid-test, with the same window and store.
    applying.reset();
    memo.move(70, 80);
    memo.resize(320, 170);
    EXPECT_EQ(store.rawValue(102), "70");
    EXPECT_EQ(store.rawValue(103), "80");
    EXPECT_EQ(store.rawValue(104), "320");
    EXPECT_EQ(store.rawValue(105), "170");
}

TEST(BoundsKeepingWindow, AppliesBoundsFromSettings)
{
    SettingsStore store;
    OutputWindow memo(store);
    const SettingsStore::ApplyingScope applying(store);
    store.SetParamStr(Setting::OutputLeft, "15");
    store.SetParamStr(Setting::OutputTop, "25");
    store.SetParamStr(Setting::OutputWidth, "410");
    store.SetParamStr(Setting::OutputHeight, "120");
    memo.applyBounds();
    EXPECT_EQ(memo.geometry().topLeft(), QPoint(15, 25));
    EXPECT_EQ(memo.size(), QSize(410, 120));
}

} // namespace
