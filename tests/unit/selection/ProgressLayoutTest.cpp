/*
 * Checks the arithmetic behind a progress bar: the percentage text, the label, the filled
 * rectangle and the two label positions. The tests call static functions with plain numbers and
 * compare the returned layout, so they share no state and may run in any order. Expected values
 * are exact pixels and strings, so a change in rounding or clamping shows up here.
 */
#include "selection/ProgressLayout.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgressLayout, PercentLabelRoundsHalfToEvenInShortestForm)
{
    // Ties go to the even tenth: 1/2000 is 0.05 % and gives 0, while 3/2000 is 0.15 % and gives
    // 0.2. A zero decimal is dropped, hence "75%" and not "75.0%".
    struct Case {
        int position, maximum;
        const char *text;
    } cases[] = {{2000, 2000, "100%"},
                 {1500, 2000, "75%"},
                 {750, 2000, "37.5%"},
                 {1, 3, "33.3%"},
                 {2, 3, "66.7%"},
                 {1, 2000, "0%"},
                 {3, 2000, "0.2%"},
                 {5, 1000, "0.5%"},
                 // 0.25 % and 0.35 % lie exactly halfway between tenths
                 {1, 400, "0.2%"},
                 {7, 2000, "0.4%"},
                 {0, 2000, "0%"}};
    for (const Case &c : cases)
        EXPECT_EQ(ProgressLayout::percentText(c.position, c.maximum, QLatin1Char('.')), c.text)
            << c.position << "/" << c.maximum;
    EXPECT_EQ(ProgressLayout::percentText(750, 2000, QLatin1Char(',')), "37,5%");
}

TEST(ProgressLayout, LabelsByType)
{
    // The sign of the type picks "Select" or "Reset" for type 1 but makes no difference for type
    // 2. In the last case the value 5000 is held at the total of 2000 before it reaches the text.
    struct Case {
        int type, value;
        const char *text;
    } cases[] = {{0, 1500, ""},
                 {1, 1500, "Select in 1500 ms"},
                 {-1, 1000, "Reset in 1000 ms"},
                 {2, 1500, "75%"},
                 {-2, 1500, "75%"},
                 {3, 1500, ""},
                 {1, 5000, "Select in 2000 ms"}};
    for (const Case &c : cases)
        EXPECT_EQ(ProgressLayout::compute(800, 50, 2000, c.value, 1, c.type, 16, QLatin1Char('.')).label, c.text)
            << c.type;
}

TEST(ProgressLayout, FilledPartByDirection)
{
    // 500 ms into a 2000 ms select phase: three quarters left.
    struct Case {
        // Directions 0 and 1 fill 600 of 800 px from the left or the right edge; 2 and 3 fill from
        // the top or the bottom, where 37.5 px rounds to the even 38.
        int direction;
        QRect filled;
    } cases[] = {
        {0, QRect(0, 0, 600, 50)}, {1, QRect(200, 0, 600, 50)}, {2, QRect(0, 0, 800, 38)}, {3, QRect(0, 12, 800, 38)}};
    for (const Case &c : cases) {
        const auto layout = ProgressLayout::compute(800, 50, 2000, 1500, c.direction, 2, 16, QLatin1Char('.'));
        EXPECT_TRUE(layout.valid);
        EXPECT_EQ(layout.filled, c.filled) << c.direction;
    }
    // Directions outside 0 to 3 are reported through the valid flag.
    EXPECT_FALSE(ProgressLayout::compute(800, 50, 2000, 1500, 4, 2, 16, QLatin1Char('.')).valid);
    EXPECT_FALSE(ProgressLayout::compute(800, 50, 2000, 1500, -1, 2, 16, QLatin1Char('.')).valid);
}

TEST(ProgressLayout, LabelsLineUpOverBothPanels)
{
    // Direction 3, 50 px high, 20 px filled: fill covers rows 30-49 and its label moves up by 30.
    const auto layout = ProgressLayout::compute(300, 50, 100, 40, 3, 1, 16, QLatin1Char('.'));
    EXPECT_EQ(layout.filled, QRect(0, 30, 300, 20));
    EXPECT_EQ(layout.label1, QPoint(1, 17));
    // The second label is placed relative to the corner of the filled part: 30 - 13 gives 17
    // again, the row of the first label.
    EXPECT_EQ(layout.label2, QPoint(1, -13));
    const auto right = ProgressLayout::compute(300, 50, 100, 40, 1, 1, 16, QLatin1Char('.'));
    // Here 120 of 300 px are filled from the right, so the filled part starts at x = 180 and its
    // label moves back by that much.
    EXPECT_EQ(right.label2, QPoint(1 - 180, 17));
}

TEST(ProgressLayout, FullAndEmptyEdges)
{
    // A value beyond the total draws a full bar; an empty phase draws an empty one without dividing.
    EXPECT_EQ(ProgressLayout::compute(800, 50, 2000, 9000, 0, 2, 16, QLatin1Char('.')).filled, QRect(0, 0, 800, 50));
    const auto empty = ProgressLayout::compute(800, 50, 0, 0, 0, 2, 16, QLatin1Char('.'));
    // A total of zero still counts as a valid layout.
    EXPECT_TRUE(empty.valid);
    EXPECT_EQ(empty.filled.width(), 0);
    EXPECT_EQ(empty.label, "0%");
    // Fill lengths round halves to even: 2.5 -> 2, 3.5 -> 4.
    EXPECT_EQ(ProgressLayout::compute(5, 10, 10, 5, 0, 0, 5, QLatin1Char('.')).filled.width(), 2);
    EXPECT_EQ(ProgressLayout::compute(7, 10, 10, 5, 0, 0, 5, QLatin1Char('.')).filled.width(), 4);
}

} // namespace
