// Carrying out a chosen key: typing its label or text, running its command, the quick pick.
#include "actions/KeyExecutor.h"
#include "fakes/FakeOutputText.h"
#include "fakes/RecordingSuggestions.h"
#include "keyboard/KeyboardModel.h"
#include "settings/SettingsStore.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Keys K0..K69 with no action, typing into a fake output window.
struct KeyExecution : ::testing::Test {
    SettingsStore settings;
    KeyboardModel model;
    FakeOutputText output;
    RecordingSuggestions suggestions;
    QStringList commands;
    KeyExecutor executor{model, settings, output, [this](const QString &command) { commands.append(command); }};

    KeyExecution()
    {
        for (int i = 0; i < 70; ++i) {
            model.keyLabels.append(QStringLiteral("K%1").arg(i));
            model.keyActions.append(QString());
            model.pronunciations.append(QString());
        }
        executor.setSuggestions(&suggestions);
    }
};

TEST_F(KeyExecution, CustomTextCommandsAndLabels)
{
    struct Case {
        const char *custom;
        const char *typed;
        const char *command; // "" when none runs
    };
    const Case cases[] = {
        {"", "K5", ""},           // no custom text: the label
        {"hello", "hello", ""},   // text to type
        {"#Cmd07#", "", "Cmd07"}, // a command between separators
        {"#Cmd07", "", "Cmd07"},  // up to the end without a closing separator
        {"#SENDCMD,2424;#x", "", "SENDCMD,2424;"},
        {"#", "", ""}, // the separator alone does nothing
        {"##", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.custom);
        model.keyActions[5] = QLatin1String(c.custom);
        output.clear();
        commands.clear();
        EXPECT_EQ(executor.SelectKey(5), QLatin1String(c.typed));
        EXPECT_EQ(output.text(), QLatin1String(c.typed));
        EXPECT_EQ(commands, *c.command ? QStringList{QLatin1String(c.command)} : QStringList{});
    }
}

TEST_F(KeyExecution, CustomTextUsesTheKeyboardsSeparator)
{
    model.FieldSeparator = QLatin1Char('|');
    model.keyActions[2] = "|Cmd01|";
    executor.SelectKey(2);
    EXPECT_EQ(commands, QStringList{"Cmd01"});
}

TEST_F(KeyExecution, NoKeyOrAKeyBeyondTheListsDoesNothing)
{
    for (int index : {-1, 70, 5000}) {
        EXPECT_EQ(executor.SelectKey(index), QString()) << index;
    }
    model.keyLabels[7].clear();
    EXPECT_EQ(executor.SelectKey(7), QString());
    EXPECT_TRUE(output.text().isEmpty());
    EXPECT_EQ(output.nudges, 0);
    EXPECT_EQ(suggestions.refreshes, 0);
}

TEST_F(KeyExecution, TextReplacesTheSelectionAtTheCaret)
{
    output.setText("abcdef");
    output.setSelStart(2);
    output.setSelLength(2);
    executor.SelectKey(1);
    EXPECT_EQ(output.text(), "abK1ef");
    EXPECT_EQ(output.selStart(), 4);
}

TEST_F(KeyExecution, QuickPickOffersDigitsToTheSuggestionWindowOnce)
{
    model.keyLabels[3] = "3";
    struct Case {
        bool taken;
        int key;
        const char *offered;
        const char *typed;
    };
    const Case cases[] = {{true, 3, "3", ""}, {false, 3, "3", "3"}, {true, 0, "", "K0"}};
    for (const Case &c : cases) {
        output.clear();
        suggestions.calls.clear();
        suggestions.takes = c.taken;
        executor.setQuickPickPending(true);
        executor.SelectKey(c.key);
        EXPECT_EQ(suggestions.calls,
                  *c.offered ? QStringList{QStringLiteral("PickSuggestion [%1]").arg(QLatin1String(c.offered))}
                             : QStringList{});
        EXPECT_EQ(output.text(), QLatin1String(c.typed));
        EXPECT_FALSE(executor.quickPickPending());
    }
    // Without a pending pick a digit is simply typed.
    output.clear();
    suggestions.calls.clear();
    executor.SelectKey(3);
    EXPECT_TRUE(suggestions.calls.isEmpty());
    EXPECT_EQ(output.text(), "3");
}

} // namespace

// Letter keys of a lower-case keyboard: the shift capitalises the next letter (one-shot) or
// every letter (locked, the second selection) until a third selection; setting 218 capitalises
// the first letter of a sentence.
TEST_F(KeyExecution, ShiftAndSentenceStartGiveCapitals)
{
    struct Case {
        const char *before;  // the text, the caret at its end
        int shiftSelections; // before the keys
        const char *sentenceRule;
        const char *keys; // one key a character, typed in turn
        const char *after;
    };
    const Case cases[] = {
        {"", 0, "1", "ab", "Ab"},         {"", 0, "0", "ab", "ab"},
        {"", 0, "", "ab", "Ab"}, // a profile older than the setting
        {"hi. ", 0, "1", "ab", "hi. Ab"}, {"hi!\r\n", 0, "1", "ab", "hi!\r\nAb"},
        {"hi? ", 0, "0", "ab", "hi? ab"}, {"hi", 0, "1", ".ab", "hi.ab"}, // no space yet: an abbreviation, a file name
        {"hi, ", 0, "1", "ab", "hi, ab"}, {"x ", 1, "1", "ab", "x Ab"},
        {"x ", 1, "1", "1ab", "x 1ab"}, // the one-shot serves the next key that types
        {"x ", 2, "1", "ab c", "x AB C"}, {"x ", 3, "1", "ab", "x ab"},
        {"x ", 4, "1", "ab", "x Ab"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.before) + " | " + c.keys + " shift " + std::to_string(c.shiftSelections));
        KeyExecutor typing{model, settings, output, {}};
        settings.SetParamStr(Setting::CapitalAfterSentenceEnd, QLatin1String(c.sentenceRule));
        output.setText(QLatin1String(c.before));
        output.setSelStart(int(output.text().size()));
        for (int i = 0; i < c.shiftSelections; ++i)
            typing.advanceShift();
        for (const char *key = c.keys; *key; ++key) {
            model.keyLabels[0] = QString(QLatin1Char(*key));
            typing.SelectKey(0);
        }
        EXPECT_EQ(output.text(), QLatin1String(c.after));
    }
}

TEST_F(KeyExecution, ShiftStatesAreReported)
{
    QList<KeyExecutor::Shift> seen;
    executor.shiftChanged = [&seen](KeyExecutor::Shift shift) { seen.append(shift); };
    executor.advanceShift();
    executor.SelectKey(3);
    executor.advanceShift();
    executor.advanceShift();
    executor.SelectKey(3);
    executor.advanceShift();
    using S = KeyExecutor::Shift;
    EXPECT_EQ(seen, (QList<S>{S::Once, S::Off, S::Once, S::Locked, S::Off}));
}
