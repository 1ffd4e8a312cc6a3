// Suggestion keys: a key with SUGGESTION,<n> shows the n-th suggested word and puts it in with a
// space; a closing mark typed right after takes that space's place.
#include "actions/SuggestionKeys.h"

#include "actions/KeyExecutor.h"
#include "fakes/FakeOutputText.h"
#include "keyboard/KeyboardModel.h"
#include "prediction/WordPrediction.h"
#include "settings/SettingsStore.h"

#include "QtPrinters.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SuggestionKeys, CommandsThatNameAPlaceInTheList)
{
    const std::pair<const char *, int> cases[] = {
        {"SUGGESTION,1", 0},     {"suggestion,3", 2},   {"Suggestion, 10 ", 9}, {"SUGGESTION;2", -1},
        {"SUGGESTION,0", -1},    {"SUGGESTION,-1", -1}, {"SUGGESTION,x", -1},   {"SUGGESTION", -1},
        {"SUGGESTIONCLICK", -1}, {"CMDQUICK,1", -1},
    };
    for (const auto &[command, index] : cases)
        EXPECT_EQ(SuggestionKeys::indexOfCommand(QString::fromLatin1(command), QLatin1Char(',')), index) << command;
    EXPECT_EQ(SuggestionKeys::indexOfCommand(QStringLiteral("SUGGESTION;2"), QLatin1Char(';')), 1);
}

// Keys a, S1 (first word), b, S2 (second word), the keyboard lines as a file gives them.
struct WithKeys : ::testing::Test {
    QTemporaryDir folder;
    SettingsStore settings;
    KeyboardModel model;
    FakeOutputText output;
    std::unique_ptr<WordPrediction> prediction;
    std::unique_ptr<KeyExecutor> executor;
    QList<SuggestionKeys::Key> keys;

    WithKeys()
    {
        model.definitionLines = {"a##a#", "…#SUGGESTION,1#first", "b##b#", "#SUGGESTION,2#", "UNDO#UNDO#", "SPACE#Cmd00#"};
        model.keyLabels = {"a", "…", "b", "", "UNDO", "SPACE"};
        model.keyActions = {"a", "#SUGGESTION,1#", "b", "#SUGGESTION,2#", "#UNDO#", "#Cmd00#"};
        keys = SuggestionKeys::find(model, QLatin1Char(','));
        settings.SetParamStr(Setting::MainVocabularyFile, folder.filePath("main.txt"));
        settings.SetParamInt(Setting::SuggestionRanking, 0);
        settings.SetParamInt(Setting::CapitalAfterSentenceEnd, 0);
        writeAll(folder.filePath("main.txt"), "like\r\nline\r\nlive\r\n");
        prediction = std::make_unique<WordPrediction>(settings, output, folder.path());
        prediction->loadVocabularies();
        executor = std::make_unique<KeyExecutor>(model, settings, output, [this](const QString &command) {
            const int index = SuggestionKeys::indexOfCommand(command, QLatin1Char(','));
            if (index >= 0)
                prediction->pickSuggestionAt(index);
            if (command == QLatin1String("UNDO"))
                executor->undoLastKey();
        });
        executor->setSuggestions(prediction.get());
    }
    void type(const QString &text, int caret = -1)
    {
        output.setText(text);
        output.setSelStart(caret < 0 ? int(text.size()) : caret);
        prediction->RefreshSuggestions();
    }
};

TEST_F(WithKeys, LabelsFollowTheListAndFallBackToTheirLine)
{
    EXPECT_EQ(keys, (QList<SuggestionKeys::Key>{{1, 0}, {3, 1}}));
    type("I li");
    EXPECT_EQ(SuggestionKeys::applyLabels(model, keys, prediction->suggestedWords()), (QList<int>{1, 3}));
    EXPECT_EQ(model.keyLabels, (QStringList{"a", "like", "b", "line", "UNDO", "SPACE"}));
    EXPECT_EQ(SuggestionKeys::applyLabels(model, keys, prediction->suggestedWords()), QList<int>())
        << "an unchanged list changes no key";
    type("I liv");
    EXPECT_EQ(SuggestionKeys::applyLabels(model, keys, prediction->suggestedWords()), (QList<int>{1, 3}));
    EXPECT_EQ(model.keyLabels, (QStringList{"a", "live", "b", "", "UNDO", "SPACE"}));
    // The space bar is a command, but what it puts in is a space: it is weighed as one.
    EXPECT_EQ(SuggestionKeys::offeredTexts(*executor, keys, {0, 1, 2, 3, 4, 5}, prediction->suggestedWords()),
              (QStringList{"a", "live ", "b", "", QString(SuggestionKeys::kTakeBack), " "}));
}

TEST_F(WithKeys, APickPutsInTheWordAndASpaceThatAClosingMarkTakes)
{
    struct Case {
        const char *text;
        int caret;                // -1: the end
        QList<int> keysThenTyped; // key numbers; -'.' types that character instead
        const char *result;
    };
    const Case cases[] = {
        {"I li", -1, {1}, "I like "},
        {"I Li", -1, {3}, "I Line "},
        {"I li x", 4, {1}, "I like x"}, // the space already there is stepped over
        {"I li", -1, {1, -'.'}, "I like. "},
        {"I li", -1, {1, -','}, "I like, "},
        {"I li", -1, {1, -'a'}, "I like a"},
        {"I li", -1, {1, -'.', -'!'}, "I like.! "},
        {"I li.", 4, {1}, "I like."},    // a mark after the word wants no space
        {"I ", -1, {1}, "I "},           // no list before a letter in file order: nothing
        {"I li ", -1, {-'.'}, "I li ."}, // a space the user typed is theirs
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        type(QString::fromLatin1(c.text), c.caret);
        for (const int step : c.keysThenTyped) {
            // A character is typed by key 0, through the executor like any key.
            if (step < 0)
                model.keyActions[0] = QString(QChar(-step));
            executor->SelectKey(step < 0 ? 0 : step);
        }
        model.keyActions[0] = QStringLiteral("a");
        EXPECT_EQ(output.text(), QLatin1String(c.result));
    }
}

TEST_F(WithKeys, AClosingMarkElsewhereLeavesThePicksSpaceAlone)
{
    model.keyActions[0] = QStringLiteral(".");
    type("I li");
    executor->SelectKey(1);
    ASSERT_EQ(output.text(), "I like ");
    output.setSelStart(1);
    executor->SelectKey(0);
    EXPECT_EQ(output.text(), "I. like ");
    executor->SelectKey(0);
    EXPECT_EQ(output.text(), "I.. like ");
}

TEST_F(WithKeys, UndoTakesKeysBackInTurnButNeverOverwritesOtherChanges)
{
    constexpr int kUndo = 4;
    type("I li", 2);
    executor->SelectKey(2); // "I bli"
    type(output.text(), 5);
    executor->SelectKey(1); // the word at the caret is "bli": no word for it in the list
    executor->SelectKey(0);
    EXPECT_EQ(output.text(), "I blia");
    executor->SelectKey(kUndo);
    EXPECT_EQ(output.text(), "I bli");
    EXPECT_EQ(output.selStart(), 5);
    executor->SelectKey(kUndo);
    EXPECT_EQ(output.text(), "I li");
    EXPECT_EQ(output.selStart(), 2);
    executor->SelectKey(kUndo);
    EXPECT_EQ(output.text(), "I li") << "nothing left to take back";

    type("I li");
    executor->SelectKey(1);
    ASSERT_EQ(output.text(), "I like ");
    executor->SelectKey(kUndo);
    EXPECT_EQ(output.text(), "I li") << "a picked word and its space are one step";
    EXPECT_EQ(output.selStart(), 4);

    // A mark undone gives the picked word its space back: the next mark takes it again.
    model.keyActions[0] = QStringLiteral(":");
    type("I li");
    executor->SelectKey(1);
    executor->SelectKey(0);
    ASSERT_EQ(output.text(), "I like: ");
    executor->SelectKey(kUndo);
    EXPECT_EQ(output.text(), "I like ");
    model.keyActions[0] = QStringLiteral(".");
    executor->SelectKey(0);
    EXPECT_EQ(output.text(), "I like. ");
    model.keyActions[0] = QStringLiteral("a");

    executor->SelectKey(0);
    output.setText(QStringLiteral("typed in the window"));
    executor->SelectKey(kUndo);
    EXPECT_EQ(output.text(), "typed in the window") << "an old copy never overwrites other changes";
}

} // namespace
