/*
 * Checks the arithmetic that turns button sizes, gaps and borders into cell rectangles, picture
 * sizes and hit cells, and that places an object inside a cell's surface. The expected numbers
 * rest on the default geometry of 100 x 65 buttons with gaps and border of 1, unless a test sets
 * its own. Fitting changes the geometry in place and hands back the ratios it divided by, so each
 * fit starts from a new object.
 */
#include "keyboard/KeyboardGeometry.h"
#include "keyboard/Placement.h"

#include <gtest/gtest.h>

namespace {

struct HitCase {
    int size, gap, coordinate, expected;
};

void PrintTo(const HitCase &c, std::ostream *os)
{
    *os << c.size << "+" << c.gap << " at " << c.coordinate;
}

class HitTest : public ::testing::TestWithParam<HitCase>
{};

TEST_P(HitTest, MapsAPictureCoordinateToACell)
{
    const HitCase &c = GetParam();
    KeyboardGeometry geometry;
    geometry.ButtonWidth = c.size;
    geometry.GapX = c.gap;
    geometry.ButtonHeight = c.size;
    geometry.GapY = c.gap;
    EXPECT_EQ(geometry.HitColumn(c.coordinate), c.expected) << "x = " << c.coordinate;
    EXPECT_EQ(geometry.HitRow(c.coordinate), c.expected) << "y = " << c.coordinate;
}

// The cell is the coordinate divided by size plus gap, and the remainder may be at most the size.
// With 100 and 10, coordinate 101 leaves 101 and is in the gap, while 110 is cell 1 with remainder
// 0. Coordinates of 0 or less, and a pitch of 0 or less, give -1.
INSTANTIATE_TEST_SUITE_P(Boundaries, HitTest,
                         ::testing::Values(HitCase{100, 1, 0, -1}, // the leftmost pixel counts as outside
                                           HitCase{100, 1, 1, 0}, HitCase{100, 1, 99, 0},
                                           HitCase{100, 1, 100, 0}, // remainder equal to the width still counts
                                           HitCase{100, 1, 101, 1}, // remainder 0 is inside
                                           HitCase{100, 1, 202, 2}, HitCase{100, 10, 100, 0}, HitCase{100, 10, 101, -1},
                                           HitCase{100, 10, 105, -1}, // in the gap
                                           HitCase{100, 10, 110, 1}, HitCase{100, 1, -5, -1}, HitCase{100, 0, 100, 1},
                                           HitCase{0, 0, 50, -1}, // no pitch: nothing to hit, no division by zero
                                           HitCase{-10, 5, 50, -1},
                                           HitCase{100, 1, 2000000, 19801})); // not checked against the grid

TEST(Geometry, CellAndSurfaceRectangles)
{
    KeyboardGeometry geometry; // 100 x 65, gaps 1, border 1
    EXPECT_EQ(geometry.CellRect(0, 0), QRect(0, 0, 100, 65));
    // 2 * 101 = 202 and 3 * 66 = 198; the surface then loses the border of 1 on each side.
    EXPECT_EQ(geometry.CellRect(2, 3), QRect(202, 198, 100, 65));
    EXPECT_EQ(geometry.surfaceRect(2, 3), QRect(203, 199, 98, 63));
    geometry.BorderWidth = 40; // wider than half the button
    // 65 - 2 * 40 is below zero, so users of the rectangle must expect one without area.
    EXPECT_LE(geometry.surfaceRect(0, 0).height(), 0);
}

TEST(Geometry, FittingToAHugeWindowStaysWithinThePictureLimit)
{
    KeyboardGeometry geometry;
    geometry.ButtonWidth = 1;
    geometry.ButtonHeight = 1;
    geometry.GapX = 1;
    geometry.GapY = 1;
    geometry.BorderWidth = 1;
    double scaleX = 0, scaleY = 0;
    // The single cell with its gaps is 2 x 2, so the scaled values would be about a thousand
    // million; each is held to 16384.
    ASSERT_TRUE(geometry.fit(1, 1, 2147483647, 2147483647, &scaleX, &scaleY));
    for (int value : {geometry.ButtonWidth, geometry.ButtonHeight, geometry.GapX, geometry.GapY, geometry.BorderWidth})
        EXPECT_EQ(value, KeyboardGeometry::kMaxPictureSide);
    EXPECT_EQ(geometry.CellRect(99, 99).topLeft(), QPoint(99 * 2 * 16384, 99 * 2 * 16384));
}

TEST(Geometry, PitchSaturates)
{
    KeyboardGeometry geometry;
    geometry.ButtonWidth = 2147483000;
    geometry.GapX = 2147483000;
    geometry.ButtonHeight = -2147483000;
    geometry.GapY = -2147483000;
    EXPECT_EQ(geometry.pitchX(), 2147483647);
    // The sum doesn't fit an int and stops at the limit. The lowest int is written as a difference
    // because 2147483648 is not an int literal.
    EXPECT_EQ(geometry.pitchY(), -2147483647 - 1);
}

TEST(Geometry, DefaultPictureIs1010By462)
{
    EXPECT_EQ(KeyboardGeometry().pictureSize(10, 7), QSize(1010, 462));
}

TEST(Geometry, PictureNeverNegativeNorHuge)
{
    KeyboardGeometry geometry;
    geometry.ButtonWidth = -50;
    EXPECT_EQ(geometry.pictureSize(10, 7).width(), 0);
    geometry.ButtonWidth = 16384;
    // 100 * (16384 + 1) = 1638500 is cut to the limit; the negative width above ends at 0.
    EXPECT_EQ(geometry.pictureSize(100, 7).width(), KeyboardGeometry::kMaxPictureSide);
}

TEST(Geometry, FittingTo900By460WithTheBarInside)
{
    KeyboardGeometry geometry;
    double scaleX = 1.0, scaleY = 1.0;
    ASSERT_TRUE(geometry.fit(10, 7, 900, 460 - 50, &scaleX, &scaleY));
    // The ratio is the configured size over the available one, so sizes are divided by it: 100 /
    // 1.122 = 89.1 gives 89, and 65 / 1.127 = 57.7 gives 58.
    EXPECT_DOUBLE_EQ(scaleX, 1010.0 / 900.0);
    EXPECT_DOUBLE_EQ(scaleY, 462.0 / 410.0);
    EXPECT_EQ(geometry.ButtonWidth, 89);
    EXPECT_EQ(geometry.ButtonHeight, 58);
    EXPECT_EQ(geometry.GapX, 1);
    EXPECT_EQ(geometry.GapY, 1);
    EXPECT_EQ(geometry.BorderWidth, 1);
}

TEST(Geometry, BorderFollowsTheVerticalRatio)
{
    KeyboardGeometry geometry;
    geometry.BorderWidth = 10;
    double scaleX = 1.0, scaleY = 1.0;
    ASSERT_TRUE(geometry.fit(10, 7, 2020, 231, &scaleX, &scaleY)); // x twice as big, y half
    EXPECT_EQ(geometry.ButtonWidth, 200);
    EXPECT_EQ(geometry.ButtonHeight, 32); // 32.5 halves to even
    // The vertical ratio is 462 / 231 = 2, so 10 becomes 5; the horizontal ratio of 0.5 would have
    // given 20.
    EXPECT_EQ(geometry.BorderWidth, 5);
}

TEST(Geometry, FittingWithNoRoomKeepsTheConfiguredSizes)
{
    for (QSize area : {QSize(0, 400), QSize(900, 0), QSize(900, -50)}) {
        KeyboardGeometry geometry;
        double scaleX = 1.0, scaleY = 1.0;
        EXPECT_FALSE(geometry.fit(10, 7, area.width(), area.height(), &scaleX, &scaleY));
        EXPECT_EQ(geometry.ButtonWidth, 100);
        EXPECT_EQ(geometry.ButtonHeight, 65);
        EXPECT_EQ(scaleX, 1.0);
    }
    KeyboardGeometry empty;
    // Width and gap of 0 make the picture 0 wide, which leaves no ratio to work with.
    empty.ButtonWidth = 0;
    empty.GapX = 0;
    double scaleX = 1.0, scaleY = 1.0;
    EXPECT_FALSE(empty.fit(10, 7, 900, 400, &scaleX, &scaleY));
}

TEST(Geometry, RoundsHalvesToEven)
{
    const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},  {49.5, 50}, {50.5, 50},
                                            {0.887, 1}, {57.68, 58}, {-0.5, 0}, {-1.5, -2}, {89.1, 89}};
    for (auto [value, expected] : cases)
        EXPECT_EQ(KeyboardGeometry::roundHalfEven(value), expected) << value;
}

struct PlaceCase {
    int position;
    int x, y;
};

void PrintTo(const PlaceCase &c, std::ostream *os)
{
    *os << "position " << c.position;
}

class Placements : public ::testing::TestWithParam<PlaceCase>
{};

TEST_P(Placements, ReadLikeATelephoneKeypad)
{
    // A 20 x 11 object in a 98 x 63 area at (1, 1).
    const QPoint at = Placement::place(GetParam().position, QRect(1, 1, 98, 63), QSize(20, 11));
    EXPECT_EQ(at, QPoint(GetParam().x, GetParam().y)) << "position " << GetParam().position;
}

// Centring halves area and object separately in whole numbers: x = 1 + 49 - 10 = 40, y = 1 + 31 -
// 5 = 27. The far edges are 1 + 98 - 20 = 79 and 1 + 63 - 11 = 53. Positions 10 and 42 are centred
// like 5.
INSTANTIATE_TEST_SUITE_P(Positions, Placements,
                         ::testing::Values(PlaceCase{1, 1, 1}, PlaceCase{2, 40, 1}, PlaceCase{3, 79, 1},
                                           PlaceCase{4, 1, 27}, PlaceCase{5, 40, 27}, PlaceCase{6, 79, 27},
                                           PlaceCase{7, 1, 53}, PlaceCase{8, 40, 53}, PlaceCase{9, 79, 53},
                                           PlaceCase{10, 40, 27}, PlaceCase{42, 40, 27}));

TEST(Placement, IconOf48AtPosition7LandsFifteenBelowTheTop)
{
    const QRect surface(1, 1, 98, 63);
    EXPECT_EQ(Placement::place(7, surface, QSize(48, 48)), QPoint(surface.left(), surface.top() + 15));
}

// The result isn't held to the area: x is -15, left of its edge at 1.
TEST(Placement, WiderThanTheAreaStartsLeftOfIt)
{
    // Halves truncate toward zero: 98/2 - 131/2 = 49 - 65.
    EXPECT_EQ(Placement::place(5, QRect(1, 1, 98, 63), QSize(131, 21)), QPoint(1 + 49 - 65, 1 + 31 - 10));
}

} // namespace
