/*
 * Checks how many keystrokes word suggestions save, once with words in file order and once with a
 * language model that also scores the text in bits. Letters, blanks and picks each cost one
 * keystroke, and a pick doesn't type the blank after the word.
 */
#include "language/KeystrokeSavings.h"
#include "language/LanguagePredictor.h"
#include "language/NgramModel.h"
#include "language/Vocabulary.h"

#include "SmallLanguageModel.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<const NgramModel> smallModel()
{
    auto model = std::make_shared<NgramModel>();
    EXPECT_TRUE(model->loadFromData(smallLanguageModelData()));
    return model;
}

} // namespace

TEST(KeystrokeSavings, FileOrderCountsALetterThenOnePickOnceTheWordIsListed)
{
    Vocabulary vocabulary;
    vocabulary.loadFromData("like\nline\n", {});
    struct Case {
        int suggestions;
        qint64 keystrokes, picks;
    };
    // "I  like\tline": 11 characters once blanks are one space. With two suggestions "l" lists
    // both words; with one, "line" shows only after "lin".
    for (const Case c : {Case{2, 7, 2}, Case{1, 9, 2}}) {
        SCOPED_TRACE(c.suggestions);
        // With two suggestions "I", blank, "l", pick, blank, "l", pick make 7. With one, "line"
        // needs "lin" and a pick, which makes 9.
        const auto result = KeystrokeSavings::withFileOrder("I  like\tline", vocabulary, c.suggestions);
        EXPECT_EQ(result.characters, 11);
        EXPECT_EQ(result.keystrokes, c.keystrokes);
        EXPECT_EQ(result.picks, c.picks);
        EXPECT_DOUBLE_EQ(result.ksr(), 1.0 - double(c.keystrokes) / 11.0);
    }
}

TEST(KeystrokeSavings, TheModelPicksWordsBeforeTheirFirstLetterAndScoresEveryLetterAndWordEnd)
{
    LanguagePredictor predictor(smallModel());
    // "I" typed; "would" and "like" each picked at once from their context.
    const auto result = KeystrokeSavings::withLanguageModel("I would like", predictor, 1, false);
    EXPECT_EQ(result.characters, 12);
    // One letter, two blanks and two picks.
    EXPECT_EQ(result.keystrokes, 5);
    EXPECT_EQ(result.picks, 2);
    // Ten letters plus the two blanks that end a word.
    EXPECT_EQ(result.scoredSymbols, 10 + 2);
    EXPECT_GT(result.bitsPerCharacter(), 0.0);
    EXPECT_LT(result.bitsPerCharacter(), 5.0);
}

TEST(KeystrokeSavings, LearningOffersAWordTheSecondTimeItIsWritten)
{
    const QString text = QStringLiteral("zorblat zorblat");
    LanguagePredictor fresh(smallModel());
    const auto without = KeystrokeSavings::withLanguageModel(text, fresh, 10, false);
    EXPECT_EQ(without.keystrokes, 15);
    EXPECT_EQ(fresh.userModel().wordCount(), 0) << "nothing learnt when learning is off";

    // A new predictor, so that both runs start with nothing learnt and their bits can be compared.
    LanguagePredictor learning(smallModel());
    const auto with = KeystrokeSavings::withLanguageModel(text, learning, 10, true);
    EXPECT_EQ(with.keystrokes, 7 + 1 + 2) << "the second time: one letter, then the pick";
    EXPECT_LT(with.bits, without.bits);
}
