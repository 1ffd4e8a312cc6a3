/*
 * Drives the word prediction through a fake output text and real files in a temporary folder. A
 * test sets text and caret, has the suggestions refreshed and reads the numbered list; a pick then
 * writes the chosen word back into the fake text. Learning goes the other way, from the text into
 * WordsUser.txt, which is compared byte for byte. Settings, text and files belong to the fixture
 * and outlive a restart, so a new prediction object shows what was really saved.
 */
#include "prediction/WordPrediction.h"

#include "fakes/FakeOutputText.h"
#include "settings/SettingsStore.h"

#include "QtPrinters.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Lower case only: the test that uses it adds toUpper(), so that capitals count as letters too.
const QString Russian =
    QString::fromUtf8("\xD0\xB0\xD0\xB1\xD0\xB2\xD0\xB3\xD0\xB4\xD0\xB5\xD1\x91\xD0\xB6\xD0\xB7\xD0\xB8\xD0\xB9"
                      "\xD0\xBA\xD0\xBB\xD0\xBC\xD0\xBD\xD0\xBE\xD0\xBF\xD1\x80\xD1\x81\xD1\x82\xD1\x83\xD1\x84"
                      "\xD1\x85\xD1\x86\xD1\x87\xD1\x88\xD1\x89\xD1\x8A\xD1\x8B\xD1\x8C\xD1\x8D\xD1\x8E\xD1\x8F");

// The prediction over a fake output text, with the vocabulary files in a program folder of
// its own.
struct Prediction : ::testing::Test {
    QTemporaryDir folder;
    SettingsStore store;
    FakeOutputText output;
    // Declared last and so destroyed first, while the store and the output it was built with still
    // exist.
    std::unique_ptr<WordPrediction> prediction;

    Prediction()
    {
        store.SetParamStr(Setting::MainVocabularyFile, folder.filePath("main.txt"));
        // The order of the lines matters: "li" matches five of these words, and their place here
        // decides their numbers. "the" and "quiet" serve the tests that need a known word outside
        // that group.
        writeAll(folder.filePath("main.txt"), "like\r\nline\r\nlive\r\nlight\r\nthe\r\nquiet\r\nlinen\r\n");
        restart();
    }

    // A new run: the vocabularies are read again.
    void restart()
    {
        // The new object is built before the assignment destroys the old one, so the two exist
        // together for a moment.
        prediction = std::make_unique<WordPrediction>(store, output, folder.path());
        prediction->loadVocabularies();
    }
    // A negative caret means the end of the text. The caret is set after the text it refers to,
    // and the refresh comes last because moving the caret does not rebuild the list by itself.
    void type(const QString &text, int caret = -1)
    {
        output.setText(text);
        output.setSelStart(caret < 0 ? int(text.size()) : caret);
        prediction->RefreshSuggestions();
    }
    // Joins number and word, as in "0 like", so one comparison checks numbering, order and length
    // of the list.
    QStringList shown() const
    {
        QStringList result;
        for (const WordPrediction::Suggestion &s : prediction->suggestions())
            result << s.number + QLatin1Char(' ') + s.word;
        return result;
    }
    QString userFile() const { return folder.filePath("WordsUser.txt"); }
};

TEST_F(Prediction, ListsTheWordsForThePrefixAtTheCaretNumberedInFileOrder)
{
    type("I li");
    EXPECT_EQ(prediction->currentWord(), "li");
    EXPECT_EQ(shown(), (QStringList{"0 like", "1 line", "2 live", "3 light", "4 linen"}));
    type("I like");
    EXPECT_EQ(shown(), QStringList{"0 like"});
    type("I lx");
    EXPECT_TRUE(shown().isEmpty());
    type("I li ");
    EXPECT_TRUE(shown().isEmpty()) << "a blank ends the word";
}

struct WordCase {
    const char *name;
    QString text;
    int caret;
    QString word;
    int before, after;
};

TEST_F(Prediction, TheCurrentWordTakesTheLettersOnBothSidesOfTheCaret)
{
    const WordCase cases[] = {
        {"at the end", "I li", 4, "li", 2, 0},
        {"inside", "I line", 5, "line", 3, 1},
        {"at the start of a word", "I line", 2, "line", 0, 4},
        {"between words", "a  b", 2, "", 0, 0},
        {"accent is no letter", QString::fromUtf8("caf\xC3\xA9"), 4, "", 0, 0},
        {"before the accent", QString::fromUtf8("caf\xC3\xA9"), 3, "caf", 3, 0},
        {"digits are no letters", "abc1def", 3, "abc", 3, 0},
        {"second line", "one\r\ntwo", 8, "two", 3, 0},
        {"line break ends a word", "one\r\ntwo", 3, "one", 3, 0},
        {"empty text", "", 0, "", 0, 0},
    };
    for (const WordCase &c : cases) {
        SCOPED_TRACE(c.name);
        output.setText(c.text);
        output.setSelStart(c.caret);
        // This call has to come first: no refresh has run for the new text, so the three getters
        // below report what CurrentWord() has just worked out.
        EXPECT_EQ(prediction->CurrentWord(), c.word);
        EXPECT_EQ(prediction->charsBefore(), c.before);
        EXPECT_EQ(prediction->charsAfter(), c.after);
        EXPECT_EQ(prediction->currentWord(), c.word);
    }
}

struct PickCase {
    const char *name;
    QString text;
    int caret;
    int selection;
    QString key;
    bool taken;
    QString result;
    int caretAfter;
};

TEST_F(Prediction, APickReplacesTheWholeWordAtTheCaret)
{
    const PickCase cases[] = {
        {"at the end", "I li", 4, 0, "2", true, "I live", 6},
        {"inside the word", "I lin", 4, 0, "0", true, "I line", 6},
        {"inside the word: all its letters go", "I line", 5, 0, "1", true, "I linen", 7},
        {"word before other text", "I li today", 4, 0, "3", true, "I light today", 7},
        {"a selection: its end is the caret", "I li", 2, 2, "0", true, "I like", 6},
        {"number not shown", "I li", 4, 0, "7", false, "I li", 4},
        {"not a number", "I li", 4, 0, "x", false, "I li", 4},
    };
    for (const PickCase &c : cases) {
        SCOPED_TRACE(c.name);
        output.setText(c.text);
        output.setSelStart(c.caret);
        output.setSelLength(c.selection);
        prediction->RefreshSuggestions();
        // The fake output is shared by the rows and its counter keeps running, so only the
        // difference counts. A refused key must leave it unchanged.
        const int nudges = output.nudges;
        EXPECT_EQ(prediction->PickSuggestion(c.key), c.taken);
        EXPECT_EQ(output.text(), c.result);
        EXPECT_EQ(output.nudges, nudges + (c.taken ? 1 : 0)) << "the editor sees the word as typed";
        // No blank after the word.
        EXPECT_EQ(output.selStart() + output.selLength(), c.caretAfter);
        // The pick has to refresh the list itself, as nothing here does it. value(0) yields an
        // empty suggestion for an empty list, which fails the comparison instead of reading out of
        // range.
        if (c.taken) {
            EXPECT_EQ(prediction->suggestions().value(0).word, prediction->currentWord())
                << "the list is now the one for the picked word";
        }
    }
}

TEST_F(Prediction, APickAfterTheCaretMovedReplacesTheWordNowAtTheCaret)
{
    type("I li and qu");
    EXPECT_EQ(shown(), QStringList{"0 quiet"});
    // Offset 4 is just behind "li". The pick takes "quiet" from the list built for "qu", yet finds
    // the letters to replace at the present caret, so "li" goes and the final "qu" stays.
    output.setSelStart(4); // moved without the list being rebuilt
    EXPECT_TRUE(prediction->PickSuggestion("0"));
    EXPECT_EQ(output.text(), "I quiet and qu");
}

TEST_F(Prediction, TheListIsRebuiltOnlyWhenThePrefixChanges)
{
    type("I li");
    // Later counts are compared with this one. Refreshing "li" again adds nothing, "lik" adds one,
    // and "you lik" adds none because the prefix is equal although the caret has moved.
    const int rebuilds = prediction->rebuilds();
    prediction->RefreshSuggestions();
    prediction->RefreshSuggestions();
    EXPECT_EQ(prediction->rebuilds(), rebuilds);
    type("I lik");
    EXPECT_EQ(prediction->rebuilds(), rebuilds + 1);
    type("you lik");
    EXPECT_EQ(prediction->rebuilds(), rebuilds + 1) << "same word elsewhere";
}

TEST_F(Prediction, NumberCharactersNumberAndLimitTheList)
{
    // Makes 120 different words: the digit runs from 0 to 9 while the tail of x grows by one after
    // each ten, from "m0x" to "m9" with twelve x.
    QByteArray many;
    for (int i = 0; i < 120; ++i)
        many += "m" + QByteArray::number(i % 10) + QByteArray(i / 10 + 1, 'x') + "\r\n";
    writeAll(folder.filePath("main.txt"), many);
    store.SetParamStr(Setting::WordChars, "mx0123456789");
    struct {
        const char *numbers;
        int shown;
    } cases[] = {{"0123456789", 10},
                 {"abc", 3},
                 {"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                  "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
                  99}};
    // The list ends at the shortest of three limits: the matches, the number characters and 99.
    // The last row offers 104 characters for 120 matches and still shows 99; from the 53rd entry
    // on its numbers repeat.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.numbers);
        store.SetParamStr(Setting::NumberChars, QString::fromLatin1(c.numbers));
        restart();
        type("m");
        ASSERT_EQ(prediction->suggestions().size(), c.shown);
        for (int j = 0; j < c.shown; ++j)
            EXPECT_EQ(prediction->suggestions()[j].number, QString(QLatin1Char(c.numbers[j])));
        if (c.shown == 10) {
            EXPECT_EQ(prediction->suggestions().last().word, "m9x") << "the eleventh match is never shown";
        }
    }
}

TEST_F(Prediction, LetterNumbersPickWithoutRegardToCase)
{
    store.SetParamStr(Setting::NumberChars, "abc");
    restart();
    type("I li");
    EXPECT_EQ(shown(), (QStringList{"a like", "b line", "c live"}));
    EXPECT_TRUE(prediction->PickSuggestion("B"));
    EXPECT_EQ(output.text(), "I line");
}

TEST_F(Prediction, ARepeatedNumberPicksItsFirstSuggestionOnly)
{
    // Two suggestions carry the number 0, "like" and "line". One key press must put in the first
    // and stop there.
    store.SetParamStr(Setting::NumberChars, "00");
    restart();
    type("I li");
    EXPECT_TRUE(prediction->PickSuggestion("0"));
    EXPECT_EQ(output.text(), "I like");
}

TEST_F(Prediction, CyrillicPrefixesMatchWithoutRegardToCase)
{
    // The first word begins with a capital and is typed in lower case; the second shares just two
    // letters with the prefix and must stay out. The pick puts in the vocabulary's spelling,
    // capital included.
    writeAll(folder.filePath("main.txt"),
             "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\n\xD0\xBF\xD1\x80\xD0\xBE\r\n");
    store.SetParamStr(Setting::WordChars, Russian + Russian.toUpper());
    restart();
    type(QString::fromUtf8("\xD1\x8F \xD0\xBF\xD1\x80\xD0\xB8")); // "я при"
    EXPECT_EQ(shown(), QStringList{QString::fromUtf8("0 \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82")});
    EXPECT_TRUE(prediction->PickSuggestion("0"));
    EXPECT_EQ(output.text(), QString::fromUtf8("\xD1\x8F \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"));
}

TEST_F(Prediction, AnEmptyLetterSetSuggestsAndLearnsNothing)
{
    // A blank value reads as the default: a letter no text holds stands for none.
    store.SetParamStr(Setting::WordChars, "@");
    restart();
    type("I li");
    EXPECT_TRUE(shown().isEmpty());
    // The user file did not exist before, so its absence afterwards shows that nothing learnt
    // means nothing written.
    prediction->AddWordsToVocabulary(false);
    EXPECT_FALSE(QFile::exists(userFile()));
}

TEST_F(Prediction, VocabularyLearnsNewLongWordsOnceAndSavesThemAtOnce)
{
    // "The" and "fox" are too short, "QUIET" is known from the main vocabulary whatever its case,
    // and the second "brown" and "jumps" repeat words just learnt. That leaves three.
    type("The quick brown fox jumps; the QUIET brown jumps");
    prediction->AddWordsToVocabulary(false);
    EXPECT_EQ(prediction->vocabulary().userLines(), (QStringList{"quick", "brown", "jumps"}));
    EXPECT_EQ(readAll(userFile()), "quick\r\nbrown\r\njumps\r\n");
    prediction->AddWordsToVocabulary(false);
    EXPECT_EQ(readAll(userFile()), "quick\r\nbrown\r\njumps\r\n");
    // Learnt words come after the older matches, once the prefix changes.
    type("I ju");
    EXPECT_EQ(shown(), QStringList{"0 jumps"});

    restart();
    type("qu");
    EXPECT_EQ(shown(), (QStringList{"0 quiet", "1 quick"})) << "the next run reads them back";
}

TEST_F(Prediction, VocabularyLastLearnsOnlyTheWordAtTheCaret)
{
    writeAll(userFile(), "older\r\n");
    restart();
    type("The quick brown fox jumps");
    prediction->AddWordsToVocabulary(true);
    EXPECT_EQ(readAll(userFile()), "older\r\njumps\r\n");
    // Offset 6 falls between "qu" and "ick"; the whole word is learnt, not the part before the
    // caret.
    type("The quick brown fox", 6); // inside "quick"
    prediction->AddWordsToVocabulary(true);
    EXPECT_EQ(readAll(userFile()), "older\r\njumps\r\nquick\r\n");
    type("The fox");
    prediction->AddWordsToVocabulary(true);
    EXPECT_EQ(readAll(userFile()), "older\r\njumps\r\nquick\r\n") << "three letters are too few";
}

TEST_F(Prediction, TheUserVocabularyLivesInTheProgramFolderWhateverTheWorkingFolder)
{
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    // A decoy under the same name: "lilac" also matches "li" and would come last in the list if
    // the file were looked up in the working folder.
    writeAll(elsewhere.filePath("WordsUser.txt"), "lilac\r\n");
    writeAll(userFile(), "lizard\r\n");
    restart();
    type("li");
    EXPECT_EQ(prediction->suggestions().last().word, "lizard");
    type("limerick");
    prediction->AddWordsToVocabulary(true);
    // Put back before the temporary folder is removed at the end of the test, since the working
    // folder belongs to the whole process and would affect later tests.
    QDir::setCurrent(previous);
    EXPECT_EQ(readAll(userFile()), "lizard\r\nlimerick\r\n");
    EXPECT_EQ(readAll(elsewhere.filePath("WordsUser.txt")), "lilac\r\n");
}

TEST_F(Prediction, AFailedSaveKeepsTheWordsForTheRun)
{
    // A folder where the file should be: it cannot be written.
    ASSERT_TRUE(QDir(folder.path()).mkdir("WordsUser.txt"));
    restart();
    type("marvellous");
    prediction->AddWordsToVocabulary(true);
    EXPECT_TRUE(prediction->vocabulary().contains("marvellous"));
    type("marv");
    EXPECT_EQ(shown(), QStringList{"0 marvellous"});
    // Loads into the same object on purpose: the unsaved word exists in its memory alone, so
    // restart() would lose it. Reading the files again must not drop it.
    prediction->loadVocabularies(); // a rebuild reads the files again
    EXPECT_EQ(shown(), QStringList{"0 marvellous"});

    // Once the file can be written, the next word saves both.
    ASSERT_TRUE(QDir(folder.path()).rmdir("WordsUser.txt"));
    type("wonderful");
    prediction->AddWordsToVocabulary(true);
    EXPECT_EQ(readAll(userFile()), "marvellous\r\nwonderful\r\n");
}

// +Words adds to the file as it is on disk: its bytes stay as they were (whatever their
// encoding) and words another program added meanwhile are kept.
struct UserFileCase {
    const char *name;
    QByteArray atStart;    // the file when Clavimo starts
    QByteArray meanwhile;  // what it holds when +Words runs (empty: unchanged)
    const char *typed;
    QByteArray expected;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of UserFileCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const UserFileCase &c, std::ostream *os)
{
    *os << c.name;
}

// Joins the fixture's helpers with GetParam(), so each case gets a fresh folder, store and
// prediction.
class PlusWordsUserFile : public Prediction, public ::testing::WithParamInterface<UserFileCase>
{};

TEST_P(PlusWordsUserFile, KeepsWhatTheFileHolds)
{
    const UserFileCase &c = GetParam();
    // The added letter keeps "garçon" whole. Otherwise it would fall into "gar" and "on", both too
    // short to be learnt.
    store.SetParamStr(Setting::WordChars, store.GetParamStr(Setting::WordChars) + QString::fromUtf8("\xc3\xa7"));
    writeAll(userFile(), c.atStart);
    restart();
    // Written after the restart, so the words in memory are now behind the file. "appended" is
    // then typed as well and must not be added twice, which takes a look at the file as it stands.
    if (!c.meanwhile.isEmpty())
        writeAll(userFile(), c.meanwhile);
    type(QString::fromUtf8(c.typed));
    prediction->AddWordsToVocabulary(false);
    EXPECT_EQ(readAll(userFile()), c.expected);
}

// New words follow the file's own form. The same letter is saved as the single byte e7 in the
// Latin-1 file and as c3 a7 in the UTF-8 one. Where the last line lacks a break, one is added
// first, so "last" and "jumps" do not run together, and the line feeds stay without carriage
// returns.
INSTANTIATE_TEST_SUITE_P(
    Files, PlusWordsUserFile,
    ::testing::Values(
        UserFileCase{"Latin1", "caf\xe9s\r\nna\xefve\r\n", {}, "wonderful gar\xc3\xa7on",
                     "caf\xe9s\r\nna\xefve\r\nwonderful\r\ngar\xe7on\r\n"},
        UserFileCase{"Utf8", "caf\xc3\xa9s\r\n", {}, "gar\xc3\xa7on", "caf\xc3\xa9s\r\ngar\xc3\xa7on\r\n"},
        UserFileCase{"WordAddedByAnotherProgram", "older\r\n", "older\r\nappended\r\n", "jumps appended",
                     "older\r\nappended\r\njumps\r\n"},
        UserFileCase{"LineFeedsAndNoBreakAtTheEnd", "older\nlast", {}, "jumps", "older\nlast\njumps\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Prediction, LoadingAgainRebuildsTheListForTheNewVocabulary)
{
    type("I li");
    writeAll(folder.filePath("other.txt"), "lion\r\n");
    store.SetParamStr(Setting::MainVocabularyFile, folder.filePath("other.txt"));
    // The prefix is still "li", which a plain refresh would take as no change; loading has to
    // rebuild the list regardless.
    prediction->loadVocabularies();
    EXPECT_EQ(shown(), QStringList{"0 lion"});
    // Same path, new contents: comparing the file name alone would miss this change.
    writeAll(folder.filePath("other.txt"), "lion\r\nlizard\r\n");
    prediction->loadVocabularies();
    EXPECT_EQ(shown(), (QStringList{"0 lion", "1 lizard"})) << "a changed file is read again";
}

} // namespace
