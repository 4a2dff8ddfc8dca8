/*
 * Covers flights of copies along a Bezier curve, fades of a canvas group, and a cover that fades
 * out while a button is held. The flights put their copies under the static UIMgr::TopRoot, so
 * that must be set before one starts, and the tests follow progress by counting its children and
 * the arrival callbacks. Random draws return their lower bound and time moves in steps of 0.01 s,
 * which makes start times and control points computable by hand.
 */
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MImage.h"
#include "game/ui/effects/HideAndShow.h"
#include "game/ui/effects/TweenMgr.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/game/ui/effects/EffectsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class BezierFlyerTest : public EffectsFixture {
protected:
    BezierFlyerTest() {
        top = &engine.CreateObject("Top", &MakeCanvas().Owner());
        UIMgr::TopRoot = pk::Ref<pk::SceneObject>(*top);
    }
    // TopRoot is static and outlives the engine of this test, so it is cleared to keep the next
    // test from finding a destroyed object.
    ~BezierFlyerTest() override { UIMgr::TopRoot = nullptr; }

    // The factory handed to BezierFlyer. It creates the copy under the parent it is given, which
    // is how copies become children of top.
    static pk::SceneObject* Star(pk::SceneObject& parent) {
        return &parent.GetEngine().CreateObject("Star", &parent);
    }
    // One flag per copy, in child order. The indexes match the copies only until the first lands,
    // since a landed copy is removed.
    std::vector<bool> Active() const {
        std::vector<bool> active;
        for (std::size_t i = 0; i < top->ChildCount(); ++i) active.push_back(top->Child(i).ActiveSelf());
        return active;
    }

    pk::SceneObject* top = nullptr;
    int arrived = 0;
};

TEST_F(BezierFlyerTest, copies_start_hidden_set_off_at_the_eased_times_and_call_back_as_each_arrives) {
    BezierFlyerInfo info;
    info.p1 = {0, 0, 0};
    info.p2 = {50, 100, 0};
    info.p3 = {100, 0, 0};
    // With an ease that squares progress, a timeline of length T stands at t * t / T after t
    // seconds, so a start time s is reached at t = sqrt(s * T). Copy 1 gives sqrt(0.1 * 1.1) =
    // 0.332 s and copy 2 sqrt(0.2 * 1.2) = 0.490 s. The ends don't shift: they come at 1.0, 1.1
    // and 1.2 s.
    info.count = 3;
    info.interval = 0.1f;
    info.duration = 1;  // the lowest draw: every copy flies 1 s
    info.scale = 0.5f;
    TweenMgr::BezierFlyer(Star, info, [this] { ++arrived; });
    ASSERT_EQ(top->ChildCount(), 3u);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
    // The scale is applied on creation, before any frame, so a copy never appears at the wrong
    // size.
    EXPECT_EQ(top->Child(0).GetTransform().LocalScale(), (pk::Vector3{0.5f, 0.5f, 0.5f}));

    // The whole timeline eases in: copy i's start at i * 0.1 s on a timeline
    // of i * 0.1 + 1 s comes after sqrt(i * 0.1 * (i * 0.1 + 1)) s.
    Frame(0.01);
    // Copy 0 has no delay, so the first step already shows it.
    EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
    Run(0.29);  // 0.30 s: copy 1 is due at 0.332 s
    EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
    Run(0.05);
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, false}));
    Run(0.12);  // 0.47 s: copy 2 is due at 0.490 s
    EXPECT_FALSE(top->Child(2).ActiveSelf());
    Run(0.04);
    EXPECT_TRUE(top->Child(2).ActiveSelf());

    Run(0.52);  // 1.02 s: the first has landed
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(top->ChildCount(), 2u);
    Run(0.2);
    EXPECT_EQ(arrived, 3);
    EXPECT_EQ(top->ChildCount(), 0u);
}

TEST_F(BezierFlyerTest, the_control_point_takes_its_x_and_its_y_offset_from_the_draws) {
    BezierFlyerInfo info;
    info.p2 = {50, 100, 0};
    info.count = 1;
    // The draws give 40 and 30. The first replaces the control point's x of 50; the second is
    // added to its y, 100 + 30 = 130.
    info.offH = {40, 80};
    info.offV = {30, 60};
    // From and to the origin, the curve is a multiple of its control point.
    TweenMgr::BezierFlyer(Star, info);
    Run(0.8);
    const pk::Vector3 at = top->Child(0).GetTransform().LocalPosition();
    // x is 0 at both ends of the curve, so this makes sure the copy is in flight before the
    // division. At any point between them y / x is 130 / 40 = 3.25, whatever the easing.
    ASSERT_GT(at.x, 0.0f);
    EXPECT_NEAR(at.y / at.x, 130.0f / 40.0f, 1e-3);
}

TEST_F(BezierFlyerTest, no_copies_without_count_and_all_stop_together_by_id) {
    // The default count is 0, which creates no copies and calls nothing back.
    BezierFlyerInfo none;
    TweenMgr::BezierFlyer(Star, none, [this] { ++arrived; });
    EXPECT_EQ(top->ChildCount(), 0u);

    BezierFlyerInfo info;
    info.count = 4;
    TweenMgr::BezierFlyer(Star, info, [this] { ++arrived; }, "VictoryReward_StarMult");
    EXPECT_TRUE(tweens.IsTweening("VictoryReward_StarMult"));
    Run(0.5);
    // Each copy has a tween of its own under the shared id, so the kill reports 4. Killed tweens
    // do not count as arrivals, as the check after 3 s shows.
    EXPECT_EQ(tweens.Kill("VictoryReward_StarMult"), 4);
    Run(3);
    EXPECT_EQ(arrived, 0);
}

TEST_F(BezierFlyerTest, without_a_top_layer_it_logs_and_flies_nothing) {
    UIMgr::TopRoot = nullptr;
    // Collects log messages while it is in scope, so it must be created before the call that logs.
    pk::Log::Capture capture;
    BezierFlyerInfo info;
    info.count = 2;
    TweenMgr::BezierFlyer(Star, info, [this] { ++arrived; });
    EXPECT_TRUE(capture.Contains("no top layer root", pk::LogLevel::Error));
    Run(3);
    EXPECT_EQ(arrived, 0);
}

TEST_F(BezierFlyerTest, fade_adds_the_canvas_group_and_sets_the_start) {
    pk::SceneObject& panel = engine.CreateObject("Panel");
    auto& marker = panel.AddComponent<pk::CanvasGroup>();
    pk::SceneObject& bare = engine.CreateObject("Bare");
    auto& anyComponent = bare.AddComponent<MImage>();
    // With four arguments the second is the starting alpha. It is set at once, as the check before
    // any frame shows, and the group is added because the object has none.
    pk::CanvasGroup& added = TweenMgr::Fade(anyComponent, 0.25f, 1.0f, 0.2f);
    EXPECT_EQ(bare.GetComponent<pk::CanvasGroup>(), &added);
    EXPECT_FLOAT_EQ(added.Alpha(), 0.25f);
    // With three arguments the fade starts from the current alpha, here to 0 in 0.2 s, and the
    // group already present is reused.
    pk::CanvasGroup& same = TweenMgr::Fade(marker, 0.0f, 0.2f);
    EXPECT_EQ(&same, &marker);
    Run(0.25);
    EXPECT_FLOAT_EQ(added.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(marker.Alpha(), 0.0f);
}

// HideAndShow wired by a template, which sets fields before anything wakes.
class HideAndShowTest : public EffectsFixture {
protected:
    HideAndShowTest() {
        engine.Templates().Register("Test/HoldToPeek", [](pk::SceneObject& root) {
            pk::RectTransform::Of(root).SetSizeDelta({200, 100});
            root.AddComponent<MImage>();
            MButton& button = root.AddComponent<MButton>();
            pk::SceneObject& cover = root.GetEngine().CreateObject("Cover", &root);
            cover.AddComponent<HideAndShow>().button = pk::Ref<MButton>(button);
        });
        pk::SceneObject* copy = engine.Instantiate("Test/HoldToPeek", &MakeCanvas().Owner());
        // The template gives Cover no canvas group, so finding one here depends on HideAndShow
        // having added it.
        group = copy->Find("Cover")->GetComponent<pk::CanvasGroup>();
    }

    pk::CanvasGroup* group = nullptr;
};

TEST_F(HideAndShowTest, a_press_fades_out_and_a_quick_release_fades_back_from_where_it_got) {
    // A fatal check, because the rest of the test dereferences the pointer.
    ASSERT_NE(group, nullptr);
    Post(pk::PointerPhase::Down, At(0, 0));
    Run(0.05);
    // Stopped partway on purpose: the release has to take over from this value instead of jumping
    // to 0 or 1 first.
    const float reached = group->Alpha();
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 1.0f);
    Post(pk::PointerPhase::Up, At(0, 0));
    Frame(0.01);
    // From about where it got, only upwards.
    float last = group->Alpha();
    EXPECT_GT(last, reached - 0.1f);
    // Thirty steps make 0.3 s. Alpha may never drop on the way, which would happen if the fade-out
    // were still running against the fade-in.
    for (int i = 0; i < 30; ++i) {
        Frame(0.01);
        EXPECT_GE(group->Alpha(), last);
        last = group->Alpha();
    }
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

    // A second press, now held for 0.3 s, shows that the interrupted first fade left nothing
    // behind that stops a full one.
    Post(pk::PointerPhase::Down, At(0, 0));
    Run(0.3);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

} // namespace
