// Carrying out keys (the key executor) and announcing them (the engine).
#include "EngineFixture.h"

#include <QTemporaryDir>

namespace {

using SelectionKeys = EngineFixture;

TEST_F(SelectionKeys, CustomTextCommandsAndLabels)
{
    // Each case stores the custom text on key 5 and states what is typed and which command runs.
    // In "#SENDCMD,2424;#x" the command ends at the second separator, and the x after it is
    // neither typed nor run.
    struct Case {
        const char *custom;
        const char *typed;
        const char *command; // "" when none runs
    };
    const Case cases[] = {
        {"", "K5", ""},                 // no custom text: the label
        {"hello", "hello", ""},          // text to type
        {"#Cmd07#", "", "Cmd07"},        // a command between separators
        {"#Cmd07", "", "Cmd07"},         // up to the end without a closing separator
        {"#SENDCMD,2424;#x", "", "SENDCMD,2424;"},
        {"#", "", ""},                   // the separator alone does nothing
        {"##", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.custom);
        model.keyActions[5] = QLatin1String(c.custom);
        output.clear();
        host.commands.clear();
        // The return value is the typed text, so it is empty when a command ran.
        EXPECT_EQ(executor.SelectKey(5), QLatin1String(c.typed));
        EXPECT_EQ(output.text(), QLatin1String(c.typed));
        // An empty command text stands for an empty list, so these cases also prove that no
        // command ran.
        EXPECT_EQ(host.commands, *c.command ? QStringList{QLatin1String(c.command)} : QStringList{});
    }
}

TEST_F(SelectionKeys, CustomTextUsesTheKeyboardsSeparator)
{
    // The separator is read from the keyboard model: with a bar set there, "|Cmd01|" runs the
    // command just as "#Cmd01#" does by default.
    model.FieldSeparator = QLatin1Char('|');
    model.keyActions[2] = "|Cmd01|";
    executor.SelectKey(2);
    EXPECT_EQ(host.commands, QStringList{"Cmd01"});
}

TEST_F(SelectionKeys, NoKeyOrAKeyBeyondTheListsDoesNothing)
{
    // The keys run from 0 to 69, so 70 is the first index past the end.
    for (int index : {-1, 70, 5000}) {
        EXPECT_EQ(executor.SelectKey(index), QString()) << index;
    }
    model.keyLabels[7].clear();
    EXPECT_EQ(executor.SelectKey(7), QString());
    EXPECT_TRUE(output.text().isEmpty());
    // Selecting nothing must also leave no side effects, neither a nudge of the output nor a
    // refresh of the suggestions.
    EXPECT_EQ(output.nudges, 0);
    EXPECT_EQ(host.suggestionRefreshes, 0);
}

TEST_F(SelectionKeys, TextReplacesTheSelectionAtTheCaret)
{
    output.setText("abcdef");
    // Start 2 and length 2 cover "cd". The label K1 takes its place, and the caret lands behind it
    // at 2 + 2 = 4.
    output.setSelStart(2);
    output.setSelLength(2);
    executor.SelectKey(1);
    EXPECT_EQ(output.text(), "abK1ef");
    EXPECT_EQ(output.selStart(), 4);
}

TEST_F(SelectionKeys, QuickPickOffersDigitsToTheSuggestionWindowOnce)
{
    model.keyLabels[3] = "3";
    struct Case {
        bool taken;
        int key;
        const char *offered;
        const char *typed;
    };
    // A digit the window takes is not typed, and one it declines is typed as usual. K0 is no
    // digit, so it is typed without being offered, even though the window would have taken it.
    const Case cases[] = {{true, 3, "3", ""}, {false, 3, "3", "3"}, {true, 0, "", "K0"}};
    for (const Case &c : cases) {
        output.clear();
        host.suggestionsOffered.clear();
        host.suggestionTaken = c.taken;
        // Set again for each case, because any selected key uses up the pending pick, whether or
        // not it was a digit.
        executor.setQuickPickPending(true);
        executor.SelectKey(c.key);
        EXPECT_EQ(host.suggestionsOffered, *c.offered ? QStringList{QLatin1String(c.offered)} : QStringList{});
        EXPECT_EQ(output.text(), QLatin1String(c.typed));
        EXPECT_FALSE(executor.quickPickPending());
    }
    // Without a pending pick a digit is simply typed.
    output.clear();
    host.suggestionsOffered.clear();
    executor.SelectKey(3);
    EXPECT_TRUE(host.suggestionsOffered.isEmpty());
    EXPECT_EQ(output.text(), "3");
}

TEST_F(SelectionKeys, AnnounceKeyFollowsSettingThirtyNine)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath("a.wav");
    QFile file(wav);
    // The file stays empty; it only has to exist for its path to count as a sound.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    model.pronunciations[4] = wav;
    model.pronunciations[6] = "six";
    settings.SetParamInt(Setting::SpeechVolume, 70);
    settings.SetParamInt(Setting::SpeechRate, -3);

    settings.SetParamInt(Setting::KeyPronunciation, 0);
    engine.AnnounceKey(4);
    engine.AnnounceKey(6);
    EXPECT_TRUE(host.sounds.isEmpty());
    EXPECT_TRUE(host.spoken.isEmpty());

    settings.SetParamInt(Setting::KeyPronunciation, 1);
    engine.AnnounceKey(4);
    engine.AnnounceKey(6); // no such file
    EXPECT_EQ(host.sounds, QStringList{wav});

    settings.SetParamInt(Setting::KeyPronunciation, 2);
    engine.AnnounceKey(6);
    engine.AnnounceKey(7); // empty line
    settings.SetParamInt(Setting::KeyPronunciation, 3);
    engine.AnnounceKey(6);
    // Setting 2 speaks with the fixed pair 200 and 200, while setting 3 passes on the volume 70
    // and the rate -3 set above.
    EXPECT_EQ(host.spoken, (QStringList{"six|200|200", "six|70|-3"}));

    engine.AnnounceKey(-1);
    engine.AnnounceKey(70);
    EXPECT_EQ(host.spoken.size(), 2);
}

} // namespace
