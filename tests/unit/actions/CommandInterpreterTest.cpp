/*
 * Runs command strings through a CommandInterpreter and compares what the recorders of
 * CommandFixture logged, and what the fake output text holds, with the expected calls. A
 * parameterised table covers the effect of single words and lists from one fixed starting state.
 * The tests after it change the host before running a command: another separator, a target for
 * posted keys, no target at all, or no services. The recorders keep adding to their lists, so a
 * test that runs several commands either clears them between runs or expects the accumulated
 * calls.
 */
#include "CommandFixture.h"

namespace {

// One row of the table. All three lists are compared for every row, so an empty list asserts that
// the command made no call of that kind.
struct EffectCase {
    const char *command;
    const char *outputAfter; // the output text afterwards, starting from "hi" with the caret at 2
    QStringList speech;      // requests to the voice
    QStringList sender;      // deliveries
    QStringList host;        // other requests to the program
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EffectCase. Failures then show the command instead of a dump of the bytes.
void PrintTo(const EffectCase &c, std::ostream *os)
{
    *os << c.command;
}

// GoogleTest builds a new object for each row, so the recorders start empty and no row sees the
// calls of another.
class CommandEffects : public ::testing::TestWithParam<EffectCase>, public CommandFixture
{};

TEST_P(CommandEffects, RunsWhatTheCommandSays)
{
    const EffectCase &c = GetParam();
    // The caret has to be set after the text. At 2 it stands behind "hi", which is why CMD00 gives
    // "hi " in the table.
    output.setText(QStringLiteral("hi"));
    output.setSelStart(2);
    // Differs from the 77 the fixture keeps in the settings, so the number in a recorded delivery
    // shows which of the two windows was chosen.
    host.pointerWindow = 99;
    // Volume and rate differ from the 200 200 that SPEAK passes, so the SPEAK1 row, which expects
    // 50 -3, proves that it reads these settings.
    host.store.SetParamStr(Setting::SpeechVolume, QStringLiteral("50"));
    host.store.SetParamStr(Setting::SpeechRate, QStringLiteral("-3"));

    run(QString::fromUtf8(c.command));

    EXPECT_EQ(output.text(), QString::fromUtf8(c.outputAfter));
    EXPECT_EQ(speech.calls, c.speech);
    EXPECT_EQ(sender.calls, c.sender);
    EXPECT_EQ(host.calls, c.host);
}

// Expected values shared by many rows. In a paste, 77 is the stored window, the brackets hold the
// text and the four places after them are the option marks, with a dash for an option that is off.
const QStringList none;
const QStringList speakSync = {"Sync [hi] 200 200"};
const QStringList pasteFocus = {"PasteText 77 [hi] F--- 10 R"};

// In the longest list row CMD00 adds a space, SPEAK reads "hi " and CMD08 takes the space away
// again, so the spoken text proves that items run in order although the final text is unchanged.
// The option digits map by place: 0101 gives -M->, and a value such as "yes" gives no marks.
// SENDMEMOPRO2 with 1111 gives -MR>, without the first mark. FONT falls back to 12 when its
// parameter is missing or not a number.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandEffects,
    ::testing::Values(
        // Command words ignore case, in the ASCII letters only.
        EffectCase{"cmd00", "hi ", none, none, none}, EffectCase{"Cmd00", "hi ", none, none, none},
        EffectCase{"CMD00", "hi ", none, none, none}, EffectCase{"sPeAk", "hi", speakSync, none, none},
        EffectCase{"spéak", "hi", none, none, none}, EffectCase{"\xc4\xb1\xc3\xa7md00", "hi", none, none, none},
        // Lists: a case-sensitive marker, text before it dropped, empty items skipped.
        EffectCase{"multi,SPEAK", "hi", none, none, none}, EffectCase{"SPEAKMULTI,CLEAR", "", none, none, none},
        EffectCase{"MULTI,MULTI,SPEAK", "hi", speakSync, none, none},
        EffectCase{"MULTI,SPEAK MULTI,CLEAR", "", none, none, none},
        EffectCase{"MULTI,CMD00MULTI,  MULTI,SPEAKMULTI,CMD08MULTI,", "hi", {"Sync [hi ] 200 200"}, none, none},
        EffectCase{"MULTI,", "hi", none, none, none}, EffectCase{"", "hi", none, none, none},
        EffectCase{"NOSUCHWORD,1,2", "hi", none, none, none},
        // Speech.
        EffectCase{"SPEAKS", "hi", speakSync, none, none},
        EffectCase{"SPEAKA", "hi", {"Async [hi] 200 200"}, none, none},
        EffectCase{"SPEAK1", "hi", {"Async [hi] 50 -3"}, none, none}, EffectCase{"SPEAK ", "hi", none, none, none},
        // Deliveries to the window of setting 34 or under the pointer.
        EffectCase{"SENDCMD,2424;", "hi", none, {"SendCodes 77 [2424;] 10 R"}, none},
        EffectCase{"SENDCMDTARGET,2031;", "hi", none, {"SendCodes 99 [2031;] 10 R"}, {"windowAtPointer"}},
        EffectCase{"SENDMEMOTARGET,0000", "hi", none, {"PasteText 99 [hi] F--- 10 R"}, {"windowAtPointer"}},
        EffectCase{"SENDMEMO0", "hi", none, pasteFocus, none},
        EffectCase{"SENDMEMO1,0111", "hi", none, pasteFocus, none},
        EffectCase{"SENDMEMO2", "hi", none, {"PasteTextPerChar 77 [hi] ---- 10 R"}, none},
        EffectCase{"SENDMEMOPRO0,1", "hi", none, pasteFocus, none},
        EffectCase{"SENDMEMOPRO0,1000", "hi", none, pasteFocus, none},
        EffectCase{"SENDMEMOPRO1,0101", "hi", none, {"PasteText 77 [hi] -M-> 10 R"}, none},
        EffectCase{"SENDMEMOPRO1,yes", "hi", none, {"PasteText 77 [hi] ---- 10 R"}, none},
        EffectCase{"SENDMEMOPRO2,1111", "hi", none, {"PasteTextPerChar 77 [hi] -MR> 10 R"}, none},
        EffectCase{"SENDSTRING0, Two Words ,0010", "hi", none, {"PasteText 77 [ Two Words ] --R- 10 R"}, none},
        EffectCase{"SENDSTRING1,x", "hi", none, {"PasteText 77 [x] ---- 10 R"}, none},
        // SENDCMDSAFE never sends a selection switch or direction key (settings 5 and 26).
        EffectCase{"SENDCMDSAFE,300D;", "hi", none, none, none},
        EffectCase{"SENDCMDSAFE,3008;", "hi", none, none, none},
        EffectCase{"SENDCMDSAFE,3020;", "hi", none, none, none},
        EffectCase{"SENDCMDSAFE,3041;", "hi", none, {"SendCodes 77 [3041;] 10 R"}, none},
        EffectCase{"SENDCMDSAFE,3041;300D;", "hi", none, {"SendCodes 77 [3041;300D;] 10 R"}, none},
        EffectCase{"SENDCMDSAFE,3041", "hi", none, none, none}, EffectCase{"SENDCMDSAFE,30G1;", "hi", none, none, none},
        // The program itself.
        EffectCase{"SETTARGET", "hi", none, none, {"startTargetPick"}},
        EffectCase{"SHIFT", "hi", none, none, {"shift"}}, EffectCase{"shift", "hi", none, none, {"shift"}},
        EffectCase{"SUGGESTIONCLICK", "hi", none, none, {"quickPickPending"}},
        EffectCase{"SETCURRENTSETTINGS", "hi", none, none, {"setCurrent"}},
        EffectCase{"LoadKeyboardKeys,Keys-Fr.txt", "hi", none, none, {"loadKeyboardKeys [Keys-Fr.txt]"}},
        EffectCase{"LOADKEYBOARDKEYS", "hi", none, none, {"loadKeyboardKeys []"}},
        EffectCase{"FONT,20", "hi", none, none, {"font 20"}}, EffectCase{"F,abc", "hi", none, none, {"font 12"}},
        EffectCase{"FONT", "hi", none, none, {"font 12"}}, EffectCase{"CLEAR", "", none, none, none},
        EffectCase{"C", "", none, none, none}, EffectCase{"CMDA0", "", none, none, none},
        // With no target picked the posted keys go nowhere, and the user is told.
        EffectCase{"CMDKEY,65", "hi", none, none, {"noTarget CMDKEY"}},
        EffectCase{"CMD00S", "hi", none, none, {"noTarget CMD00S"}}));

// A send that finds no window (Clavimo's own or none under the pointer, no window in setting
// 34) sends nothing and reports it, once.
TEST(CommandsWithoutTarget, SendNothingAndReportIt)
{
    // The code-sending rows expect a recorded call with window 0 and a report, while the
    // text-sending rows expect the report alone. In the list row each item reports for itself,
    // hence two entries.
    struct Case {
        const char *command;
        QStringList sender;
        QStringList host;
    } cases[] = {
        {"SENDMEMOTARGET", {}, {"windowAtPointer", "noTarget SENDMEMOTARGET"}},
        {"SENDCMDTARGET,2031;", {"SendCodes 0 [2031;] 10 R"}, {"windowAtPointer", "noTarget SENDCMDTARGET"}},
        {"SENDMEMO0", {}, {"noTarget SENDMEMO0"}},
        {"SENDMEMOPRO2,1111", {}, {"noTarget SENDMEMOPRO2"}},
        {"SENDSTRING0,x", {}, {"noTarget SENDSTRING0"}},
        {"SENDCMD,2424;", {"SendCodes 0 [2424;] 10 R"}, {"noTarget SENDCMD"}},
        {"MULTI,CMD01SMULTI,CMD02S", {}, {"noTarget CMD01S", "noTarget CMD02S"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        // A new fixture for each row keeps the calls of one command out of the next comparison.
        CommandFixture f;
        f.output.setText(QStringLiteral("hi"));
        // Removes the 77 stored by the fixture's constructor. The window under the pointer is left
        // at the host's default, which the two TARGET rows rely on to mean that none was found.
        f.host.store.SetParamStr(Setting::TargetHandle, QString());
        f.run(QString::fromUtf8(c.command));
        EXPECT_EQ(f.sender.calls, c.sender);
        EXPECT_EQ(f.host.calls, c.host);
    }
}

TEST(CommandWords, UpperCaseTouchesOnlyAsciiLetters)
{
    EXPECT_EQ(CommandInterpreter::upperAscii(QStringLiteral("cmd00s")), "CMD00S");
    EXPECT_EQ(CommandInterpreter::upperAscii(QStringLiteral("ıiéß z")), "ıIéß Z");
}

// The result has eight entries whatever the input, so a command can read a parameter by index
// without checking the length.
TEST(CommandWords, FieldsAreCutIntoEightAndKeptAsWritten)
{
    // Ten pieces go in: the last two, 8 and 9, are dropped, the empty piece between two commas
    // keeps its place, and the blanks around "two" stay.
    const QStringList cut = CommandInterpreter::fields(QStringLiteral("w,1, two ,,4,5,6,7,8,9"), QLatin1Char(','));
    EXPECT_EQ(cut, (QStringList{"w", "1", " two ", "", "4", "5", "6", "7"}));
    EXPECT_EQ(CommandInterpreter::fields(QStringLiteral("SPEAK"), QLatin1Char(',')),
              (QStringList{"SPEAK", "", "", "", "", "", "", ""}));
}

TEST(CommandWords, ListItemsInOrder)
{
    // The marker includes its comma, so the closing MULTI in "MULTI,a,MULTI" belongs to the item.
    // Items keep trailing blanks: "SPEAK " comes out with its space and, as the table above shows,
    // then matches no command word. Items that are empty or only blanks are left out.
    struct Case {
        const char *text;
        QStringList items;
    } cases[] = {
        {"MULTI,SPEAK MULTI,CLEAR", {"SPEAK ", "CLEAR"}},
        {"xMULTI,aMULTI,MULTI,b", {"a", "b"}},
        {"MULTI,MULTI, MULTI,", {}},
        {"MULTI,a,MULTI", {"a,MULTI"}},
        {"MULTI,multi,a", {"multi,a"}},
        {"no marker", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CommandInterpreter::listItems(QString::fromUtf8(c.text)), c.items) << c.text;
}

struct Commands : ::testing::Test, CommandFixture {};

TEST_F(Commands, SeparatorOfSetting31)
{
    // The comma is now ordinary text, so the first command has the unknown word "SENDCMD,2424". In
    // the second one the last semicolon also separates, so the parameter arrives as 2424 without
    // it.
    host.separator = QLatin1Char(';');
    run(QStringLiteral("SENDCMD,2424;"));
    EXPECT_EQ(sender.calls, QStringList());
    run(QStringLiteral("SENDCMD;2424;"));
    EXPECT_EQ(sender.calls, QStringList{"SendCodes 77 [2424] 10 R"});
}

TEST_F(Commands, ZeroAndBackspaceFollowEverySingleCommand)
{
    // Posted keys go to this window, not to the 77 in the settings that the SEND commands use.
    host.target = 5;
    // Character 48 is the digit zero and 8 the backspace that removes it. The pair is expected
    // even after unknown words and after commands whose parameter is rejected.
    const QStringList after = {"postChar 5 48", "postChar 5 8"};
    struct Case {
        const char *command;
        QStringList before; // deliveries of the command itself
        int times;
    } cases[] = {
        {"CMD00", {}, 1},
        {"NOSUCHWORD", {}, 1},
        {"MULTI,CMD00MULTI,CMD01", {}, 2},
        {"CMDKEY,65", {"postKeyDown 5 65"}, 1},
        {"CMDKEY,abc", {}, 1},
        {"POSTKEYDOWNUP", {}, 1},
        {"POSTKEYDOWNUP,13", {"postKeyDownUp 5 13"}, 1},
        {"CMDCHAR,97", {"postChar 5 97"}, 1},
        {"CMDCHAR,-1", {}, 1},
        {"CMD03S", {"postKeyDownUp 5 38"}, 1},
        {"cmd07s", {"postKeyDown 5 13"}, 1},
        {"CMD11S", {"postKeyDownUp 5 34"}, 1},
    };
    for (const Case &c : cases) {
        sender.calls.clear();
        run(QString::fromUtf8(c.command));
        // The command's own deliveries come first, then one pair for each single command. This
        // simple form fits the list row because its items post nothing themselves.
        QStringList expected = c.before;
        for (int i = 0; i < c.times; ++i)
            expected += after;
        EXPECT_EQ(sender.calls, expected) << c.command;
    }
    // With no target the pair is left out as well, so CMD00 delivers nothing.
    host.target = 0;
    sender.calls.clear();
    run(QStringLiteral("CMD00"));
    EXPECT_EQ(sender.calls, QStringList());
}

TEST_F(Commands, PostedKeysOfTheEditingWords)
{
    host.target = 3;
    // The position is the number in the command word: CMD03S posts 38, for example. Entry 7 is the
    // one posted as a key down without the key up.
    const int keys[] = {32, 37, 39, 38, 40, 36, 35, 13, 8, 46, 33, 34};
    for (int n = 0; n < 12; ++n) {
        sender.calls.clear();
        // The number is padded to two digits, so 7 becomes CMD07S.
        run(QStringLiteral("CMD%1S").arg(n, 2, 10, QLatin1Char('0')));
        // Has to stop the test on failure, since calling first() on an empty list is not allowed.
        ASSERT_FALSE(sender.calls.isEmpty());
        // Compares the first delivery only, because the zero and backspace pair follows in the
        // same list.
        EXPECT_EQ(sender.calls.first(),
                  QStringLiteral("%1 3 %2").arg(n == 7 ? "postKeyDown" : "postKeyDownUp").arg(keys[n]));
    }
    EXPECT_EQ(output.text(), QString()); // the output text is not touched
}

TEST_F(Commands, ChangeParam)
{
    // Each row starts from 300: + gives 360 and - gives 240. Without a sign the text is stored as
    // written, blanks included, and a sign field of blanks counts as no sign. An unknown sign, "
    // +" with its blank, or a value that is not a number leaves 300. Adding 2147483647 ends at
    // that largest int instead of wrapping round, and an index that is no number changes nothing.
    struct Case {
        const char *command;
        const char *value12;
    } cases[] = {
        {"CHANGEPARAM,12,60,+", "360"},  {"CHANGEPARAM,12,60,-", "240"},
        {"CHANGEPARAM,12,60", "60"},     {"CHANGEPARAM,12, 60 ", " 60 "},
        {"CHANGEPARAM,12,60,  ", "60"},  {"CHANGEPARAM,12,60,*", "300"},
        {"CHANGEPARAM,12,60, +", "300"}, {"CHANGEPARAM,12,abc,+", "300"},
        {"CHANGEPARAM,+12,-5,+", "295"}, {"CHANGEPARAM,12,2147483647,+", "2147483647"},
        {"CHANGEPARAM,abc,1", "300"},    {"CHANGEPARAM,,1", "300"},
    };
    for (const Case &c : cases) {
        host.store.SetParamStr(Setting::AutoSavePeriod, QStringLiteral("300"));
        // Taken after the reset to 300, so that any later difference comes from the command.
        const QStringList before = host.store.values();
        run(QString::fromUtf8(c.command));
        EXPECT_EQ(host.store.rawValue(Setting::AutoSavePeriod), QString::fromUtf8(c.value12)) << c.command;
        QStringList others = host.store.values(), expectedOthers = before;
        // 12 is the place of the changed setting. With it removed from both lists, the rest must
        // match, which shows that no other setting was written.
        others.removeAt(12);
        expectedOthers.removeAt(12);
        EXPECT_EQ(others, expectedOthers) << c.command;
    }
    // CHANGEPARAM only stores the value and asks nothing of the host, unlike SETPARAM in the next
    // test.
    EXPECT_EQ(host.calls, QStringList());
    // An index past the end or below zero must not make the table grow, so it still has 232 lines.
    run(QStringLiteral("CHANGEPARAM,9999,1"));
    run(QStringLiteral("CHANGEPARAM,-1,1,+"));
    EXPECT_EQ(host.store.lineCount(), 232);
}

TEST_F(Commands, SetParamChangesThenSetsCurrent)
{
    run(QStringLiteral("SETPARAM,46,7"));
    EXPECT_EQ(host.store.rawValue(Setting::ColumnCount), "7");
    EXPECT_EQ(host.calls, QStringList{"setCurrent"});
    // Works on the 7 stored by the first command, so 7 + 2 gives 9. The host's list keeps growing,
    // hence two requests below.
    run(QStringLiteral("SETPARAM,46,2,+"));
    EXPECT_EQ(host.store.rawValue(Setting::ColumnCount), "9");
    EXPECT_EQ(host.calls, (QStringList{"setCurrent", "setCurrent"}));
}

TEST_F(Commands, SpeakFollowsSetting40)
{
    output.setText(QStringLiteral("hi"));
    // Three runs but two expected calls: 0 speaks synchronously, 1 asynchronously, and 2 speaks
    // nothing.
    const char *values[] = {"0", "1", "2"};
    for (const char *value : values) {
        host.store.SetParamStr(Setting::SpeakAsynchronously, QString::fromLatin1(value));
        run(QStringLiteral("SPEAK"));
    }
    EXPECT_EQ(speech.calls, (QStringList{"Sync [hi] 200 200", "Async [hi] 200 200"}));
}

TEST_F(Commands, SuggestionsAndVocabulary)
{
    run(QStringLiteral("CMDQUICK,3"));
    run(QStringLiteral("VOCABULARY"));
    run(QStringLiteral("vocabularylast"));
    EXPECT_EQ(suggestions.calls,
              (QStringList{"PickSuggestion [3]", "AddWordsToVocabulary all", "AddWordsToVocabulary last"}));
}

TEST_F(Commands, MacroRunsTheBracketedCommandAfterTakingItOut)
{
    // Needed for the count of posted characters further down, since nothing is posted without a
    // target.
    host.target = 5;
    output.setText(QStringLiteral("Hello [SPEAK] world"));
    run(QStringLiteral("MACROS"));
    // Both blanks around the marker stay. The voice gets the same text without the marker, so it
    // was cut out before SPEAK ran.
    EXPECT_EQ(output.text(), "Hello  world");
    EXPECT_EQ(speech.calls, QStringList{"Sync [Hello  world] 200 200"});

    output.setText(QStringLiteral("a [CLEAR] b"));
    // Counted after setText, so that only the changes made by the macro are measured.
    const int changes = output.textChanges;
    run(QStringLiteral("MACROS"));
    EXPECT_EQ(output.text(), "");
    EXPECT_EQ(output.textChanges, changes + 2); // 'a  b', then cleared

    // A macro that runs MACROS takes the next bracketed text; each level is a whole command.
    output.setText(QStringLiteral("x [MACROS] y [MULTI,CMD00MULTI,CMD00] z"));
    sender.calls.clear();
    run(QStringLiteral("MACROS"));
    // The two CMD00 items type their blanks at the start of the text, where the caret is. The
    // double blanks inside are what the two markers left behind.
    EXPECT_EQ(output.text(), "  x  y  z");
    // Four single commands ran: the outer MACROS, the inner one and two CMD00. Each posts two
    // characters, and the list itself adds none.
    EXPECT_EQ(sender.calls.size(), 2 * 4);

    // None of these has an opening bracket with a closing one after it, so the text must stay as
    // it is.
    const char *untouched[] = {"no macro", "a ] b [", "[", "]"};
    for (const char *text : untouched) {
        output.setText(QString::fromUtf8(text));
        run(QStringLiteral("MACROS"));
        EXPECT_EQ(output.text(), QString::fromUtf8(text));
    }
}

TEST_F(Commands, MacrosThatRunMacrosStopAtABoundedDepth)
{
    // 20,000 markers each running the next one: bounded nesting, the rest left in the text.
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("[MACROS]");
    output.setText(text);
    run(QStringLiteral("MACROS"));
    const int depth = CommandInterpreter::kMaxMacroDepth;
    // Each level takes out one marker of 8 characters before it runs, so what remains shows how
    // many levels ran. Without the bound, the recursion would go 20,000 levels deep and could
    // exhaust the stack.
    EXPECT_EQ(output.text().size(), (20000 - depth) * 8);
    // The limit is logged once, not again by each level on the way back.
    EXPECT_EQ(host.calls.filter(QStringLiteral("log Macros nested more than")).size(), 1)
        << host.calls.join('|').toStdString();
}

TEST_F(Commands, WorkFileNameIsTakenOncePerSingleCommand)
{
    run(QStringLiteral("MULTI,CMD00MULTI,NOSUCHWORDMULTI,CMD01"));
    // One for each list item, the unknown word included, and none for the list as a whole.
    EXPECT_EQ(host.workFileNames, 3);
}

TEST_F(Commands, NothingHappensWithoutTheServices)
{
    host.output = nullptr;
    host.sending = nullptr;
    host.voice = nullptr;
    host.prediction = nullptr;
    // With a target set, the posting commands get past the check for a window and reach the
    // missing sender.
    host.target = 5;
    const char *commands[] = {"SPEAK", "SENDCMD,2424;", "CMD00",     "CMD08",      "MACROS",     "SAVE",     "LOAD",
                              "CLEAR", "CMDA1",         "CMDKEY,65", "VOCABULARY", "CMDQUICK,1", "SENDMEMO2"};
    for (const char *command : commands)
        run(QString::fromUtf8(command));
    // A missing service is passed over silently: not even a missing target is reported.
    EXPECT_EQ(host.calls, QStringList());
}

} // namespace
