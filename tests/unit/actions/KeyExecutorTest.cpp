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
