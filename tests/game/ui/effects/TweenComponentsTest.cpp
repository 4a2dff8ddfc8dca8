/*
 * Runs the small tween components on bare objects and compares alpha, rotation, scale or position
 * with values worked out from their timing. Each test adds a component, steps the fixture's clock
 * and reads the object; several then disable the component to see that its tween ends with it.
 * Fields read on waking are set in a derived constructor or while the object is inactive, whereas
 * the canvas group fade reads its fields in Start, so there they can be set after adding.
 */
#include "game/ui/effects/TweenFadeByCanvasGroup.h"
#include "game/ui/effects/TweenFadeByGraphic.h"
#include "game/ui/effects/TweenJump.h"
#include "game/ui/effects/TweenRotate.h"
#include "game/ui/effects/TweenScale.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/game/ui/effects/EffectsFixture.h"

#include <gtest/gtest.h>

namespace {

using TweenComponentsTest = EffectsFixture;

TEST_F(TweenComponentsTest, fade_by_canvas_group_adds_a_group_and_fades_from_start_to_end_when_it_starts) {
    pk::SceneObject& o = engine.CreateObject("Panel");
    auto& fade = o.AddComponent<TweenFadeByCanvasGroup>();
    fade.fAlphaStart = 0.2f;
    fade.fAlphaEnd = 0.8f;
    Frame(0.0);  // Start runs; the fade has not advanced yet
    auto* group = o.GetComponent<pk::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.2f);
    // Partway through the fade, so alpha must lie strictly between the two ends; the next 0.2 s
    // carry it to the end.
    Run(0.15);
    EXPECT_GT(group->Alpha(), 0.2f);
    EXPECT_LT(group->Alpha(), 0.8f);
    Run(0.2);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.8f);
}

TEST_F(TweenComponentsTest, fade_by_graphic_fades_the_graphic_and_disabling_stops_it_where_it_is) {
    pk::Canvas& canvas = MakeCanvas();
    pk::Image& image = MakeImage("Icon", canvas.Owner(), {0, 0}, {10, 10});
    auto& fade = image.Owner().AddComponent<TweenFadeByGraphic>();
    Frame(0.0);
    // The default start is fully transparent, and it is applied before any time has passed.
    EXPECT_FLOAT_EQ(image.Alpha(), 0.0f);
    Run(0.1);
    fade.SetEnabled(false);
    const float stopped = image.Alpha();
    EXPECT_GT(stopped, 0.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(image.Alpha(), stopped);

    // Without a graphic it does nothing.
    pk::SceneObject& bare = engine.CreateObject("Bare");
    bare.AddComponent<TweenFadeByGraphic>();
    // The component must cope with an object that has nothing to fade, without throwing when it
    // starts or on later frames.
    EXPECT_NO_THROW(Run(0.1));
}

TEST_F(TweenComponentsTest, rotate_turns_a_full_turn_every_three_seconds_at_constant_speed) {
    pk::SceneObject& o = engine.CreateObject("Spinner");
    auto& rotate = o.AddComponent<TweenRotate>();
    // 360 degrees in 3 s is 120 per second, and turning is negative: 0.75 s gives -90. After 2.75
    // s it stands at -330; 0.5 s later the total is 3.25 s, which is 0.25 s into the second turn,
    // or -30.
    const struct {
        double after;
        float angle;
    } steps[] = {{0.75, -90}, {0.75, -180}, {0.75, -270}, {0.5, -330}, {0.5, -30}};  // a new turn from 0
    for (const auto& s : steps) {
        Run(s.after);
        EXPECT_NEAR(o.GetTransform().LocalRotation(), s.angle, 0.01f);
    }
    EXPECT_TRUE(tweens.IsTweening(TweenRotate::LoopId));
    rotate.SetEnabled(false);
    // Disabling removes the tween itself, so nothing is left under the id to move the object
    // later.
    EXPECT_FALSE(tweens.IsTweening(TweenRotate::LoopId));
    const float stopped = o.GetTransform().LocalRotation();
    Run(0.5);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalRotation(), stopped);
}

TEST_F(TweenComponentsTest, rotate_turns_by_its_angle_from_wherever_the_object_stands) {
    pk::SceneObject& o = engine.CreateObject("Spinner");
    // Set before the component is added, because the turn is measured from the angle found when it
    // starts.
    o.GetTransform().SetLocalRotation(45);
    auto& rotate = o.AddComponent<TweenRotate>();
    Run(0.75);
    EXPECT_NEAR(o.GetTransform().LocalRotation(), 45 - 90, 0.01f);
    Run(2.25);
    EXPECT_NEAR(o.GetTransform().LocalRotation(), 45 - 360, 0.01f);

    // Stopped mid-turn and enabled again: a whole turn from there, at the same speed.
    Run(1.0);
    rotate.SetEnabled(false);
    const float stopped = o.GetTransform().LocalRotation();
    // One second into the second turn is 120 degrees past its start, and that start is 45 again.
    EXPECT_NEAR(stopped, 45 - 120, 0.01f);
    rotate.SetEnabled(true);
    // Elapsed times are 0.75, 2.25, 3 and 3.75 s, so the last step is 0.75 s into the next loop
    // and is back at -90. From stopped = -75 the expected angles are -165, -345, -435 and -165.
    const struct {
        double after;
        float turned;
    } steps[] = {{0.75, -90}, {1.5, -270}, {0.75, -360}, {0.75, -90}};  // the next loop from the same angle
    for (const auto& s : steps) {
        Run(s.after);
        EXPECT_NEAR(o.GetTransform().LocalRotation(), stopped + s.turned, 0.01f) << s.after;
    }
}

TEST_F(TweenComponentsTest, scale_pops_from_start_over_the_end_and_settles_on_it) {
    pk::SceneObject& o = engine.CreateObject("Badge");
    auto& scale = o.AddComponent<TweenScale>();
    // The start scale is applied as soon as the component is added; otherwise the badge would
    // flash at full size before it pops.
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().x, 0.0f);
    Run(0.3);
    EXPECT_NEAR(o.GetTransform().LocalScale().x, 1.1f, 1e-4);
    // Only the flat axes are animated; z keeps its 1.
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().z, 1.0f);
    Run(0.1);  // the pause
    EXPECT_NEAR(o.GetTransform().LocalScale().x, 1.1f, 1e-4);
    // The whole pop takes 0.7 s: 0.3 up, 0.1 pause and 0.3 down. This brings the total to 0.71 s,
    // just past the end, so the id must be free.
    Run(0.31);
    EXPECT_NEAR(o.GetTransform().LocalScale().x, 1.0f, 1e-4);
    EXPECT_FALSE(tweens.IsTweening(TweenScale::StartId));

    // Enabled again, it starts over; disabled, it stops.
    scale.SetEnabled(false);
    scale.SetEnabled(true);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().x, 0.0f);
    Run(0.1);
    scale.SetEnabled(false);
    const float stopped = o.GetTransform().LocalScale().x;
    Run(0.5);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalScale().x, stopped);
}

TEST_F(TweenComponentsTest, looping_scale_waits_and_pops_again) {
    pk::SceneObject& o = engine.CreateObject("Badge");
    struct Looping : TweenScale {
        // The loop flag has to be set before waking, since the sequence is built then.
        Looping() { bLoop = true; }
    };
    o.AddComponent<Looping>();
    Run(0.7 + 0.3);  // one pop and the wait
    EXPECT_TRUE(tweens.IsTweening(TweenScale::StartId));
    Run(0.15);
    // 0.15 s into the second pop the scale is still below 1. A badge that had merely settled would
    // stay at 1 and fail this.
    EXPECT_LT(o.GetTransform().LocalScale().x, 1.0f);  // growing again from the start
}

TEST_F(TweenComponentsTest, jump_hops_in_place_and_starts_over_whenever_it_is_enabled) {
    pk::SceneObject& o = engine.CreateObject("Coin");
    o.GetTransform().SetLocalPosition({5, 10, 0});
    auto& jump = o.AddComponent<TweenJump>();
    Run(0.08);
    // Kept as a reference: later hops are measured at the same 0.08 s and must reach the same
    // height.
    const float firstHeight = o.GetTransform().LocalPosition().y;
    EXPECT_GT(firstHeight, 10.0f);
    Run(0.2);

    jump.SetEnabled(false);
    // Unlike the other tweens here, disabling does not freeze the object in mid-air but puts it
    // back where it stood. Otherwise each restart would hop from a higher base.
    EXPECT_EQ(o.GetTransform().LocalPosition(), (pk::Vector3{5, 10, 0}));
    Run(0.3);
    EXPECT_EQ(o.GetTransform().LocalPosition(), (pk::Vector3{5, 10, 0}));

    jump.SetEnabled(true);
    Run(0.08);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalPosition().y, firstHeight);
    // After the jumps and the 2 s rest it hops again.
    Run(0.42 + 2.0);
    // The jumps take 0.08 + 0.42 = 0.5 s, so with the rest one round lasts 2.5 s and the coin is
    // on its base line again.
    EXPECT_NEAR(o.GetTransform().LocalPosition().y, 10.0f, 1e-3);
    Run(0.08);
    EXPECT_NEAR(o.GetTransform().LocalPosition().y, firstHeight, 1e-2);
}

TEST_F(TweenComponentsTest, jump_without_enable_play_waits_for_play) {
    pk::SceneObject& o = engine.CreateObject("Coin");
    // Adding the component to an inactive object delays its waking, which leaves room to clear
    // bEnablePlay before it could start by itself.
    o.SetActive(false);
    auto& jump = o.AddComponent<TweenJump>();
    jump.bEnablePlay = false;
    o.SetActive(true);
    Run(0.1);
    EXPECT_FLOAT_EQ(o.GetTransform().LocalPosition().y, 0.0f);
    jump.Play();
    Run(0.1);
    EXPECT_GT(o.GetTransform().LocalPosition().y, 0.0f);
}

} // namespace
