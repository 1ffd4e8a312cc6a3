/*
 * Checks the language model from the compiler's word splitting up to the predictions a user sees.
 * The predictor tests share one small model and query it in two ways: as ranked words for the text
 * before the caret, and as a probability for each symbol of a fixed keyboard set. Words learnt on
 * a predictor stay with that predictor, so each test builds its own over the shared model. The
 * remaining tests cover the letter model directly, the refusal of bad model data, and the round
 * trip of a user model through bytes.
 */
#include "language/LanguagePredictor.h"
#include "language/LetterModel.h"
#include "language/NgramCompiler.h"
#include "language/NgramModel.h"
#include "language/UserModel.h"

#include "QtPrinters.h"
#include "SmallLanguageModel.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// The model is loaded once, by the first caller, and shared read-only afterwards. A failed load is
// therefore reported in whichever test asks first.
std::shared_ptr<const NgramModel> smallModel()
{
    static std::shared_ptr<const NgramModel> model = [] {
        auto loaded = std::make_shared<NgramModel>();
        EXPECT_TRUE(loaded->loadFromData(smallLanguageModelData()));
        return loaded;
    }();
    return model;
}

// 26 capitals, 26 small letters, space, comma and full stop: 55 different symbols, over which the
// probabilities are shared out.
QList<char32_t> keyboardLetters()
{
    QList<char32_t> letters;
    for (const char32_t c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ,.").toUcs4())
        letters << c;
    return letters;
}

// The symbol must be one of keyboardLetters(), because its position there is the index into the
// result; indexOf gives -1 for any other.
double probabilityOf(const LanguagePredictor &predictor, const QString &before, char32_t symbol)
{
    const QList<char32_t> letters = keyboardLetters();
    return predictor.nextSymbolProbabilities(before, letters)[size_t(letters.indexOf(symbol))];
}

// Keeps the order of the predictions, so the first word is the best one.
QStringList words(const QList<LanguagePredictor::Prediction> &predictions)
{
    QStringList result;
    for (const auto &p : predictions)
        result << p.word;
    return result;
}

} // namespace

TEST(NgramCompiler, TurnsGoogleTokensIntoTypedWords)
{
    struct Case {
        const char *ngram;
        QList<QStringList> variants;
    };
    // Tokens split at an apostrophe are joined again, and "do not" or "can not" also yields the
    // contracted form as a second variant. An n-gram with a comma, a leading clitic or a number
    // yields none.
    const Case cases[] = {
        {"it 's", {{"it's"}}},
        {"I 'm not", {{"I'm", "not"}}},
        {"I do not", {{"I", "do", "not"}, {"I", "don't"}}},
        {"Can not", {{"Can", "not"}, {"Can't"}}},
        {"l' homme", {{"l'", "homme"}}},
        {"of , the", {}},
        {"'s the", {}},
        {"in 2010", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ngram);
        QList<QStringList> variants;
        for (const auto &variant : NgramCompiler::typedVariants(QString::fromUtf8(c.ngram), true))
            variants << variant.words;
        // The order of the variants counts too: the uncontracted form comes first.
        EXPECT_EQ(variants, c.variants);
    }
}

TEST(NgramModel, IgnoresDataThatIsNoModel)
{
    NgramModel model;
    QString error;
    EXPECT_FALSE(model.loadFromData("not a model at all", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(model.isEmpty());
}

TEST(NgramModel, RefusesAModelCutShortAnywhere)
{
    const QByteArray whole = smallLanguageModelData();
    // The cuts range from a few bytes to all but the last one, so even a single missing byte must
    // be noticed.
    for (const qsizetype keep : {qsizetype(4), qsizetype(9), whole.size() / 3, whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(keep);
        NgramModel model;
        QString error;
        EXPECT_FALSE(model.loadFromData(whole.left(keep), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // The uncut data loads, so the refusals above come from the cutting alone.
    NgramModel model;
    EXPECT_TRUE(model.loadFromData(whole));
}

TEST(LanguagePredictor, NextSymbolProbabilitiesSumToOneAndNoneIsZero)
{
    LanguagePredictor predictor(smallModel());
    // A learnt word is mixed in, so the sum must also hold when user words take part.
    predictor.learn({"i", "would"}, "relish");
    const QList<char32_t> letters = keyboardLetters();
    for (const QString before : {"", "I ", "I would l", "I would like to ", "qxz", "Hello, wor", "THE", "it's ", "zz ",
                                 "tea.", "\n", "I would relish"}) {
        SCOPED_TRACE(before.toStdString());
        const std::vector<double> p = predictor.nextSymbolProbabilities(before, letters);
        // Stops here on a wrong size, since the minimum of an empty list could not be read below.
        ASSERT_EQ(p.size(), size_t(letters.size()));
        EXPECT_NEAR(std::accumulate(p.begin(), p.end(), 0.0), 1.0, 1e-9);
        EXPECT_GT(*std::min_element(p.begin(), p.end()), 0.0);
    }
}

TEST(LanguagePredictor, FollowsTheWordsBeforeTheCaret)
{
    LanguagePredictor predictor(smallModel());
    // value(0) gives an empty string when nothing is predicted, so a missing prediction fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(words(predictor.predictWords(QStringLiteral("I would "), 3)).value(0), "like");
    EXPECT_EQ(words(predictor.predictWords(QStringLiteral("I would l"), 3)).value(0), "like");
    EXPECT_EQ(words(predictor.predictWords(QStringLiteral("I do "), 3)).value(0), "not");
    EXPECT_EQ(words(predictor.predictWords(QStringLiteral(""), 1)), QStringList{"the"});
    // A comma ends the phrase: "would" is no longer the context.
    EXPECT_NE(words(predictor.predictWords(QStringLiteral("I would, "), 1)), QStringList{"like"});
    EXPECT_TRUE(words(predictor.predictWords(QStringLiteral("I"), 10)).contains("I'm"));
    EXPECT_GT(probabilityOf(predictor, "I would l", U'i'), 0.8);
}

TEST(LanguagePredictor, SpellsOutUnknownWordsWithTheLetterModel)
{
    LanguagePredictor predictor(smallModel());
    // No word begins with "zli": the letters that follow "li" in the words do.
    EXPECT_GT(probabilityOf(predictor, "zli", U'n'), 20 * probabilityOf(predictor, "zli", U'q'));
    EXPECT_GT(probabilityOf(predictor, "zli", U'g'), 20 * probabilityOf(predictor, "zli", U'x'));
    // The letter model only weighs single letters; it does not make up words to offer.
    EXPECT_TRUE(predictor.predictWords(QStringLiteral("zli"), 10).isEmpty());
}

TEST(LetterModel, CountsLettersBeyondTheBasicPlaneAsOneLetter)
{
    LetterModel letters;
    // One code point above U+FFFF takes two UTF-16 units in a QString, so counting by QChar would
    // see two letters here.
    const QString script = QString::fromUcs4(U"\U0001D4B6");
    letters.train({script + "b", script + "b", "ab", QStringLiteral("a") + QChar(0xD800) + "c"});
    EXPECT_GT(letters.probability(script, U'b'), 0.5);
    // With nothing before it, the letter is judged as a word's first: two of the four trained
    // words start with it, none with z.
    EXPECT_GT(letters.probability(QString(), U'\U0001D4B6'), letters.probability(QString(), U'z'));
    // A lone surrogate half is read as the replacement character, as a query spells it.
    EXPECT_GT(letters.probability(QStringLiteral("a") + QChar(0xD800), U'c'), 0.3);
}

TEST(LanguagePredictor, ALearntWordIsOfferedAfterOneLetterThenBeforeItsFirstLetterInItsContext)
{
    LanguagePredictor predictor(smallModel());
    EXPECT_FALSE(words(predictor.predictWords(QStringLiteral("I would r"), 10)).contains("relish"));
    predictor.learn({"i", "would"}, "relish");
    EXPECT_TRUE(words(predictor.predictWords(QStringLiteral("I would r"), 10)).contains("relish"));
    EXPECT_TRUE(words(predictor.predictWords(QStringLiteral("I would "), 10)).contains("relish"));
    EXPECT_FALSE(words(predictor.predictWords(QStringLiteral("the "), 10)).contains("relish"))
        << "not ahead of the shipped words in another context";
    predictor.learn({"i", "would"}, "relish");
    EXPECT_EQ(words(predictor.predictWords(QStringLiteral("I would "), 1)), QStringList{"relish"});
}

TEST(UserModel, ReadsBackWhatItWroteAndRefusesDamagedOrForeignData)
{
    UserModel model;
    model.learn({"i", "would"}, "Relish");
    // The same word in another case adds to the count of the first, whose spelling "Relish" stays
    // the one displayed.
    model.learn({"would"}, "relish");
    const QByteArray bytes = model.serialise("en");

    UserModel read;
    ASSERT_TRUE(read.deserialise(bytes, "en"));
    EXPECT_EQ(read.wordCount(), model.wordCount());
    EXPECT_EQ(read.tokenCount(), 2);
    EXPECT_EQ(read.display(read.idOf("relish")), "Relish");
    // Both learnt uses had "would" directly before the word, so the shorter context counts 2.
    EXPECT_EQ(read.afterOne({read.idOf("would")}).total, 2);

    QByteArray flipped = bytes;
    flipped[flipped.size() - 3] = char(flipped[flipped.size() - 3] ^ 0x20);
    // In turn: one changed bit at the same length, a cut end, foreign text, no data, and one byte
    // too many.
    const QByteArray cases[] = {flipped, bytes.left(bytes.size() - 5), "LanguageModel", QByteArray(), bytes + "x"};
    for (const QByteArray &damaged : cases) {
        UserModel other;
        // A word learnt beforehand shows that a refused read also empties what the model held.
        other.learn({}, "kept");
        EXPECT_FALSE(other.deserialise(damaged, "en"));
        EXPECT_EQ(other.wordCount(), 0) << "nothing of a damaged file is used";
    }
    EXPECT_FALSE(read.deserialise(bytes, "fr")) << "another language's words";
}
