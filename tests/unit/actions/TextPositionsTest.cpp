/*
 * Checks the mapping between positions, which count a surrogate pair once, and QString indexes,
 * which count UTF-16 units. Both tests use the same sample string: the first converts in both
 * directions, the second steps from index to index by whole characters.
 */
#include "actions/TextPositions.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// "a", U+1F600 (two units), CR, LF, "b": positions 0..5, indexes 0..6.
const QString kText = QString::fromUtf8("a\xf0\x9f\x98\x80\r\nb");

TEST(TextPositions, PositionsCountAPairAsOneCharacter)
{
    EXPECT_EQ(TextPositions::characterLength(kText), 5);
    EXPECT_EQ(TextPositions::characterLength(QString()), 0);
    // Index 2 is left out because it lies between the pair's halves, so position 2 maps to index
    // 3.
    const int indexes[] = {0, 1, 3, 4, 5, 6};
    for (int position = 0; position <= 5; ++position) {
        EXPECT_EQ(TextPositions::indexOf(kText, position), indexes[position]) << position;
        EXPECT_EQ(TextPositions::positionOf(kText, indexes[position]), position) << position;
    }
    EXPECT_EQ(TextPositions::indexOf(kText, 99), 6);
    EXPECT_EQ(TextPositions::indexOf(kText, -1), 0);
    EXPECT_EQ(TextPositions::positionOf(kText, 2), 1); // between the halves: the pair's start
    EXPECT_EQ(TextPositions::positionOf(kText, 99), 5);
}

TEST(TextPositions, CharactersAsTheUserSeesThem)
{
    EXPECT_EQ(TextPositions::previousCharacterStart(kText, 3), 1);
    // Positions count CR and LF separately, but a step takes both, so going back from index 5
    // lands on 3.
    EXPECT_EQ(TextPositions::previousCharacterStart(kText, 5), 3); // CR LF is one
    EXPECT_EQ(TextPositions::previousCharacterStart(kText, 0), 0);
    EXPECT_EQ(TextPositions::nextCharacterEnd(kText, 1), 3);
    EXPECT_EQ(TextPositions::nextCharacterEnd(kText, 3), 5);
    EXPECT_EQ(TextPositions::nextCharacterEnd(kText, 6), 6);
    EXPECT_EQ(TextPositions::nextCharacterEnd(kText, 99), 6);
}

} // namespace
