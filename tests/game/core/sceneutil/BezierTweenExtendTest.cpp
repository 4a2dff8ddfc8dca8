/*
 * Checks Bezier curves at two levels: the point formulas and sampled point lists, which need no
 * engine, and tweens that move a transform along such a curve over time. The move tests run on
 * TweenFixture and compare the transform with points worked out by hand or by GetPoint. Linear
 * ease is set where progress should equal elapsed time.
 */
#include "TweenFixture.h"

#include "game/core/util/BezierTweenExtend.h"

#include <array>
#include <stdexcept>

namespace {

using pk::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

TEST(BezierPointTest, quadratic_and_cubic_points) {
    // Only d leaves the plane z = 0, so a z other than 0 shows that the fourth point took part.
    const Vector3 a{0, 0, 0}, b{0, 4, 0}, c{4, 4, 0}, d{4, 0, 2};
    struct Case {
        float t;
        Vector3 quadratic, cubic;
    };
    // At t = 0.5 the quadratic is (a + 2b + c) / 4 = (1, 3, 0), and the cubic is (a + 3b + 3c + d)
    // / 8 = (2, 3, 0.25).
    const Case cases[] = {
        {0, a, a},
        {0.5f, {1, 3, 0}, {2, 3, 0.25f}},
        {1, c, d},
    };
    for (const auto& k : cases) {
        ExpectNear(BezierTweenExtend::GetPoint(k.t, a, b, c), k.quadratic, "quadratic");
        ExpectNear(BezierTweenExtend::GetPoint(k.t, a, b, c, d), k.cubic, "cubic");
    }
}

TEST(BezierPointTest, creator_samples_segments_between_the_end_points) {
    const Vector3 p0{0, 0, 0}, p1{0, 4, 0}, p2{4, 4, 0};
    // Four segments need five points, at t = 0, 0.25, 0.5, 0.75 and 1.
    const auto points = BezierTweenExtend::Creator(p0, p1, p2, 4);
    ASSERT_EQ(points.size(), 5u);
    ExpectNear(points[0], p0);
    ExpectNear(points[1], BezierTweenExtend::GetPoint(0.25f, p0, p1, p2));
    ExpectNear(points[2], BezierTweenExtend::GetPoint(0.5f, p0, p1, p2));
    ExpectNear(points[3], BezierTweenExtend::GetPoint(0.75f, p0, p1, p2));
    ExpectNear(points[4], p2);
    EXPECT_EQ(BezierTweenExtend::CreatorBy(p0, p1, p2, Vector3{9, 9, 9}, 2).back(), (Vector3{9, 9, 9}));
    // Zero segments leave no step to divide the curve by, so the call is refused.
    EXPECT_THROW(BezierTweenExtend::Creator(p0, p1, p2, 0), std::invalid_argument);
}

class LocalBezierMoveTest : public TweenFixture {
protected:
    pk::SceneObject& parent = engine.CreateObject("Parent");
    pk::SceneObject& star = engine.CreateObject("Star", &parent);
    pk::Transform& t = star.GetTransform();
    const Vector3 a{0, 0, 0}, b{0, 8, 0}, c{8, 8, 0}, d{8, 0, 0};
};

TEST_F(LocalBezierMoveTest, cubic_move_runs_from_first_to_last_point) {
    // With the parent moved away from the origin, local and world positions differ, so a move in
    // the wrong space would fail.
    parent.GetTransform().SetLocalPosition({100, 100, 0});
    BezierTweenExtend::LocalBezierMove(t, 1.0f, a, b, c, d).SetEase(pk::Ease::Linear);
    Frame(0);
    ExpectNear(t.LocalPosition(), a, "start");
    Run(0.5, 0.25);
    // The weights 1, 3, 3, 1 over 8 give (4, 6, 0) here.
    ExpectNear(t.LocalPosition(), (a + 3 * b + 3 * c + d) * (1.0f / 8), "half");
    Run(0.5, 0.25);
    ExpectNear(t.LocalPosition(), d, "end");
}

TEST_F(LocalBezierMoveTest, point_list_picks_the_curve_and_default_ease_applies) {
    const std::array four{a, b, c, d};
    const std::array five{a, b, c, d, Vector3{50, 50, 0}};
    BezierTweenExtend::LocalBezierMove(t, 1.0f, four);
    Run(0.5, 0.5);
    // Ease-out quadratic: half the time is three quarters of the curve.
    ExpectNear(t.LocalPosition(), BezierTweenExtend::GetPoint(0.75f, a, b, c, d), "four points");
    Run(0.5, 0.5);

    // With five points the curve is the quadratic through the first three. The far point (50, 50,
    // 0) would pull the result off visibly if it were used.
    BezierTweenExtend::LocalBezierMove(t, 1.0f, five).SetEase(pk::Ease::Linear);
    Run(0.5, 0.5);
    ExpectNear(t.LocalPosition(), BezierTweenExtend::GetPoint(0.5f, a, b, c), "five points");

    const std::array two{a, b};
    EXPECT_THROW(BezierTweenExtend::LocalBezierMove(t, 1.0f, two), std::invalid_argument);
}

TEST_F(LocalBezierMoveTest, world_move_places_the_world_position) {
    parent.GetTransform().SetLocalPosition({100, 0, 0});
    BezierTweenExtend::BezierMove(t, 1.0f, a, b, c).SetEase(pk::Ease::Linear);
    Run(1.0, 0.5);
    ExpectNear(t.Position(), c);
    // The parent stands at x = 100, so world x 8 is local 8 - 100 = -92.
    ExpectNear(t.LocalPosition(), Vector3{-92, 8, 0});
}

TEST_F(LocalBezierMoveTest, move_is_unbound_but_ends_with_its_object) {
    int completed = 0;
    pk::Tween move = BezierTweenExtend::LocalBezierMove(t, 1.0f, a, b, c, d);
    move.OnComplete([&] { ++completed; });
    // Kill returns how many tweens it stopped. Neither the transform nor its object counts as the
    // target, so killing by target does not reach this move and the caller needs the returned
    // handle.
    EXPECT_EQ(tweens.Kill(t), 0);
    EXPECT_EQ(tweens.Kill(star), 0);
    Run(0.5, 0.25);
    EXPECT_TRUE(move.IsActive());

    pk::DestroyImmediate(star);
    Run(1.0, 0.25);
    EXPECT_FALSE(move.IsActive());
    // The move ended because its object went away, which must not look like a normal finish to
    // whoever waits for completion.
    EXPECT_EQ(completed, 0);
}

} // namespace
