/*
 * Covers the steps that turn the text of a keyboard file into key definitions. The text is split
 * into lines, marker lines are dropped, and columns are taken out by a separator and a column map
 * that both come from settings. Further tests decide which icon names are accepted and how an
 * action is stored. Malformed settings give fallback values, not errors.
 */
#include "keyboard/KeyDefinitions.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct SeparatorCase {
    const char *setting;
    char16_t expected;
};

void PrintTo(const SeparatorCase &c, std::ostream *os)
{
    *os << '"' << c.setting << '"';
}

class SeparatorCases : public ::testing::TestWithParam<SeparatorCase>
{};

TEST_P(SeparatorCases, ReadsSettingFour)
{
    EXPECT_EQ(KeyDefinitions::FieldSeparator(QString::fromUtf8(GetParam().setting)), QChar(GetParam().expected));
}

// A single character is the separator itself, so "7" means the digit. Longer text is read as a
// hexadecimal character code of which the low 8 bits count: 17C becomes 7C, the vertical bar. Too
// many digits are no failure for the same reason. Text that is not purely hexadecimal, including a
// prefix or a blank, gives "#".
INSTANTIATE_TEST_SUITE_P(Settings, SeparatorCases,
                         ::testing::Values(SeparatorCase{"#", u'#'}, SeparatorCase{"|", u'|'}, SeparatorCase{"", u'#'},
                                           SeparatorCase{"7C", u'|'}, SeparatorCase{"7c", u'|'},
                                           SeparatorCase{"17C", u'|'}, // low 8 bits
                                           SeparatorCase{"3B", u';'}, SeparatorCase{"ZZ", u'#'},
                                           SeparatorCase{"0x7C", u'#'}, SeparatorCase{" 7C", u'#'},
                                           SeparatorCase{"FFFFFFFFFFFFFFFFFFFF7C", u'|'}, SeparatorCase{"7", u'7'}));

TEST(ColumnMap, NumbersAreZeroBasedAndMissingOnesGiveFieldHundredAndOne)
{
    const QChar hash = QLatin1Char('#');
    // The third argument counts from 1, while the numbers in the map count from 0 and come back
    // one higher: in "1#0" the first entry is 1 and gives column 2.
    EXPECT_EQ(KeyDefinitions::columnNumber("0#1", hash, 1), 1);
    EXPECT_EQ(KeyDefinitions::columnNumber("0#1", hash, 2), 2);
    EXPECT_EQ(KeyDefinitions::columnNumber("1#0", hash, 1), 2);
    EXPECT_EQ(KeyDefinitions::columnNumber("1#0", hash, 2), 1);
    EXPECT_EQ(KeyDefinitions::columnNumber("2", hash, 1), 3);
    // A missing or unreadable entry counts as 100 and so gives 101, not an error.
    EXPECT_EQ(KeyDefinitions::columnNumber("2", hash, 2), 101);
    EXPECT_EQ(KeyDefinitions::columnNumber("x#1", hash, 1), 101);
    EXPECT_EQ(KeyDefinitions::columnNumber("3#4#5#6#7", hash, 5), 8);
    // Written with "#" but read with "|": the one field "0#1" is no number.
    EXPECT_EQ(KeyDefinitions::columnNumber("0#1", QLatin1Char('|'), 1), 101);
    EXPECT_EQ(KeyDefinitions::columnNumber("0|1", QLatin1Char('|'), 2), 2);
}

TEST(ExtractColumn, RemovesAByteOrderMarkFromTheFirstValueOfFieldOne)
{
    // In the second line the literal is split because a hexadecimal escape takes in every hex
    // digit that follows, and "B" is one; the "S" of SPACE is not.
    const QStringList lines = {QString::fromUtf8("\xEF\xBB\xBFSPACE#Cmd00#space"),
                               QString::fromUtf8("\xEF\xBB\xBF"
                                                 "B##b#")};
    // A byte order mark is meaningful only at the very start of a file, so the one on the second
    // line stays part of its value.
    const QStringList labels = KeyDefinitions::ExtractColumn(lines, QLatin1Char('#'), 1);
    EXPECT_EQ(labels,
              (QStringList{"SPACE",
                           QString::fromUtf8("\xEF\xBB\xBF"
                                             "B")})); // only the first line
    EXPECT_EQ(KeyDefinitions::ExtractColumn(lines, QLatin1Char('#'), 2).first(), "Cmd00");
    // A lone mark is no label either.
    EXPECT_EQ(KeyDefinitions::ExtractColumn({QString::fromUtf8("\xEF\xBB\xBF##x")}, QLatin1Char('#'), 1).first(), "");
}

TEST(ExtractColumn, KeepsCharactersThatMerelyShareTheMarksFirstBytes)
{
    // U+FEE1 (Arabic letter meem, isolated form) is EF BB A1 in UTF-8.
    const QString meem = QString::fromUtf8("\xEF\xBB\xA1");
    // The mark is EF BB BF and shares two of its three bytes with this letter, so it has to be
    // compared as a whole; a partial match would damage the label.
    EXPECT_EQ(KeyDefinitions::ExtractColumn({meem + "x##"}, QLatin1Char('#'), 1).first(), meem + "x");
}

TEST(DropMarkerLines, DropsEveryLineHoldingTheMarkerAnywhere)
{
    QStringList lines = {"A##a#", "text \\\\==================\\\\ more", "B##b#", "\\\\==================\\\\",
                         "\\\\=================\\\\"}; // seventeen equals signs: a key
    // Works on the list in place. The marker may stand anywhere in a line and takes the whole line
    // with it, but one equals sign fewer makes it ordinary text.
    KeyDefinitions::DropMarkerLines(lines);
    EXPECT_EQ(lines, (QStringList{"A##a#", "B##b#", "\\\\=================\\\\"}));
}

struct IconCase {
    const char *name;
    bool accepted;
};

void PrintTo(const IconCase &c, std::ostream *os)
{
    *os << '"' << c.name << '"';
}

class IconNames : public ::testing::TestWithParam<IconCase>
{};

TEST_P(IconNames, OnlyPicturesAndNamesWithoutExtensionAreKept)
{
    EXPECT_EQ(KeyDefinitions::acceptedIconName(QString::fromUtf8(GetParam().name)), GetParam().accepted);
}

// The extension is what follows the last dot of the last path part, compared without regard to
// case. "icons.v2/noext" therefore has none and is accepted, while "Move mouse cursor up." ends in
// a dot, which counts as an extension that is no picture type.
INSTANTIATE_TEST_SUITE_P(Names, IconNames,
                         ::testing::Values(IconCase{"picture.gif", false}, IconCase{"picture.PNG", true},
                                           IconCase{"photo.jpeg", true}, IconCase{"noext", true},
                                           IconCase{"a.bmp", true}, IconCase{"a.Jpg", true},
                                           IconCase{"emulate key left", true}, IconCase{"Move mouse cursor up.", false},
                                           IconCase{"icons.v2/noext", true}, IconCase{"icons/a.txt", false},
                                           IconCase{"", true}));

TEST(StoredAction, CommandsAreWrappedInSeparatorsAndEmptyActionsTypeTheLabel)
{
    EXPECT_EQ(KeyDefinitions::storedAction("Cmd00", "SPACE", QLatin1Char('#')), "#Cmd00#");
    EXPECT_EQ(KeyDefinitions::storedAction("", "A", QLatin1Char('#')), "A");
    // The wrapping uses the separator passed in, not a fixed "#".
    EXPECT_EQ(KeyDefinitions::storedAction("Cmd07", "Q", QLatin1Char('|')), "|Cmd07|");
}

TEST(SplitLines, AcceptsEveryLineEnd)
{
    // CR LF is one break, while a lone CR or LF is a break of its own.
    EXPECT_EQ(KeyDefinitions::splitLines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(KeyDefinitions::splitLines("a\r\n"), QStringList{"a"});
    EXPECT_EQ(KeyDefinitions::splitLines("a\n\nb\n"), (QStringList{"a", "", "b"}));
    // The LF ends "a" and the CR LF ends one empty line; read as two breaks, it would give a
    // second empty line.
    EXPECT_EQ(KeyDefinitions::splitLines("a\n\r\n"), (QStringList{"a", ""}));
    EXPECT_EQ(KeyDefinitions::splitLines(""), QStringList{});
    // A final break closes a line and does not open another, so a lone break gives one empty line,
    // while an empty text gives no line.
    EXPECT_EQ(KeyDefinitions::splitLines("\n"), QStringList{""});
}

} // namespace
