/*
 * Checks how '#'-separated key lists turn into switch and arrow codes, and how the raw events of a
 * held key are reduced to one press and one release. The SwitchKeys tests feed setting texts in
 * and compare the resulting codes. The KeyPressFilter test is one running sequence: each
 * expectation depends on the calls made before it.
 */
#include "selection/KeyPressFilter.h"
#include "selection/SwitchKeys.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Probes the codes upward from 0, so the expected lists below stand in rising order: "32#13##"
// gives {13, 32}.
QList<int> selectKeys(const SwitchKeys &keys)
{
    QList<int> codes;
    for (int code = 0; code < 256; ++code)
        if (keys.isSelectKey(code))
            codes.append(code);
    return codes;
}

TEST(SwitchKeys, SelectionKeysCountTheSeparatorsBeforeTheLastCharacter)
{
    // An entry counts only if a separator follows it before the last character, so "32#13#" yields
    // 32 alone. Codes keep their low byte: 288 - 256 = 32, and -1 becomes 255. Text that is no
    // number, even an empty entry, is skipped and reported.
    const struct {
        const char *setting;
        QList<int> codes;
        QStringList skipped;
    } cases[] = {
        {"32#13##", {13, 32}, {}},
        {"32#13#", {32}, {}},
        {"32##", {32}, {}},
        {"32", {}, {}},
        {"32#", {}, {}},
        {"", {}, {}},
        {"288#13##", {13, 32}, {}},
        {"32#abc#13##", {13, 32}, {"abc"}},
        {"#32##", {32}, {""}},
        {" 65 #-1##", {65, 255}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting);
        SwitchKeys keys;
        QStringList skipped;
        keys.parse(QLatin1String(c.setting), "38#39#40#37#", QLatin1Char('#'), &skipped);
        EXPECT_EQ(selectKeys(keys), c.codes);
        EXPECT_EQ(skipped, c.skipped);
    }
    SwitchKeys keys;
    keys.parse("32#13##", "", QLatin1Char('#'));
    EXPECT_FALSE(keys.isSelectKey(32 + 256)); // a 16-bit code is not its low byte
}

TEST(SwitchKeys, DirectionKeysFallBackAsAWhole)
{
    // One bad entry discards the good ones too: "xx#1#2#3#" gives the four defaults, not a mix.
    // 294 wraps to 38 as 294 - 256.
    const struct {
        const char *setting;
        std::array<int, 4> codes;
    } cases[] = {
        {"38#39#40#37#", {38, 39, 40, 37}}, {"87#68#83#65#", {87, 68, 83, 65}}, {"38#39#40#xx#", {38, 39, 40, 37}},
        {"xx#1#2#3#", {38, 39, 40, 37}},    {"1#2#3", {38, 39, 40, 37}},        {"", {38, 39, 40, 37}},
        {"294#2#3#4#", {38, 2, 3, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting);
        SwitchKeys keys;
        keys.parse("32#13##", QLatin1String(c.setting), QLatin1Char('#'));
        EXPECT_EQ(keys.ArrowKeys, c.codes);
    }
}

TEST(SwitchKeys, HookTakesEveryCodeWhoseProbeIsInTheList)
{
    EXPECT_EQ(SwitchKeys::hookedKeys("#", "32#13##", "38#39#40#37#"), (QList<int>{13, 32, 37, 38, 39, 40}));
    // Enter stays hooked without being a switch: "#13#" still occurs in the list.
    EXPECT_EQ(SwitchKeys::hookedKeys("#", "32#13#", "38#39#40#37#"), (QList<int>{13, 32, 37, 38, 39, 40}));
    // With the '#' in front, the first entry is enclosed as "#65#" and is found as well.
    EXPECT_EQ(SwitchKeys::hookedKeys("#", "65#", "38#39#40#37#"), (QList<int>{37, 38, 39, 40, 65}));
}

TEST(KeyPressFilter, OneHeldKeyIsOneKeyDownAndOneKeyUp)
{
    KeyPressFilter filter;
    EXPECT_TRUE(filter.keyDown(32));
    EXPECT_FALSE(filter.keyDown(32));     // repeated key-down
    EXPECT_FALSE(filter.keyUp(32, true)); // auto-repeat release while still held
    // The ignored release left 32 marked as held, so this is still a repeat.
    EXPECT_FALSE(filter.keyDown(32));
    EXPECT_TRUE(filter.keyDown(13));      // another key
    EXPECT_TRUE(filter.keyUp(32, false)); // the real release
    EXPECT_TRUE(filter.keyDown(32));      // a new press
    EXPECT_TRUE(filter.keyUp(65, true));  // a release whose key-down went elsewhere
    // 13 went down above and was never released; without the reset its next key-down would be
    // refused as a repeat.
    filter.reset();
    EXPECT_TRUE(filter.keyDown(13));
}

} // namespace
