/*
 * Checks how a grid of cells is narrowed to one by repeated halving. After init, alternate
 * switches between the two halves of the current rectangle, select steps into the half on offer,
 * or carries it once it is a single cell, and reject goes back up a level. Rectangles are written
 * as first column, first row, last column, last row, all inclusive, so 10 x 7 cells are 0, 0, 9,
 * 6.
 */
#include "selection/Halving.h"

#include <gtest/gtest.h>

namespace {

using Rect = Halving::Rect;

TEST(Halving, TenBySevenOffersRightHalfFirstThenSplitsRows)
{
    Halving halving;
    halving.init(10, 7);
    EXPECT_EQ(halving.CurrentHalf(), (Rect{0, 0, 9, 6}));
    halving.alternate();
    EXPECT_EQ(halving.CurrentHalf(), (Rect{5, 0, 9, 6}));
    halving.alternate();
    EXPECT_EQ(halving.CurrentHalf(), (Rect{0, 0, 4, 6}));
    EXPECT_EQ(halving.select(), Halving::Outcome::Deeper);
    EXPECT_EQ(halving.HalfLevel(), 1);
    halving.alternate(); // 5 x 7: rows split, lower part first
    EXPECT_EQ(halving.CurrentHalf(), (Rect{0, 4, 4, 6}));
    halving.alternate();
    // Seven rows split unevenly: the upper part takes four (0 to 3), the lower three (4 to 6).
    EXPECT_EQ(halving.CurrentHalf(), (Rect{0, 0, 4, 3}));
}

TEST(Halving, RejectGoesUpButNeverAboveLevelZero)
{
    Halving halving;
    halving.init(10, 7);
    halving.alternate();
    EXPECT_EQ(halving.reject(), Halving::Outcome::Up);
    EXPECT_EQ(halving.HalfLevel(), 0);
    halving.alternate();
    halving.select();
    halving.alternate();
    halving.select();
    EXPECT_EQ(halving.HalfLevel(), 2);
    halving.reject();
    EXPECT_EQ(halving.HalfLevel(), 1);
    EXPECT_EQ(halving.ScanStage(), 0);
}

TEST(Halving, DescendsToEveryCellAndCarriesIt)
{
    // Whatever the path, repeated choosing ends on a single cell within 13 levels on 100 x 100.
    for (int path = 0; path < 64; ++path) {
        Halving halving;
        halving.init(100, 100);
        Halving::Outcome outcome = Halving::Outcome::Nothing;
        int presses = 0;
        for (int bit = 0; outcome != Halving::Outcome::Carry && presses < 40; ++bit, ++presses) {
            halving.alternate();
            // One alternate offers the first half and two offer the second, so path 5 (000101)
            // takes the second half at presses 0 and 2 of every six.
            if ((path >> (bit % 6)) & 1)
                halving.alternate();
            outcome = halving.select();
            EXPECT_LE(halving.HalfLevel(), 14);
        }
        ASSERT_EQ(outcome, Halving::Outcome::Carry);
        EXPECT_EQ(halving.HalfLevel(), 0);
        EXPECT_TRUE(halving.carriedCell().isSingleCell());
    }
}

TEST(Halving, SingleCellGridIsOfferedAndCarried)
{
    Halving halving;
    halving.init(1, 1);
    for (int i = 0; i < 3; ++i) {
        halving.alternate();
        EXPECT_EQ(halving.CurrentHalf(), (Rect{0, 0, 0, 0}));
    }
    EXPECT_EQ(halving.select(), Halving::Outcome::Carry);
    EXPECT_EQ(halving.carriedCell(), (Rect{0, 0, 0, 0}));
}

} // namespace
