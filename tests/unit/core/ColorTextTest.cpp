/*
 * Turns hexadecimal RRGGBB text into a number with red in the low byte, or -1 if the text is no
 * plain hexadecimal number. The second test continues to QColor, where -1 and values above FFFFFF
 * become invalid colours.
 */
#include "core/ColorText.h"

#include <gtest/gtest.h>

namespace {

struct ColorCase {
    const char *text;
    // 64 bits keep 0xFFFFFFFF apart from the failure value -1.
    qint64 expected;
};

void PrintTo(const ColorCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class ColourTexts : public ::testing::TestWithParam<ColorCase>
{};

TEST_P(ColourTexts, BecomeWindowSystemColourValues)
{
    EXPECT_EQ(ColorText::TextToColor(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

// The outer bytes change places, so 123456 becomes 0x563412. Short text counts as having leading
// zeros: "FF" is 0000FF, pure blue, and gives 0xFF0000. Prefixes, signs and blanks are refused,
// not skipped.
INSTANTIATE_TEST_SUITE_P(Texts, ColourTexts,
                         ::testing::Values(ColorCase{"FF0000", 0x0000FF}, // red in the low byte
                                           ColorCase{"0000FF", 0xFF0000}, ColorCase{"123456", 0x563412},
                                           ColorCase{"aaeeee", 0xEEEEAA}, ColorCase{"FFFFFF", 0xFFFFFF},
                                           ColorCase{"000000", 0}, ColorCase{"FF", 0xFF0000},
                                           ColorCase{"1000000", 0x1000000}, // above FFFFFF: unchanged
                                           ColorCase{"FFFFFFFF", 0xFFFFFFFF}, ColorCase{"", -1},
                                           ColorCase{"GG0000", -1}, ColorCase{"#FF0000", -1}, ColorCase{"0xFF", -1},
                                           ColorCase{" FF0000", -1}, ColorCase{"FF0000 ", -1}, ColorCase{"-1", -1},
                                           ColorCase{"FFFFFFFFFFFFFFFFFF", -1})); // too long to be a number at all

TEST(ColorText, OnlyValuesUpToFFFFFFNameAColour)
{
    EXPECT_EQ(ColorText::fromText("FF8000"), QColor(255, 128, 0));
    EXPECT_EQ(ColorText::fromText("0000DD"), QColor(0, 0, 0xDD));
    EXPECT_FALSE(ColorText::toQColor(-1).isValid());
    // This value passes through the text conversion unchanged, yet it is one above the largest
    // colour.
    EXPECT_FALSE(ColorText::toQColor(0x1000000).isValid());
    EXPECT_FALSE(ColorText::fromText("white").isValid());
}

} // namespace
