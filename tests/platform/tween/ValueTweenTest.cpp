/*
 * Checks the values that tweens write: plain numbers, positions, rotation, scale, alpha, curves
 * and jumps. A test starts tweens on the fixture's manager or on its one moving object, advances
 * the clock by exact steps, and reads the result at chosen points as well as at the end. Linear
 * ease is set where a midpoint is checked, so that half the time means half the way. Tests with a
 * parent object tell world values from local ones.
 */
#include "TweenFixture.h"

#include "platform/engine/Log.h"

#include <cmath>

using pk::Ease;
using pk::Vector3;

class ValueTweenTest : public TweenFixture {};

TEST_F(ValueTweenTest, reads_the_start_when_its_delay_ends_and_lands_on_the_end) {
    float value = 1;
    tweens.To([&] { return value; }, [&](float v) { value = v; }, 5.0f, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Frame(0.25);
    value = 3;  // changed during the delay: this is where it starts
    Frame(0.25);
    EXPECT_FLOAT_EQ(value, 3);
    Frame(0.5);
    // Half of the way from 3 to 5. Had the start been read at creation, the value would be 3 here,
    // halfway from 1.
    EXPECT_FLOAT_EQ(value, 4);
    Frame(0.5);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(tweens.TweenCount(), 0u);
}

TEST_F(ValueTweenTest, first_update_advances_by_that_frames_time) {
    auto t = tweens.Count(0.0f, 1.0f, 1, nullptr);
    Frame(0.25);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
}

TEST_F(ValueTweenTest, int_counter_writes_each_value_in_order_and_ends_exactly) {
    std::vector<int> seen;
    tweens.Count(0, 3, 0.3f, [&](int v) {
              // Keeps changes alone, so repeated writes of a number are folded, while a skipped or
              // revisited number would still break the expected list.
              if (seen.empty() || seen.back() != v) seen.push_back(v);
          }).SetEase(Ease::Linear);
    // The 0.3 s do not fall on a frame of 1/64 s, so the last step overshoots and must be clamped
    // to 3.
    Run(0.5);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ValueTweenTest, zero_duration_completes_on_the_next_update) {
    float value = 0;
    int completes = 0;
    tweens.Count(0.0f, 7.0f, 0, [&](float v) { value = v; }).OnComplete([&] { ++completes; });
    auto delayed = tweens.Count(0, 0, 0, nullptr).SetDelay(0.25f).OnComplete(Note("delayed call"));
    // Half of the 0.25 s delay: the tween without a delay is done, the delayed one must stay
    // silent until the next frame.
    Frame(0.125);
    EXPECT_EQ(value, 7);  // exactly: no 0/0 on the way
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(log.empty());
    Frame(0.125);
    EXPECT_EQ(log, (std::vector<std::string>{"delayed call"}));
    EXPECT_FALSE(delayed.IsActive());
}

TEST_F(ValueTweenTest, unscaled_tweens_run_while_the_time_scale_is_zero) {
    float scaled = 0, unscaled = 0;
    tweens.Count(0.0f, 1.0f, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    tweens.Count(0.0f, 1.0f, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetTime(pk::TweenTime::Unscaled);
    Frame(0.125);
    clock.SetTimeScale(0);
    // The scaled tween gets no time from this frame and stays at 0.125; the unscaled one gets the
    // full 0.5 s.
    Frame(0.5);
    EXPECT_FLOAT_EQ(scaled, 0.125f);
    EXPECT_FLOAT_EQ(unscaled, 0.625f);
}

TEST_F(ValueTweenTest, local_and_world_moves) {
    auto& parent = engine.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    // From here on a world position is 10 + 2 x local on the x axis and 2 x local on the others,
    // so world {14, 4, 0} is local {2, 2, 0}.
    object.SetParent(&parent, false);
    tf.SetLocalPosition({0, 0, 0});

    tweens.Move(tf, {14, 4, 0}, 1).SetEase(Ease::Linear);
    Frame(0.5);
    ExpectNear(tf.Position(), {12, 2, 0});
    Frame(0.5);
    ExpectNear(tf.Position(), {14, 4, 0});
    ExpectNear(tf.LocalPosition(), {2, 2, 0});

    tweens.LocalMove(tf, {0, 0, 3}, 0.5f);
    Frame(0.5);
    ExpectNear(tf.LocalPosition(), {0, 0, 3});
}

TEST_F(ValueTweenTest, single_axis_moves_leave_the_other_axes_to_other_tweens) {
    tweens.LocalMoveX(tf, 4, 1).SetEase(Ease::Linear);
    tweens.LocalMoveY(tf, -2, 0.5f).SetEase(Ease::Linear);
    // Written after the tweens were made: the 9 must survive, which it would not if an axis tween
    // wrote the whole position.
    tf.SetLocalPosition({0, 0, 9});
    Frame(0.25);
    ExpectNear(tf.LocalPosition(), {1, -1, 9});
    Frame(0.75);
    ExpectNear(tf.LocalPosition(), {4, -2, 9});
}

TEST_F(ValueTweenTest, relative_moves_add_up_with_each_other_and_with_direct_writes) {
    tweens.LocalMoveBy(tf, {1, 0, 0}, 1).SetEase(Ease::InQuad);
    tweens.LocalMoveBy(tf, {0, 2, 0}, 0.5f).SetEase(Ease::OutQuad);
    Frame(0.5);
    // A direct write in the middle of a move. Relative tweens add their share to whatever stands
    // there, so x ends at 1 + 10 = 11.
    tf.SetLocalPosition(tf.LocalPosition() + Vector3{10, 0, 0});
    Frame(0.5);
    ExpectNear(tf.LocalPosition(), {11, 2, 0});
}

TEST_F(ValueTweenTest, relative_world_move_under_a_scaled_parent) {
    auto& parent = engine.CreateObject("Parent");
    parent.GetTransform().SetLocalScale({2, 2, 2});
    object.SetParent(&parent, false);
    // One world unit is half a local unit under a parent scaled by 2.
    tweens.MoveBy(tf, {1, 0, 0}, 0.25f);
    Frame(0.25);
    ExpectNear(tf.Position(), {1, 0, 0});
    ExpectNear(tf.LocalPosition(), {0.5f, 0, 0});
}

TEST_F(ValueTweenTest, rotation_runs_past_360_and_stays_unwrapped) {
    tweens.LocalRotate(tf, 720, 1).SetEase(Ease::Linear);
    Frame(0.5);
    EXPECT_FLOAT_EQ(tf.LocalRotation(), 360);
    Frame(0.5);
    EXPECT_FLOAT_EQ(tf.LocalRotation(), 720);
}

TEST_F(ValueTweenTest, endless_relative_spin_turns_at_constant_speed) {
    tweens.LocalRotateBy(tf, -360, 2).SetEase(Ease::Linear).SetLoops(-1);
    Frame(1);
    EXPECT_FLOAT_EQ(tf.LocalRotation(), -180);
    // After 3 s in all the second loop is half done. Each loop starts again from the original
    // angle, so the result is -180 and not -540; both face the same way.
    Frame(2);  // one full turn later, and across a loop's end
    EXPECT_FLOAT_EQ(tf.LocalRotation(), -180);
}

TEST_F(ValueTweenTest, world_rotation_under_a_turned_parent) {
    auto& parent = engine.CreateObject("Parent");
    parent.GetTransform().SetLocalRotation(90);
    object.SetParent(&parent, false);
    // The parent contributes 90 degrees, so the local angle has to end at 450 - 90 = 360, again
    // without wrapping to 0.
    tweens.Rotate(tf, 450, 0.25f);
    Frame(0.25);
    EXPECT_FLOAT_EQ(tf.Rotation(), 450);
    EXPECT_FLOAT_EQ(tf.LocalRotation(), 360);
}

TEST_F(ValueTweenTest, scales) {
    tweens.Scale(tf, 3.0f, 0.25f);
    Frame(0.25);
    ExpectNear(tf.LocalScale(), {3, 3, 3});
    tweens.ScaleY(tf, 0, 0.25f);
    Frame(0.25);
    ExpectNear(tf.LocalScale(), {3, 0, 3});
    // Two overlapping presses add up rather than jump.
    tweens.ScaleBy(tf, {0.1f, 0.1f, 0.1f}, 0.25f);
    Frame(0.125);
    // Starts halfway through the first press. After the next 0.25 s both are done, and each has
    // added its full 0.1: 3 becomes 3.2, and y goes from 0 to 0.2.
    tweens.ScaleBy(tf, {0.1f, 0.1f, 0.1f}, 0.25f);
    Frame(0.25);
    ExpectNear(tf.LocalScale(), {3.2f, 0.2f, 3.2f});
}

TEST_F(ValueTweenTest, fades_drive_anything_with_alpha) {
    auto& graphic = object.AddComponent<FakeGraphic>();
    tweens.Fade(graphic, 0.2f, 0.5f);
    Frame(0.5);
    EXPECT_FLOAT_EQ(graphic.alpha, 0.2f);
    EXPECT_EQ(tweens.Kill(graphic), 0);  // done and gone

    // Has alpha but is not a component, and Fade refuses such a target by throwing.
    struct Loose : pk::HasAlpha {
        float Alpha() const override { return 1; }
        void SetAlpha(float) override {}
    } loose;
    EXPECT_THROW(tweens.Fade(loose, 0, 1), std::invalid_argument);
}

TEST_F(ValueTweenTest, cubic_path_passes_its_midpoint_and_ends_on_the_last_point) {
    const Vector3 a{0, 0, 0}, b{1, 2, 0}, c{3, 2, 0}, d{4, 0, 0};
    tweens.LocalPath(tf, pk::BezierCurve(a, b, c, d), 1).SetEase(Ease::Linear);
    Frame(0.5);
    // A cubic Bezier curve at t = 0.5 weighs its points 1, 3, 3, 1 over 8, which gives {2, 1.5, 0}
    // for these four.
    ExpectNear(tf.LocalPosition(), (a + 3 * b + 3 * c + d) * (1.0f / 8));
    Frame(0.5);
    ExpectNear(tf.LocalPosition(), d);
}

TEST_F(ValueTweenTest, world_path_follows_the_curve_in_world_space) {
    auto& parent = engine.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({5, 5, 0});
    object.SetParent(&parent, false);
    tweens.Path(tf, pk::BezierCurve({0, 0, 0}, {2, 2, 0}, {4, 0, 0}), 1).SetEase(Ease::Linear);
    // Three points make a quadratic curve, whose middle is (a + 2b + c) / 4 = {2, 1, 0}. The
    // parent's offset of {5, 5, 0} must not show up in it.
    Frame(0.5);
    ExpectNear(tf.Position(), {2, 1, 0});
}

TEST_F(ValueTweenTest, jump_arcs_and_lands) {
    // Two arcs of height 1 in 1 s: each takes 0.5 s and covers one unit of x, with its top at 0.25
    // s.
    tweens.LocalJump(tf, {2, 0, 0}, 1, 2, 1).SetEase(Ease::Linear);
    Frame(0.25);
    ExpectNear(tf.LocalPosition(), {0.5f, 1, 0});  // top of the first arc
    Frame(0.25);
    ExpectNear(tf.LocalPosition(), {1, 0, 0});
    Frame(0.5);
    ExpectNear(tf.LocalPosition(), {2, 0, 0});
}
