/*
 * Checks what the settings store answers when a line is blank, holds a word where a number is
 * needed, points to another line with "GOTO#n", or does not exist. Reading is not passive: a
 * default that replaces an unusable value is written back, so several tests read first and then
 * look at the raw line and the log. The strict number parser is tested on its own by a table of
 * texts.
 */
#include "settings/SettingsStore.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct Store : ::testing::Test {
    QStringList logged;
    SettingsStore store{[this](const QString &line) { logged.append(line); }};
};

TEST_F(Store, BuiltInDefaultsFillAllLines)
{
    ASSERT_EQ(store.lineCount(), 232);
    EXPECT_EQ(store.GetParamStr(Setting::Header), "VALUES");
    EXPECT_EQ(store.GetParamStr(Setting::SelectorMode), "1");
    EXPECT_EQ(store.GetParamStr(Setting::KeyDefinitionFile), "Keys-En.txt");
    EXPECT_EQ(store.GetParamStr(Setting::WordChars), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(store.GetParamStr(Setting::NumberBackground), "FFFFFF");
    EXPECT_EQ(store.GetParamInt(Setting::KeyboardWidth), 900);
}

TEST_F(Store, BlankValueReadsAsDefaultAndStoresIt)
{
    store.SetParamStr(Setting::ColumnCount, " \t ");
    // The read has to come before the raw check, since it is the read that stores the 10.
    EXPECT_EQ(store.GetParamStr(Setting::ColumnCount), "10");
    EXPECT_EQ(store.rawValue(46), "10");
    // A line without a default stays empty.
    store.SetParamStr(27, "");
    EXPECT_EQ(store.GetParamStr(27), "");
}

TEST_F(Store, WordInNumericLineFallsBackToDefaultAndLogs)
{
    store.SetParamStr(Setting::ColumnCount, "ten");
    EXPECT_EQ(store.GetParamInt(Setting::ColumnCount), 10);
    EXPECT_EQ(store.rawValue(46), "10");
    EXPECT_EQ(logged, QStringList{"Loaded default value for parameter 46"});
}

TEST_F(Store, AliasToAnotherLine)
{
    EXPECT_EQ(store.GetParamStr(Setting::PronunciationFile), "Keys-En.txt");
    // The alias leads to a file name: the default of line 6 is no number either.
    EXPECT_EQ(store.GetParamInt(Setting::PronunciationFile), 0);
    EXPECT_EQ(logged, QStringList{"Default value error for parameter 6"});
    // Following an alias leaves it in place; only its target is consulted.
    EXPECT_EQ(store.rawValue(7), "GOTO#6");

    store.SetParamStr(Setting::SelectionKeys, "GOTO#44");
    EXPECT_EQ(store.GetParamInt(Setting::SelectionKeys), 900);
    store.SetParamStr(Setting::SelectionKeys, "GOTO#999");
    EXPECT_EQ(store.GetParamStr(Setting::SelectionKeys), "");
    EXPECT_EQ(store.GetParamInt(Setting::SelectionKeys), 0);
}

TEST_F(Store, SelfAliasReadsAsItsTextAndZero)
{
    // An alias to its own line is not followed. It reads as plain text, and unlike a longer cycle
    // it logs nothing.
    store.SetParamStr(Setting::AutoSavePeriod, "GOTO#12");
    EXPECT_EQ(store.GetParamStr(Setting::AutoSavePeriod), "GOTO#12");
    EXPECT_EQ(store.GetParamInt(Setting::AutoSavePeriod), 0);
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(Store, AliasCycleIsBoundedAndLogged)
{
    // 7 leads to 8 and 8 back to 7. Each read gives up with an empty result and logs the line it
    // started from, so the order of the two reads decides the order of the messages.
    store.SetParamStr(Setting::PronunciationFile, "GOTO#8");
    store.SetParamStr(Setting::IconFile, "GOTO#7");
    EXPECT_EQ(store.GetParamStr(Setting::PronunciationFile), "");
    EXPECT_EQ(store.GetParamInt(Setting::IconFile), 0);
    EXPECT_EQ(logged, (QStringList{"Alias cycle at parameter 7", "Alias cycle at parameter 8"}));
}

TEST_F(Store, LinesOutsideTheTable)
{
    // One line before the table, the first one after it and one far beyond: reads give empty or 0,
    // and writes are ignored instead of growing the table.
    for (int line : {-1, 232, 100000}) {
        EXPECT_EQ(store.GetParamStr(line), "") << line;
        EXPECT_EQ(store.GetParamInt(line), 0) << line;
        store.SetParamStr(line, "x");
        store.SetParamInt(line, 3);
    }
    EXPECT_EQ(store.lineCount(), 232);
}

TEST(Decimal, StrictParsing)
{
    // The rows include both ends of a 32-bit int and the first value above it. The lowest is
    // written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    struct Case {
        const char *text;
        bool ok;
        int value;
    } cases[] = {{"0", true, 0},
                 {"-5", true, -5},
                 {"+7", true, 7},
                 {"2147483647", true, 2147483647},
                 {"-2147483648", true, -2147483647 - 1},
                 {"2147483648", false, 0},
                 {"", false, 0},
                 {"-", false, 0},
                 {" 5", false, 0},
                 {"5 ", false, 0},
                 {"1e3", false, 0},
                 {"0x10", false, 0}};
    for (const Case &c : cases) {
        int value = 0;
        EXPECT_EQ(SettingsStore::parseDecimal(QString::fromLatin1(c.text), &value), c.ok) << c.text;
        // After a refusal value is not looked at, so callers should rely on the result alone.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

} // namespace
