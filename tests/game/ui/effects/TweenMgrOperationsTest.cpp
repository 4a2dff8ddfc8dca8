/*
 * Checks TweenMgr's UI effects on a headless engine: sprites flown along a curve, fades joined
 * with moves, scale pops, scattered sprites and size changes. A test starts an effect, checks what
 * the call has set before a frame runs, then steps time by hundredths of a second and checks the
 * middle or the end. The flyer tests share a cell and a layer handed over through the static
 * UIMgr::TopRoot, where the flying copies appear. The later tests build plain panels of known size
 * and position and read the expected numbers off those.
 */
#include "game/core/util/MMath.h"
#include "game/ui/controls/MImage.h"
#include "game/ui/effects/TweenMgr.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/ui/effects/EffectsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace {

// Compares axis by axis with a tolerance, because tweened positions are sums of inexact float
// steps.
void ExpectNear(pk::Vector3 actual, pk::Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Counts how often its object's components were switched on.
class EnableProbe : public pk::Component {
public:
    // One counter serves all instances and outlives a test, so the fixture sets it back to zero
    // before each one.
    static inline int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

// The cell sits beside the Top layer, not in it, so the layer's child count is the number of
// copies in flight.
class FlyerCellTest : public EffectsFixture {
protected:
    FlyerCellTest() {
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);  // native sizes of the built-in sprites
        pk::Canvas& canvas = MakeCanvas();
        top = &engine.CreateObject("Top", &canvas.Owner());
        UIMgr::TopRoot = pk::Ref<pk::SceneObject>(*top);
        pk::Image& image = MakeImage("StarIcon", canvas.Owner(), {0, 0}, {40, 30});
        image.SetSprite("UI/Star");
        image.SetColor(pk::Color{1, 0.5f, 0, 1});
        cell = &image.Owner();
        EnableProbe::enables = 0;
    }
    // TopRoot is static and would still refer to this test's object in the next one. This body
    // runs before the base fixture takes the engine down.
    ~FlyerCellTest() override { UIMgr::TopRoot = nullptr; }

    // A flight from (0,0) to (100,0), bent upwards by the middle point. Scale is left at its
    // default, which the test of the cell's own scale depends on.
    static BezierFlyerInfo Info(int count) {
        BezierFlyerInfo info;
        info.p1 = {0, 0, 0};
        info.p2 = {50, 100, 0};
        info.p3 = {100, 0, 0};
        info.count = count;
        info.interval = 0.2f;
        info.duration = 1;
        return info;
    }

    pk::SceneObject* top = nullptr;
    pk::SceneObject* cell = nullptr;
    int arrived = 0;
};

TEST_F(FlyerCellTest, the_cell_takes_the_scale_and_its_copies_carry_it_and_its_look) {
    BezierFlyerInfo info = Info(2);
    info.scale = 0.5f;
    TweenMgr::BezierFlyer(*cell, info, [this] { ++arrived; });
    // The scale is written to the cell itself, not just to its copies.
    EXPECT_EQ(cell->GetTransform().LocalScale(), (pk::Vector3{0.5f, 0.5f, 0.5f}));
    ASSERT_EQ(top->ChildCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const pk::SceneObject& copy = top->Child(i);
        // No frame has run yet: copies exist from the call on, but stay switched off until their
        // turn.
        EXPECT_FALSE(copy.ActiveSelf());
        EXPECT_EQ(copy.GetTransform().LocalScale(), (pk::Vector3{0.5f, 0.5f, 0.5f}));
        const auto* image = copy.GetComponent<pk::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Sprite(), "UI/Star");
        EXPECT_EQ(image->GetColor(), (pk::Color{1, 0.5f, 0, 1}));
        EXPECT_FALSE(image->RaycastTarget());
        // RectTransform::Of takes a non-const object, hence the cast; the copy is just read here.
        EXPECT_EQ(pk::RectTransform::Of(const_cast<pk::SceneObject&>(copy)).SizeDelta(), (pk::Vector2{40, 30}));
    }
    // Two copies need 0.2 + 1 = 1.2 s, so 2 s lets both land.
    Run(2);
    EXPECT_EQ(arrived, 2);
    EXPECT_EQ(top->ChildCount(), 0u);
    EXPECT_TRUE(cell->ActiveSelf()) << "the cell itself stays";
}

TEST_F(FlyerCellTest, without_a_scale_the_copies_keep_the_cells_own) {
    // Uneven on purpose: a copy that took one number for all three axes would fail here.
    cell->GetTransform().SetLocalScale({2, 2, 1});
    TweenMgr::BezierFlyer(*cell, Info(1));
    EXPECT_EQ(cell->GetTransform().LocalScale(), (pk::Vector3{2, 2, 1}));
    ASSERT_EQ(top->ChildCount(), 1u);
    EXPECT_EQ(top->Child(0).GetTransform().LocalScale(), (pk::Vector3{2, 2, 1}));
}

TEST_F(FlyerCellTest, a_cell_without_an_image_flies_nothing) {
    pk::Log::Capture capture;
    // The bare cell is itself a child of the layer, so a count of 1 below means that no copy was
    // made.
    pk::SceneObject& bare = engine.CreateObject("Bare", top);
    TweenMgr::BezierFlyer(bare, Info(3), [this] { ++arrived; });
    EXPECT_TRUE(capture.Contains("has no image", pk::LogLevel::Error));
    EXPECT_EQ(top->ChildCount(), 1u);
    // Longer than three copies would need (2 * 0.2 + 1 = 1.4 s), so a late arrival call would show
    // up.
    Run(3);
    EXPECT_EQ(arrived, 0);
}

TEST_F(FlyerCellTest, template_copies_wake_disabled_and_switch_on_when_they_set_off) {
    engine.Templates().Register("Test/FlyingStar", [](pk::SceneObject& root) {
        pk::RectTransform::Of(root);
        root.AddComponent<EnableProbe>();
    });
    BezierFlyerInfo info = Info(2);
    info.scale = 0.25f;
    TweenMgr::BezierFlyer(TweenMgr::CellOfTemplate("Test/FlyingStar"), info, [this] { ++arrived; });
    ASSERT_EQ(top->ChildCount(), 2u) << "the layer holds the copies only";
    // Still zero after the template was built and copied: neither the cell nor a copy has been
    // enabled, so components don't start their work early.
    EXPECT_EQ(EnableProbe::enables, 0);
    EXPECT_EQ(top->Child(1).GetTransform().LocalScale(), (pk::Vector3{0.25f, 0.25f, 0.25f}));
    // Copy 0 has no delay, so the first frame switches it on while copy 1 keeps waiting.
    Frame(0.01);
    EXPECT_EQ(EnableProbe::enables, 1);
    EXPECT_TRUE(top->Child(0).ActiveSelf());
    EXPECT_FALSE(top->Child(1).ActiveSelf());
    // The time is now 0.61 s, past the second start. Easing in delays that start: time² / 1.2
    // reaches 0.2 at 0.49 s.
    Run(0.6);  // copy 1 sets off at sqrt(0.2 * 1.2) = 0.49 s of eased time
    EXPECT_EQ(EnableProbe::enables, 2);
    Run(2);
    EXPECT_EQ(arrived, 2);
}

TEST_F(FlyerCellTest, sprite_flyer_copies_a_hidden_cell_that_goes_away) {
    BezierFlyerInfo info = Info(3);
    info.scale = 0.5f;
    TweenMgr::BezierFlyer(std::string("Sprites/cell"), info, [this] { ++arrived; });
    Frame(0.01);  // the cell is destroyed with the frame
    // The count is three, not four, so the cell made for the sprite isn't left in the layer.
    ASSERT_EQ(top->ChildCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(top->Child(i).GetComponent<pk::Image>()->Sprite(), "Sprites/cell");
        EXPECT_EQ(pk::RectTransform::Of(top->Child(i)).SizeDelta(), (pk::Vector2{128, 128})) << "native size";
        EXPECT_EQ(top->Child(i).GetTransform().LocalScale(), (pk::Vector3{0.5f, 0.5f, 0.5f}));
    }
    Run(3);
    EXPECT_EQ(arrived, 3);
    EXPECT_EQ(top->ChildCount(), 0u);
}

// --- the shortcuts without a caller yet ---

class TweenMgrOperationsTest : public EffectsFixture {
protected:
    TweenMgrOperationsTest() { pk::Resources::SetRoot(PLONKIT_ASSETS_DIR); }
    // Each call makes a new canvas and panel, 100x50 at (10, 0). The expected ends in the tests
    // below are worked out from these numbers.
    pk::SceneObject& Panel() {
        pk::SceneObject& o = engine.CreateObject("Panel", &MakeCanvas().Owner());
        pk::RectTransform::Of(o).SetSizeDelta({100, 50});
        o.GetTransform().SetLocalPosition({10, 0, 0});
        return o;
    }
    // Needs a CanvasGroup on the object. Panel() adds none, so call this after an effect has been
    // started on it.
    static float Alpha(const pk::SceneObject& o) { return o.GetComponent<pk::CanvasGroup>()->Alpha(); }
};

// One shortcut with its expected alpha and position, both right after the call (alphaStart, first)
// and once it has finished (alphaEnd, last).
struct FadeMoveCase {
    const char* name;
    std::function<pk::Sequence(pk::SceneObject&)> run;
    float alphaStart, alphaEnd;
    pk::Vector3 first, last;
};

// GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes of
// the struct.
void PrintTo(const FadeMoveCase& c, std::ostream* out) { *out << c.name; }

class FadeMoveTest : public TweenMgrOperationsTest, public ::testing::WithParamInterface<FadeMoveCase> {};

// The panel stands at (10, 0); the vector is (30, 20).
constexpr pk::Vector3 kV{30, 20, 0};
// A "to" move ends at the vector; a "by" move adds it: (10 + 30, 0 + 20) = (40, 20). With the
// trailing true the ends swap, so the panel jumps to the far point first and comes back to (10,
// 0).
INSTANTIATE_TEST_SUITE_P(
    Shortcuts, FadeMoveTest,
    ::testing::Values(
        FadeMoveCase{"fade_in_move_to", [](auto& o) { return TweenMgr::FadeInMoveTo(o, kV); }, 0, 1, {10, 0, 0}, kV},
        FadeMoveCase{"fade_in_move_by", [](auto& o) { return TweenMgr::FadeInMoveBy(o, kV); }, 0, 1, {10, 0, 0},
                     {40, 20, 0}},
        FadeMoveCase{"fade_out_move_to", [](auto& o) { return TweenMgr::FadeOutMoveTo(o, kV); }, 1, 0, {10, 0, 0},
                     kV},
        FadeMoveCase{"fade_out_move_by", [](auto& o) { return TweenMgr::FadeOutMoveBy(o, kV); }, 1, 0, {10, 0, 0},
                     {40, 20, 0}},
        FadeMoveCase{"fade_in_from_a_point", [](auto& o) { return TweenMgr::FadeInMoveTo(o, kV, 0.2f, true); }, 0,
                     1, kV, {10, 0, 0}},
        FadeMoveCase{"fade_out_from_an_offset", [](auto& o) { return TweenMgr::FadeOutMoveBy(o, kV, 0.2f, true); },
                     1, 0, {40, 20, 0}, {10, 0, 0}},
        FadeMoveCase{"half_fade_by",
                     [](auto& o) {
                         // The first flag makes the vector an offset and the second keeps the
                         // direction forward, hence the end at (40, 20).
                         return TweenMgr::FadeMove(o, {0.25f, 0.75f, kV, true, false, 0.4f});
                     },
                     0.25f, 0.75f, {10, 0, 0}, {40, 20, 0}}),
    [](const ::testing::TestParamInfo<FadeMoveCase>& info) { return std::string(info.param.name); });

TEST_P(FadeMoveTest, fades_and_moves_together_from_the_start_to_the_end) {
    const FadeMoveCase& c = GetParam();
    pk::SceneObject& o = Panel();
    pk::Sequence s = c.run(o);
    ASSERT_TRUE(s.IsActive());
    const float duration = s.Duration();
    EXPECT_FLOAT_EQ(Alpha(o), c.alphaStart);
    ExpectNear(o.GetTransform().LocalPosition(), c.first);
    // Halfway, alpha must have left its start and not reached its end, which rules out a jump at
    // either side.
    Run(duration / 2);
    EXPECT_GT(std::abs(Alpha(o) - c.alphaStart), 0.05f);
    EXPECT_GT(std::abs(Alpha(o) - c.alphaEnd), 0.05f);
    // One frame more than the rest of the time, since summed float steps may fall just short of
    // the end.
    Run(duration / 2 + 0.01);
    EXPECT_FLOAT_EQ(Alpha(o), c.alphaEnd);
    ExpectNear(o.GetTransform().LocalPosition(), c.last);
}

TEST_F(TweenMgrOperationsTest, fade_move_takes_the_default_time_and_goes_into_a_given_sequence) {
    pk::SceneObject& o = Panel();
    EXPECT_FLOAT_EQ(TweenMgr::FadeInMoveBy(o, kV).Duration(), 0.2f);
    // Stops the first panel's tweens, so that just the given sequence runs from here.
    tweens.KillAll();

    pk::SceneObject& other = Panel();
    pk::Sequence given = tweens.NewSequence();
    given.AppendInterval(0.5f);
    // The shortcut returns the handle it was given and appends to it: 0.5 s of waiting + 0.2 s of
    // fading = 0.7 s.
    EXPECT_EQ(TweenMgr::FadeOutMoveTo(other, kV, 0.2f, false, given), given);
    EXPECT_FLOAT_EQ(given.Duration(), 0.7f);
    // Still inside the waiting time, so the panel must be fully visible.
    Run(0.45);
    EXPECT_FLOAT_EQ(Alpha(other), 1);
    Run(0.3);
    EXPECT_FLOAT_EQ(Alpha(other), 0);
    ExpectNear(other.GetTransform().LocalPosition(), kV);
}

TEST_F(TweenMgrOperationsTest, scale_pops_overshoot_and_settle) {
    pk::SceneObject& o = Panel();
    const auto scale = [&] { return o.GetTransform().LocalScale(); };
    TweenMgr::ScaleMinToMax(o, 0, 1);
    ExpectNear(scale(), {0, 0, 1});
    // The peak comes at 0.2 s, a tenth above the target, and the next 0.2 s bring it back to 1. Z
    // stays at 1 throughout.
    Run(0.2);
    ExpectNear(scale(), {1.1f, 1.1f, 1});
    Run(0.21);
    ExpectNear(scale(), {1, 1, 1});

    // Shrinking swells first: 1 to 1.05 in 0.1 s, then down to 0.2 in the next 0.1 s.
    TweenMgr::ScaleMaxToMin(o, 0.2f, 1, 0.1f);
    ExpectNear(scale(), {1, 1, 1});
    Run(0.1);
    ExpectNear(scale(), {1.05f, 1.05f, 1});
    Run(0.11);
    ExpectNear(scale(), {0.2f, 0.2f, 1});
    EXPECT_FALSE(tweens.IsTweening(o.GetTransform()));
}

TEST_F(TweenMgrOperationsTest, disperse_and_fly_scatters_staggered_copies_then_lands_them) {
    // Fixes MMath's draws so that runs repeat. The checks below use the limits of the spread, not
    // exact points.
    MMath::Seed(7);
    pk::SceneObject& layer = Panel();
    int landed = 0;
    TweenMgr::DisperseArgs args;
    args.sprite = "Sprites/cell";
    args.count = 3;
    args.start = {0, 0, 0};
    args.end = {100, 200, 0};
    args.spread = {20, 10};
    args.endScale = 0.5f;
    EXPECT_EQ(TweenMgr::DisperseAndFly(layer, args, [&] { ++landed; }), 3);
    ASSERT_EQ(layer.ChildCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // All copies begin invisible at the start point, before any frame.
        EXPECT_FLOAT_EQ(Alpha(layer.Child(i)), 0);
        ExpectNear(layer.Child(i).GetTransform().LocalPosition(), args.start);
    }
    Run(0.16);  // the first is out and shown, the second halfway in, the third not yet
    EXPECT_FLOAT_EQ(Alpha(layer.Child(0)), 1);
    EXPECT_GT(Alpha(layer.Child(1)), 0);
    EXPECT_LT(Alpha(layer.Child(1)), 1);
    EXPECT_FLOAT_EQ(Alpha(layer.Child(2)), 0);
    const pk::Vector3 out = layer.Child(0).GetTransform().LocalPosition();
    // The start is (0, 0), so the scatter may be at most the spread, 20 by 10, to either side.
    EXPECT_LE(std::abs(out.x), 20.0f);
    EXPECT_LE(std::abs(out.y), 10.0f);

    Run(0.78);  // 0.94 s: the first is about to land
    EXPECT_EQ(landed, 0);
    EXPECT_LT(layer.Child(0).GetTransform().LocalScale().x, 0.6f);
    // At 0.96 s the first copy has landed alone; the callback runs once per copy, not once for the
    // group.
    Run(0.02);
    EXPECT_EQ(landed, 1);
    Run(0.2);
    EXPECT_EQ(landed, 3);
    // Gives landed copies one more frame to be destroyed before the layer is counted.
    Frame(0.01);
    EXPECT_EQ(layer.ChildCount(), 0u);
}

TEST_F(TweenMgrOperationsTest, move_off_places_at_the_origin_then_moves_to_or_by_the_offset) {
    pk::SceneObject& o = Panel();
    // The panel's own place (10, 0) is dropped: it jumps to the first point before moving.
    TweenMgr::MoveToOff(o, {5, 5, 0}, {10, 0, 0});
    ExpectNear(o.GetTransform().LocalPosition(), {5, 5, 0});
    Run(0.21);
    ExpectNear(o.GetTransform().LocalPosition(), {10, 0, 0});
    // Here the second vector is added to the first: (5 + 10, 5 + 0) = (15, 5).
    TweenMgr::MoveByOff(o, {5, 5, 0}, {10, 0, 0}, 0.5f);
    ExpectNear(o.GetTransform().LocalPosition(), {5, 5, 0});
    Run(0.51);
    ExpectNear(o.GetTransform().LocalPosition(), {15, 5, 0});
}

TEST_F(TweenMgrOperationsTest, rectangle_sizes_change_on_the_axes_asked_for) {
    const struct {
        const char* name;
        std::function<pk::Tween(pk::RectTransform&)> run;
        pk::Vector2 end;
    } cases[] = {
        {"width", [](pk::RectTransform& r) { return TweenMgr::DOWidth(r, 200); }, {200, 50}},
        {"height", [](pk::RectTransform& r) { return TweenMgr::DOHeight(r, 80); }, {100, 80}},
        {"size", [](pk::RectTransform& r) { return TweenMgr::DOSize(r, {30, 40}); }, {30, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pk::RectTransform& rect = pk::RectTransform::Of(Panel());
        c.run(rect);
        EXPECT_TRUE(tweens.IsTweening(rect));
        Run(0.1);
        const pk::Vector2 mid = rect.SizeDelta();
        // An end equal to the panel's starting size means the axis must not move at all. Otherwise
        // the middle value must differ from both start and end: for "width", x is neither 100 nor
        // 200 while y stays 50.
        EXPECT_TRUE(c.end.x == 100 ? mid.x == 100 : mid.x != 100 && mid.x != c.end.x);
        EXPECT_TRUE(c.end.y == 50 ? mid.y == 50 : mid.y != 50 && mid.y != c.end.y);
        Run(0.11);
        EXPECT_EQ(rect.SizeDelta(), c.end);
    }
}

// Both calls return the same object, so the second overwrites what the first reference shows. Copy
// the value to keep it past another call.
TEST_F(TweenMgrOperationsTest, the_scratch_vector_is_shared) {
    pk::Vector3& first = TweenMgr::SetVec3(1, 2, 3);
    pk::Vector3& second = TweenMgr::SetVec3(4, 5, 6);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first, (pk::Vector3{4, 5, 6}));
}

} // namespace
