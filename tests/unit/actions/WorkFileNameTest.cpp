/*
 * Formats one fixed moment in two table-driven suites. The first turns date patterns into text;
 * the second builds file names in which the formatted date replaces each asterisk.
 */
#include "actions/DateTimePattern.h"
#include "actions/WorkFileName.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Single-digit fields and a two-digit millisecond value make padding visible: "m/d" gives 3/7 but
// "mm" gives 03, and 42 ms gives "42" for z but "042" for zzz.
const QDateTime kWhen(QDate(2015, 3, 7), QTime(14, 5, 9, 42));

struct PatternCase {
    const char *pattern;
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type.
void PrintTo(const PatternCase &c, std::ostream *os)
{
    *os << '"' << c.pattern << '"';
}

class DateTimePatternTest : public ::testing::TestWithParam<PatternCase>
{};

TEST_P(DateTimePatternTest, Formats)
{
    EXPECT_EQ(DateTimePattern::format(QString::fromUtf8(GetParam().pattern), kWhen),
              QString::fromUtf8(GetParam().expected));
}

// The letter m depends on what precedes it. Directly after an hour it means minutes, so HHMM gives
// 1405; in "hh dd mm" the day comes between and mm gives the month, 03. N means minutes in these
// rows without such a rule, and upper and lower case work alike.
INSTANTIATE_TEST_SUITE_P(Letters, DateTimePatternTest,
                         ::testing::Values(PatternCase{"YYYY_MM_DD-HH_NN_SS", "2015_03_07-14_05_09"},
                                           PatternCase{"yyyy_mm_dd-hh_nn_ss", "2015_03_07-14_05_09"},
                                           PatternCase{"yy", "15"}, PatternCase{"m/d", "3/7"}, PatternCase{"mm", "03"},
                                           PatternCase{"hh:mm", "14:05"}, // minutes after an hour
                                           PatternCase{"h-m", "14-5"}, PatternCase{"HHMM", "1405"},
                                           PatternCase{"hh dd mm", "14 07 03"}, // a day between: month
                                           PatternCase{"ss.zzz", "09.042"}, PatternCase{"s.z", "9.42"},
                                           PatternCase{"mmm dddd", "Mar Saturday"},
                                           PatternCase{"Work (x) é", "Work (x) é"}, PatternCase{"", ""}));

struct NameCase {
    const char *pattern;
    const char *dateTime;
    const char *expected;
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << '"' << c.pattern << "\" \"" << c.dateTime << '"';
}

class WorkFileNameTest : public ::testing::TestWithParam<NameCase>
{};

TEST_P(WorkFileNameTest, Names)
{
    EXPECT_EQ(WorkFileName(QString::fromUtf8(GetParam().pattern), QString::fromUtf8(GetParam().dateTime), kWhen),
              QString::fromUtf8(GetParam().expected));
}

// With "hh" both asterisks of "a*b*.txt" become 14. A name without an asterisk stays as it is, and
// an empty one gives the default name without any date.
INSTANTIATE_TEST_SUITE_P(
    Patterns, WorkFileNameTest,
    ::testing::Values(NameCase{"SavedWork_*.txt", "YYYY_MM_DD-HH_NN_SS", "SavedWork_2015_03_07-14_05_09.txt"},
                      NameCase{"", "YYYY_MM_DD-HH_NN_SS", "SavedWork_.txt"},
                      NameCase{"Mine.txt", "YYYY_MM_DD-HH_NN_SS", "Mine.txt"}, NameCase{"a*b*.txt", "hh", "a14b14.txt"},
                      NameCase{"work/*.txt", "DD", "work/07.txt"}));

} // namespace
