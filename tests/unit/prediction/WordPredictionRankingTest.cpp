#include "prediction/WordPrediction.h"

#include "actions/SuggestionKeys.h"
#include "language/UserModel.h"

#include "fakes/FakeOutputText.h"
#include "settings/SettingsStore.h"

#include "QtPrinters.h"
#include "SmallLanguageModel.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The prediction over a fake output text, with a vocabulary file and a compiled language model
// in a program folder of its own.
struct Ranking : ::testing::Test {
    QTemporaryDir folder;
    SettingsStore store;
    FakeOutputText output;
    std::unique_ptr<WordPrediction> prediction;

    Ranking()
    {
        store.SetParamStr(Setting::MainVocabularyFile, folder.filePath("main.txt"));
        writeAll(folder.filePath("main.txt"), "like\r\nline\r\nlive\r\nlight\r\nthe\r\nquiet\r\nlinen\r\nhello\r\n");
        writeAll(folder.filePath("LanguageModel-En.clm"), smallLanguageModelData());
    }

    // A new run: the vocabularies and the models are read again.
    void restart(WordPrediction::Ranking ranking)
    {
        prediction.reset();
        store.SetParamInt(Setting::SuggestionRanking, ranking == WordPrediction::Ranking::FileOrder ? 0 : 1);
        prediction = std::make_unique<WordPrediction>(store, output, folder.path());
        prediction->loadVocabularies();
        prediction->waitForLanguageModel();
    }
    void type(const QString &text)
    {
        output.setText(text);
        output.setSelStart(int(text.size()));
        prediction->RefreshSuggestions();
    }
    // One character at a time, as a user writes.
    void write(const QString &text)
    {
        for (const QChar c : text)
            type(output.text() + c);
    }
    QStringList shown() const
    {
        QStringList result;
        for (const WordPrediction::Suggestion &s : prediction->suggestions())
            result << s.word;
        return result;
    }
    QString learntFile() const { return folder.filePath("LearntWords-En.clu"); }
};

} // namespace

TEST_F(Ranking, FileOrderGivesTheVocabularyListsWhateverTheModel)
{
    restart(WordPrediction::Ranking::FileOrder);
    const std::pair<QString, QStringList> cases[] = {
        {"I li", {"like", "line", "live", "light", "linen"}},
        {"I would l", {"like", "line", "live", "light", "linen"}},
        {"I like", {"like"}},
        {"I lx", {}},
        {"I would ", {}},
        {"", {}},
    };
    for (const auto &[text, list] : cases) {
        SCOPED_TRACE(text.toStdString());
        type(text);
        EXPECT_EQ(shown(), list);
    }
    write(" zorblat zorblat ");
    type("z");
    EXPECT_TRUE(shown().isEmpty()) << "the file order learns nothing as the user writes";
}

TEST_F(Ranking, TheModelOffersNextWordsBeforeTheFirstLetterAndInContext)
{
    restart(WordPrediction::Ranking::LanguageModel);
    type("I would ");
    EXPECT_EQ(shown().value(0), "like");
    type("I would li");
    EXPECT_EQ(shown().value(0), "like");
    EXPECT_TRUE(shown().contains("linen")) << "the vocabulary's words the model lacks still come";
    type("I do ");
    EXPECT_EQ(shown().value(0), "not");
}

TEST_F(Ranking, APickFollowsTheCaseOfWhatWasTypedOfTheWord)
{
    for (const auto ranking : {WordPrediction::Ranking::FileOrder, WordPrediction::Ranking::LanguageModel}) {
        restart(ranking);
        const std::pair<QString, QString> cases[] = {
            {"HE", "HELLO"}, {"He", "Hello"}, {"H", "Hello"}, {"he", "hello"}, {"hE", "hello"},
        };
        for (const auto &[typed, result] : cases) {
            SCOPED_TRACE(typed.toStdString());
            type("Say " + typed);
            const QStringList list = shown();
            const auto found = std::find_if(list.begin(), list.end(), [&](const QString &w) {
                return w.compare(result, Qt::CaseInsensitive) == 0;
            });
            ASSERT_NE(found, list.end()) << list.join(' ').toStdString();
            const auto number = found - list.begin();
            EXPECT_TRUE(prediction->PickSuggestion(QString::number(number)));
            EXPECT_EQ(output.text(), "Say " + result);
        }
    }
}

TEST_F(Ranking, AWordWrittenIsOfferedAfterOneLetterThenBeforeItsFirstLetterAndAfterARestart)
{
    restart(WordPrediction::Ranking::LanguageModel);
    type("I would ");
    EXPECT_FALSE(shown().contains("relish"));
    write("relish it. I would r");
    EXPECT_TRUE(shown().contains("relish"));
    write("elish that. Then I would ");
    EXPECT_EQ(shown().value(0), "relish");

    restart(WordPrediction::Ranking::LanguageModel);
    EXPECT_TRUE(QFileInfo::exists(learntFile()));
    type("I would ");
    EXPECT_EQ(shown().value(0), "relish");
}

TEST_F(Ranking, TheTypingNudgeAfterEachKeyLearnsNoPrefixes)
{
    restart(WordPrediction::Ranking::LanguageModel);
    // What the output window shows after each key: the character, then a 0 typed and erased.
    for (const QChar c : QStringLiteral("zorblat ")) {
        const QString text = output.text() + c;
        type(text);
        type(text + '0');
        type(text);
    }
    type("zorblat z");
    EXPECT_TRUE(shown().contains("zorblat"));
    for (const QString prefix : {"z", "zo", "zor", "zorb", "zorbl", "zorbla"})
        EXPECT_FALSE(shown().contains(prefix)) << prefix.toStdString();
}

TEST_F(Ranking, TextThatWasNotWrittenIsNotLearnt)
{
    restart(WordPrediction::Ranking::LanguageModel);
    type("I would relish it. I would relish it. I would ");
    EXPECT_FALSE(shown().contains("relish")) << "a loaded or pasted text";
    store.SetParamInt(Setting::LearnFromWriting, 0);
    write("relish it. I would ");
    EXPECT_FALSE(shown().contains("relish")) << "learning off";
}

TEST_F(Ranking, ADamagedOrForeignLearntFileIsIgnored)
{
    UserModel french;
    french.learn({"i", "would"}, "relish");
    const QByteArray contents[] = {"garbage that is no model", french.serialise("fr")};
    for (const QByteArray &content : contents) {
        writeAll(learntFile(), content);
        restart(WordPrediction::Ranking::LanguageModel);
        type("I would ");
        EXPECT_EQ(shown().value(0), "like");
    }
}

TEST_F(Ranking, ForgettingRemovesTheLearntWordsAndTheirFile)
{
    restart(WordPrediction::Ranking::LanguageModel);
    write("I would relish it. I would relish it. I would ");
    prediction->saveUserModel();
    ASSERT_TRUE(QFileInfo::exists(learntFile()));
    ASSERT_EQ(shown().value(0), "relish");
    prediction->forgetLearntWords();
    EXPECT_FALSE(QFileInfo::exists(learntFile()));
    EXPECT_FALSE(shown().contains("relish"));
    restart(WordPrediction::Ranking::LanguageModel);
    type("I would ");
    EXPECT_FALSE(shown().contains("relish"));
}

TEST_F(Ranking, TheModelFileTheSettingsNameIsRead)
{
    ASSERT_TRUE(QFile::rename(folder.filePath("LanguageModel-En.clm"), folder.filePath("Mine.clm")));
    restart(WordPrediction::Ranking::LanguageModel);
    type("I would ");
    EXPECT_FALSE(shown().contains("like")) << "no model for the interface language: no list before a letter";
    store.SetParamStr(Setting::LanguageModelFile, "Mine.clm");
    restart(WordPrediction::Ranking::LanguageModel);
    type("I would ");
    EXPECT_EQ(shown().value(0), "like");
}

TEST_F(Ranking, AWordWhoseWritingWasUndoneIsUnlearnt)
{
    restart(WordPrediction::Ranking::LanguageModel);
    write("I would relish it. I would relish it. I would ");
    ASSERT_EQ(shown().value(0), "relish");
    // The last "relish it. I would " is taken back: the caret goes back after the second
    // "relish", which is no longer finished, and what followed it is forgotten too.
    const int caret = int(QString("I would relish it. I would relish").size());
    prediction->unlearnAfter(caret);
    type("I would relish it. I would relish");
    type("I would relish it. I would r");
    EXPECT_TRUE(shown().contains("relish")) << "the first one stays learnt";
    prediction->unlearnAfter(int(QString("I would relish").size()));
    type("I would r");
    EXPECT_FALSE(shown().contains("relish")) << "every use undone: no longer offered";
}

TEST_F(Ranking, KeyPriorsShareOneAmongLettersWordsAndKeysThatTakeTextBack)
{
    restart(WordPrediction::Ranking::LanguageModel);
    type("I would li");
    const QString takeBack(SuggestionKeys::kTakeBack);
    const QStringList keys{"a", "e", "k", " ", ".", "like", takeBack, takeBack, "", "", "", ""};
    const QList<double> priors = prediction->keyProbabilities(keys);
    ASSERT_EQ(priors.size(), keys.size());
    double sum = 0;
    for (const double p : priors) {
        EXPECT_GT(p, 0);
        sum += p;
    }
    EXPECT_NEAR(sum, 1.0, 1e-9);
    EXPECT_GT(priors[5], priors[0]) << "after \"li\" the word \"like\" is likelier than any one letter";
    EXPECT_DOUBLE_EQ(priors[6], priors[7]);
    EXPECT_GT(priors[6], 2 * priors[8]) << "BKSP and UNDO are no long shots among the commands";

    // After a picked word's space, a full stop is as likely as right after the word, where the
    // model's end of a word is shared with the marks.
    ASSERT_TRUE(prediction->pickSuggestionAt(prediction->suggestedWords().indexOf("like")));
    ASSERT_EQ(output.text(), "I would like ");
    const QStringList lettersAndMarks{"a", "e", "k", " ", ".", ",", "?"};
    const QList<double> afterPick = prediction->keyProbabilities(lettersAndMarks);
    type("I would like");
    const QList<double> atWord = prediction->keyProbabilities(lettersAndMarks);
    EXPECT_GT(atWord[4], 0.03);
    EXPECT_GT(atWord[4], atWord[6]) << "a full stop is commoner than a question mark";
    EXPECT_GT(afterPick[4], atWord[4] / 2);
    type("I would like ");
    const QList<double> typedSpace = prediction->keyProbabilities(lettersAndMarks);
    EXPECT_GT(afterPick[4], 10 * typedSpace[4]) << "a space the user typed is theirs";

    // The model knows no marks: after one it would see a word start, where a space is rare.
    for (const char *text : {"I would like it.", "I would like it!", "Well,"}) {
        type(text);
        EXPECT_GT(prediction->keyProbabilities(lettersAndMarks)[3], 0.8) << text;
    }
}

TEST_F(Ranking, AnOfferedWordTakesItsChanceFromItsNextLetterAndTheWordTypedSoFarKeepsLittle)
{
    restart(WordPrediction::Ranking::LanguageModel);
    type("I would li");
    ASSERT_TRUE(prediction->suggestedWords().contains("like"));
    const QStringList letters{"k", "n", "g", "v"};
    const QList<double> alone = prediction->keyProbabilities(letters);
    const QList<double> offered = prediction->keyProbabilities(letters + QStringList{"like"});
    // "like" is most of what follows "would li": offered, the user takes it instead of its "k".
    EXPECT_GT(alone[0], alone[1]);
    EXPECT_LT(offered[0] / offered[1], alone[0] / alone[1] / 5);
    EXPECT_GT(offered[0], 0) << "the letter is still there to type";
    EXPECT_GT(offered[4], offered[0] + offered[1] + offered[2] + offered[3]);
    // Where a word keeps its own timing (the gaze dwell), its letter keeps the model's chance: a
    // user who never looks at the words offered still types it.
    const auto unknown = WordPrediction::OtherKeys::Unknown;
    EXPECT_DOUBLE_EQ(prediction->keyProbabilities(letters + QStringList{"like"}, unknown)[0],
                     prediction->keyProbabilities(letters, unknown)[0]);

    // A suggestion key offering a one-letter word puts in the word and its space: it is that
    // word, not a second key for its letter.
    type("");
    ASSERT_TRUE(prediction->suggestedWords().contains("I"));
    QStringList alphabet;
    for (char c = 'a'; c <= 'z'; ++c)
        alphabet << QString(QChar(c));
    const QList<double> atStart = prediction->keyProbabilities(alphabet + QStringList{"I "});
    const auto offeredI = std::find_if(prediction->suggestions().cbegin(), prediction->suggestions().cend(),
                                       [](const WordPrediction::Suggestion &s) { return s.word == "I"; });
    ASSERT_GT(offeredI->probability, 0.05);
    EXPECT_DOUBLE_EQ(atStart[26], offeredI->probability);
    EXPECT_LT(atStart[int('i' - 'a')], prediction->keyProbabilities(alphabet)[int('i' - 'a')] - offeredI->probability / 2);

    // The whole word typed: the space ends it, the same word offered again is no rival to it.
    type("I would like");
    ASSERT_TRUE(prediction->suggestedWords().contains("like"));
    const QList<double> atWord = prediction->keyProbabilities({" ", "like", "t"});
    EXPECT_GT(atWord[0], 10 * atWord[1]);
}

TEST_F(Ranking, AProfileWrittenBeforeTheSuggestionSettingsRanksByTheModelAndLearns)
{
    writeAll(folder.filePath("old.ini"), "[TApplication.FormSettings.settings1_Lines]\r\nCount=219\r\nItem0=VALUES\r\n"
                                         "Item210=" + folder.filePath("main.txt").toUtf8() + "\r\n");
    ASSERT_TRUE(store.LoadProfileFile(folder.filePath("old.ini")));
    prediction = std::make_unique<WordPrediction>(store, output, folder.path());
    prediction->loadVocabularies();
    prediction->waitForLanguageModel();
    EXPECT_EQ(prediction->ranking(), WordPrediction::Ranking::LanguageModel);
    EXPECT_TRUE(prediction->learning());
    type("I would ");
    EXPECT_EQ(shown().value(0), "like");
}

TEST_F(Ranking, AHeldModelIsReadOnlyOnceReleased)
{
    store.SetParamInt(Setting::SuggestionRanking, 1);
    prediction = std::make_unique<WordPrediction>(store, output, folder.path());
    prediction->holdModelLoading();
    prediction->loadVocabularies();
    // The small model reads in well under this; held, it is not even begun.
    QThread::msleep(300);
    QCoreApplication::processEvents();
    type("I would ");
    EXPECT_TRUE(shown().isEmpty()); // no model: nothing before a first letter
    prediction->releaseModelLoading();
    EXPECT_TRUE(prediction->waitForLanguageModel());
    type("I would ");
    EXPECT_FALSE(shown().isEmpty()); // before a first letter only the model offers words
}
