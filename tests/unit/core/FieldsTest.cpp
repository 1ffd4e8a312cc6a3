/*
 * Takes single fields out of separated text and reads on/off flags from a string of digits.
 * Neither reports an error: a field that does not exist is empty, and a flag that does not exist
 * is off.
 */
#include "core/Fields.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct FieldCase {
    const char *text;
    char separator;
    int n;
    const char *expected;
};

void PrintTo(const FieldCase &c, std::ostream *os)
{
    *os << '"' << c.text << "\" field " << c.n;
}

class ExtractFieldCases : public ::testing::TestWithParam<FieldCase>
{};

TEST_P(ExtractFieldCases, TakesTheNthField)
{
    const FieldCase &c = GetParam();
    EXPECT_EQ(Fields::extract(QString::fromUtf8(c.text), c.n, QLatin1Char(c.separator)), QString::fromUtf8(c.expected));
}

// Fields count from 1, and 0, negative or too large numbers give an empty text. The result
// therefore does not tell a missing field from an empty one: in "A##A#" field 2 is empty, field 3
// is "A" and field 4 is missing.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExtractFieldCases,
    ::testing::Values(FieldCase{"SPACE#Cmd00#space", '#', 1, "SPACE"}, FieldCase{"SPACE#Cmd00#space", '#', 2, "Cmd00"},
                      FieldCase{"SPACE#Cmd00#space", '#', 3, "space"}, // last field needs no closing separator
                      FieldCase{"SPACE#Cmd00#space", '#', 4, ""}, FieldCase{"SPACE#Cmd00#space", '#', 0, ""},
                      FieldCase{"SPACE#Cmd00#space", '#', -1, ""}, FieldCase{"A##A#", '#', 2, ""},
                      FieldCase{"A##A#", '#', 3, "A"}, FieldCase{"A##A#", '#', 4, ""},
                      FieldCase{" x # y ", '#', 2, " y "}, // no trimming
                      FieldCase{"", '#', 1, ""}, FieldCase{"Q|Cmd07", '|', 2, "Cmd07"},
                      FieldCase{"Q#Cmd07", '|', 1, "Q#Cmd07"},
                      FieldCase{"#Cmd#", '#', 2, "Cmd"})); // read as if a separator were appended

TEST(Fields, AFlagIsOnOnlyWhereItsCharacterIsOne)
{
    // Flags count from 0, unlike fields, so index 1 is the second character.
    EXPECT_TRUE(Fields::flagOn("0100", 1));
    EXPECT_FALSE(Fields::flagOn("0100", 0));
    EXPECT_FALSE(Fields::flagOn("0100", 4)); // missing: off
    EXPECT_FALSE(Fields::flagOn("0x00", 1));
    EXPECT_FALSE(Fields::flagOn("1", -1));
}

} // namespace
