// The shapes' outlines (signed distances, in design units, clockwise angles
// with y running down) and where the copies of a repeated shape go.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/tools/spritegen/ShapeCopies.h"
#include "app/tools/spritegen/ShapeDistance.h"

namespace spritegen {
namespace {

// One point measured against one outline. Distances are negative inside and positive outside. The
// tolerance comes last with a default, so a row gives it only to loosen the check, as StarCentre
// does.
struct DistanceCase {
    const char* name;
    Geometry geometry;
    Point p;
    double distance;
    double tolerance = 1e-9;
    friend void PrintTo(const DistanceCase& c, std::ostream* out) { *out << c.name; }
};

class ShapeDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(ShapeDistanceTest, MeasuresToTheOutline) {
    EXPECT_NEAR(SignedDistance(GetParam().geometry, GetParam().p), GetParam().distance, GetParam().tolerance);
}

const Circle kCircle{{50, 50}, 10};
// The pair holds radii, not full widths: the point 25 to the right of the centre lies 25 - 20 = 5
// outside.
const Ellipse kEllipse{{50, 50}, {20, 10}};
// Here the pair is the full width and height, so the half sizes are 10 and 5 and the centre lies 5
// deep.
const Box kBox{{50, 50}, {20, 10}, 0};
// Rounding cuts into the box and leaves its size alone. The corner circle is centred at (58, 53),
// so (63, 58) is 5 away on both axes: sqrt(50) minus the radius 2.
const Box kRoundBox{{50, 50}, {20, 10}, 2};
const Polygon kSquare{{50, 50}, {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, 0};
// A polygon is rounded outwards instead: its side moves from 10 to 12 units out, so a point 15 out
// measures 3. Its points are offsets from the anchor.
const Polygon kRoundSquare{{50, 50}, {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, 2};
// The tips reach 20 units and the notches 0.5 * 20 = 10, which makes the notches the outline's
// nearest points to the centre.
const Star kStar{{50, 50}, 20, 0.5, 5, 0};
const Capsule kCapsule{{20, 50}, {80, 50}, 10, 10};
// The widths are diameters: the ends have radii 10 and 2, so x = 5 is 15 - 10 = 5 away and x = 86
// is 6 - 2 = 4 away.
const Capsule kCone{{20, 50}, {80, 50}, 20, 4};
// The middle point bends the curve without lying on it. Halfway along, y is 80/4 + 20/2 + 80/4 =
// 50, so (50, 50) sits on the centre line, half the width of 4 deep.
const Blade kBlade{{20, 80}, {50, 20}, {80, 80}, 4, 4};
const Arc kQuarter{{50, 50}, 20, 4, 0, 90};  // from the right, clockwise as seen: down
const Arc kRing{{50, 50}, 20, 4, 0, 360};
// From (30, 50) the nearest end of the quarter's centre line is (50, 70), 20 away on both axes.
// The round end takes off half the stroke, 2. The point (50, 30) has the same distance to the
// other end, (70, 50).
const double kGapToEnd = std::sqrt(800.0) - 2.0;

const DistanceCase kDistances[] = {
    {"CircleCentre", kCircle, {50, 50}, -10},
    {"CircleOutside", kCircle, {65, 50}, 5},
    {"EllipseCentreIsItsShortRadius", kEllipse, {50, 50}, -10},
    {"EllipseOnItsLongAxis", kEllipse, {75, 50}, 5},
    {"EllipseOnItsShortAxis", kEllipse, {50, 55}, -5},
    {"BoxCentre", kBox, {50, 50}, -5},
    {"BoxSide", kBox, {65, 50}, 5},
    {"RoundBoxCorner", kRoundBox, {63, 58}, std::sqrt(50.0) - 2.0},
    {"PolygonInside", kSquare, {50, 50}, -10},
    {"PolygonOutside", kSquare, {65, 50}, 5},
    {"PolygonRoundingGrowsIt", kRoundSquare, {65, 50}, 3},
    {"StarFirstTipPointsUp", kStar, {50, 25}, 5},
    {"StarCentre", kStar, {50, 50}, -10, 1.0},
    {"CapsuleMiddle", kCapsule, {50, 50}, -5},
    {"CapsuleSide", kCapsule, {50, 60}, 5},
    {"CapsuleRoundEnd", kCapsule, {90, 50}, 5},
    {"ConeWideEnd", kCone, {5, 50}, 5},
    {"ConeNarrowEnd", kCone, {86, 50}, 4},
    {"ConeWideEndCentre", kCone, {20, 50}, -10},
    {"BladeFollowsItsCurve", kBlade, {50, 50}, -2},
    {"BladeAboveItsBend", kBlade, {50, 40}, 8},
    {"ArcStartsAtTheRight", kQuarter, {70, 50}, -2},
    {"ArcTurnsClockwiseAsSeen", kQuarter, {50, 70}, -2},
    {"ArcGapMeasuresToTheNearestEnd", kQuarter, {30, 50}, kGapToEnd},
    {"ArcGapAbove", kQuarter, {50, 30}, kGapToEnd},
    {"RingCentre", kRing, {50, 50}, 18},
    {"RingStroke", kRing, {30, 50}, -2},
};

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeDistanceTest, ::testing::ValuesIn(kDistances),
                         [](const auto& info) { return std::string(info.param.name); });

Shape CircleAt(Point at, Repeat repeat) {
    Shape shape;
    shape.geometry = Circle{at, 4};
    shape.repeat = std::move(repeat);
    return shape;
}

// Copy k is turned by first + k * step. The first turn of 90 takes the circle from above the
// centre to its right, and the fourth, 360, brings it back to where it was described.
TEST(ShapeCopiesTest, StepsTurnClockwiseAboutTheirCentre) {
    Repeat ring;
    ring.count = 4;
    ring.first = 90;
    ring.step = 90;
    ring.around = Point{50, 50};
    const std::vector<ShapeCopy> copies = CopiesOf(CircleAt({50, 20}, ring), 1);
    const Point expected[] = {{80, 50}, {50, 80}, {20, 50}, {50, 20}};
    ASSERT_EQ(copies.size(), 4u);
    for (std::size_t k = 0; k < copies.size(); ++k) {
        const Point at = copies[k].toPicture.Apply({50, 20});
        EXPECT_NEAR(at.x, expected[k].x, 1e-9) << k;
        EXPECT_NEAR(at.y, expected[k].y, 1e-9) << k;
        EXPECT_EQ(copies[k].scale, 1.0);
    }
}

TEST(ShapeCopiesTest, JitterStaysWithinItsRangesAndRepeatsForOneSeed) {
    Repeat scatter;
    scatter.count = 64;
    scatter.move = {5, 3};
    scatter.turn = 10;
    scatter.scaleMin = 0.5;
    scatter.scaleMax = 1.5;
    scatter.colors = {{1, 0, 0}, {0, 0, 1}};
    const Shape shape = CircleAt({50, 50}, scatter);
    const std::vector<ShapeCopy> copies = CopiesOf(shape, 7);
    std::set<double> reds;
    for (const ShapeCopy& copy : copies) {
        // Turns and scales pivot on the anchor, so only the move shifts it.
        const Point anchor = copy.toPicture.Apply({50, 50});
        // The anchor has been through turning and scaling arithmetic, so the bound leaves room for
        // rounding.
        EXPECT_LE(std::abs(anchor.x - 50), 5 + 1e-9);
        EXPECT_LE(std::abs(anchor.y - 50), 3 + 1e-9);
        EXPECT_GE(copy.scale, 0.5);
        EXPECT_LE(copy.scale, 1.5);
        // The two colours differ in red, 1 against 0, so two distinct values here mean both were
        // used.
        reds.insert(copy.color.r);
    }
    EXPECT_EQ(reds.size(), 2u) << "both colours are drawn";

    const std::vector<ShapeCopy> again = CopiesOf(shape, 7);
    const std::vector<ShapeCopy> other = CopiesOf(shape, 8);
    bool otherDiffers = false;
    for (std::size_t k = 0; k < copies.size(); ++k) {
        // Compared exactly: the same seed must give the same numbers to the last bit, not just
        // similar ones.
        EXPECT_EQ(again[k].toPicture.tx, copies[k].toPicture.tx);
        EXPECT_EQ(again[k].scale, copies[k].scale);
        otherDiffers = otherDiffers || other[k].toPicture.tx != copies[k].toPicture.tx;
    }
    EXPECT_TRUE(otherDiffers);
}

} // namespace
} // namespace spritegen
