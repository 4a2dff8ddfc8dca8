/*
 * Checks Bezier curves of three and four control points: evaluation at a position from 0 to 1, the
 * choice of kind from a list of points, and sampling into evenly spaced positions.
 */
#include "platform/tween/BezierCurve.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using pk::BezierCurve;
using pk::Vector3;

TEST(BezierCurveTest, points_on_quadratic_and_cubic_curves) {
    const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{2, 0, 0}, p3{4, 4, 4};
    EXPECT_EQ(BezierCurve::Quadratic(0.5f, p0, p1, p2), (Vector3{1, 1, 0}));
    // At 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8, hence the common factor 0.125.
    EXPECT_EQ(BezierCurve::Cubic(0.5f, p0, p1, p2, p3), (p0 + 3 * p1 + 3 * p2 + p3) * 0.125f);
    EXPECT_EQ(BezierCurve(p0, p1, p2, p3).Evaluate(1), p3);
}

TEST(BezierCurveTest, from_points_picks_the_kind_and_refuses_too_few) {
    std::vector<Vector3> pts{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 3, 0}, {9, 9, 9}};
    EXPECT_TRUE(BezierCurve::FromPoints(std::span(pts).first(4)).IsCubic());
    const auto fromFive = BezierCurve::FromPoints(pts);  // not four: the first three
    EXPECT_FALSE(fromFive.IsCubic());
    EXPECT_EQ(fromFive.Last(), (Vector3{2, 0, 0}));
    EXPECT_THROW(BezierCurve::FromPoints(std::span(pts).first(2)), std::invalid_argument);
}

TEST(BezierCurveTest, sampling_gives_both_ends_and_the_inner_points) {
    const BezierCurve c({0, 0, 0}, {2, 4, 0}, {4, 0, 0});
    // Four steps give five points at 0, 0.25, 0.5, 0.75 and 1, so s[3] belongs to 0.75.
    const auto s = c.Sample(4);
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0], c.First());
    EXPECT_EQ(s[2], c.Evaluate(0.5f));
    EXPECT_EQ(s[3], c.Evaluate(0.75f));
    EXPECT_EQ(s[4], c.Last());
    EXPECT_THROW(c.Sample(0), std::invalid_argument);
}
