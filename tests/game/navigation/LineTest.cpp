/*
 * Checks the curve sampled by Line and the projections of Segment against values worked out by
 * hand or by a second method. Init takes the two ends, the inner control points and a sample
 * count; samples lie strictly between the ends, so the point list holds that count plus two. The
 * high-degree cases are there because binomial coefficients outgrow their number types, and the
 * curve has to come out the same whichever way they are computed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/navigation/Line.h"
#include "game/navigation/Segment.h"

namespace {

using Marrowick::Wildmere::Tools::Line;
using Marrowick::Wildmere::Tools::Segment;
using V3 = engine::Vector3;

TEST(NavLine, BinomialsComeFromPascalsTriangle) {
    EXPECT_EQ(Line::Binomial(5, 2), 10);
    EXPECT_EQ(Line::Binomial(0, 0), 1);
    // The middle of row 34 is past the signed 32-bit limit of 2147483647, so the result needs a
    // wider type. Row 33 peaks at 1166803110 and would still fit.
    EXPECT_EQ(Line::Binomial(34, 17), 2333606220);
    EXPECT_THROW(Line::Binomial(3, 4), std::out_of_range);
}

TEST(NavLine, AOneSquareStepIsSevenEvenPointsOnAStraightLine) {
    Line line;
    // Five samples cut the parameter into six steps of 1/6, so point i lies at x = 6 * i / 6 = i.
    line.Init({0, 0, 0}, {6, 0, 0}, {}, 5);
    ASSERT_EQ(line.Points().size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(line.Points()[static_cast<std::size_t>(i)].x, static_cast<float>(i), 1e-5f);
    EXPECT_NEAR(line.Size(), 6.0f, 1e-5f);
    EXPECT_EQ(line.PointAt(0.0f), (V3{0, 0, 0}));
    EXPECT_EQ(line.PointAt(1.0f), (V3{6, 0, 0}));
    EXPECT_NEAR(line.PointAt(0.5f).x, 3.0f, 1e-5f);
    // A parameter past 1 is held at the end of the line, not extended to x = 12.
    EXPECT_EQ(line.PointAt(2.0f), (V3{6, 0, 0}));
}

TEST(NavLine, SamplesBelowZeroGiveTheEndsAloneAndWritingResamples) {
    Line line;
    // Setting the samples before Init does not initiate the line, and PointAt then answers with
    // the origin.
    line.SetSamples(4);
    EXPECT_FALSE(line.IsInitiated());
    EXPECT_EQ(line.PointAt(0.5f), (V3{0, 0, 0}));
    line.Init({0, 0, 0}, {2, 0, 0}, {}, -3);
    EXPECT_EQ(line.Points().size(), 2u);
    // On an initiated line a new count takes effect at once: the single sample sits at t = 1/2,
    // which is x = 1.
    line.SetSamples(1);
    EXPECT_EQ(line.Points().size(), 3u);
    EXPECT_NEAR(line.Points()[1].x, 1.0f, 1e-6f);
}

TEST(NavLine, ControlPointsPullTheCurve) {
    Line line;
    line.Init({0, 0, 0}, {2, 0, 0}, {{1, 0, 2}}, 1);
    // Quadratic at t = 0.5: 0.25 P0 + 0.5 P1 + 0.25 P2.
    EXPECT_NEAR(line.Points()[1].x, 1.0f, 1e-6f);
    EXPECT_NEAR(line.Points()[1].z, 1.0f, 1e-6f);
}

// Routes with many inner nodes: every point stays finite and on the hull
// of the nodes, with the curve ends at the route's ends.
TEST(NavLine, LongRoutesSampleWithoutOverflow) {
    // With the two ends added, count inner nodes make a curve of degree count + 1. The last count
    // gives 1087 + 2 = 1089 nodes, as many as a 33 x 33 board has squares, and the middle
    // coefficients of degree 1088 are beyond the range of a double.
    for (int count : {32, 33, 40, 200, 1087}) {
        std::vector<V3> control;
        for (int i = 0; i < count; ++i) control.push_back({static_cast<float>(i + 1), 0.0f, (i % 2) ? 1.0f : 0.0f});
        Line line;
        line.Init({0, 0, 0}, {static_cast<float>(count + 1), 0, 0}, control, 5 * count);
        for (const V3& p : line.Points()) {
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << count;
            ASSERT_GE(p.x, -1e-3f);
            ASSERT_LE(p.x, static_cast<float>(count + 1) + 1e-3f);
            ASSERT_GE(p.z, -1e-3f);
            ASSERT_LE(p.z, 1.0f + 1e-3f);
        }
        // Evenly spaced x along the control points: the curve's x is linear in t.
        const std::size_t middle = line.Points().size() / 2;
        const V3 mid = line.Points()[middle];
        // For 32 inner nodes there are 162 points, so the middle one is index 81 at t = 81/161,
        // about 0.503, and x is about 33 * 0.503 = 16.6. The z values alternate between 0 and 1
        // under nearly equal neighbouring weights, hence a height near one half.
        const float t = static_cast<float>(middle) / static_cast<float>(5 * count + 1);
        EXPECT_NEAR(mid.x, static_cast<float>(count + 1) * t, 0.01f) << count;
        EXPECT_NEAR(mid.z, 0.5f, 0.1f) << count;
    }
}

// De Casteljau in doubles: the same curve by repeated interpolation.
V3 Casteljau(std::vector<V3> points, double t) {
    std::vector<glm::dvec3> p(points.begin(), points.end());
    // Each pass blends every point with its right-hand neighbour and leaves one point fewer. Going
    // upwards matters: p[i + 1] must still hold the previous pass's value when p[i] is written.
    // The list needs at least one point.
    for (std::size_t n = p.size(); n > 1; --n)
        for (std::size_t i = 0; i + 1 < n; ++i) p[i] = p[i] * (1.0 - t) + p[i + 1] * t;
    return V3(p[0]);
}

TEST(NavLine, BothCoefficientSchemesGiveTheSameCurve) {
    for (int count : {32, 33}) { // degree 33 (integer coefficients) and 34 (logarithms)
        std::vector<V3> control;
        for (int i = 0; i < count; ++i) control.push_back({static_cast<float>(i), static_cast<float>(i * i % 7), 0});
        Line line;
        line.Init({0, 0, 0}, {33, 0, 0}, control, 10);
        std::vector<V3> all{{0, 0, 0}};
        all.insert(all.end(), control.begin(), control.end());
        all.push_back({33, 0, 0});
        for (int j = 1; j <= 10; ++j) {
            const V3 expected = Casteljau(all, (1.0f / 11.0f) * static_cast<float>(j));
            EXPECT_NEAR(line.Points()[static_cast<std::size_t>(j)].x, expected.x, 1e-3f) << count << " " << j;
            EXPECT_NEAR(line.Points()[static_cast<std::size_t>(j)].y, expected.y, 1e-3f) << count << " " << j;
        }
    }
}

TEST(NavLine, ClosestPointProjectsInTheXYPlane) {
    Line line;
    line.Init({0, 0, 0}, {4, 0, 0}, {}, 3);
    float ratio = -1.0f;
    // The query's z of 9 has no influence. The foot of the perpendicular lies between the samples
    // at x = 2 and x = 3, and the ratio is measured along the whole line, 2.5 / 4 = 0.625.
    const V3 p = line.ClosestPoint({2.5f, 3.0f, 9.0f}, ratio);
    EXPECT_NEAR(p.x, 2.5f, 1e-5f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_NEAR(ratio, 2.5f / 4.0f, 1e-5f);
    Line bare;
    bare.Init({0, 0, 0}, {4, 0, 0}, {}, 0);
    EXPECT_NEAR(bare.ClosestPoint({5.0f, 1.0f, 0.0f}, ratio).x, 4.0f, 1e-6f);
    EXPECT_NEAR(ratio, 1.0f, 1e-6f);
}

TEST(NavLine, SegmentsProjectOntoTheirLineAndClampToTheirEnds) {
    const Segment diagonal({0, 0}, {2, 2});
    EXPECT_NEAR(diagonal.Shortest_Intersection({2, 0}, false).x, 1.0f, 1e-6f);
    EXPECT_NEAR(diagonal.Shortest_Distance({2, 0}, true), std::sqrt(2.0f), 1e-6f);
    const Segment vertical({1, 0}, {1, 3});
    // A vertical segment has no finite slope, so it gets cases of its own: the foot keeps x = 1
    // and takes the query's y, and y = 7 is cut back to the end at 3.
    EXPECT_EQ(vertical.Shortest_Intersection({5, 2}, true), (engine::Vector2{1, 2}));
    EXPECT_EQ(vertical.Shortest_Intersection({5, 7}, true), (engine::Vector2{1, 3}));
    const Segment flat({0, 1}, {3, 1});
    EXPECT_EQ(flat.Shortest_Intersection({-4, 5}, true), (engine::Vector2{0, 1}));
    EXPECT_NEAR(flat.Size(), 3.0f, 1e-6f);
}

} // namespace
