/*
 * Checks the SceneExtend helpers that move, size, colour and convert UI elements against a canvas
 * of known size. The fixture builds a fresh engine, canvas and element for each test, so the
 * starting position (10, 20) and size 200 by 100 can be relied on. Helpers are called through a
 * component, a scene object or a transform, and the effect is read back from the element. Tests
 * that convert points add their own camera, because the fixture has none.
 */
#include "game/core/util/SceneExtendUI.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using pk::Vector2;
using pk::Vector3;

// A root canvas laid out for a 720x1280 screen at scale 1, with one element
// anchored at the canvas centre.
class SceneExtendUITest : public ::testing::Test {
protected:
    // The element's anchors meet at the canvas centre (360, 640), so the anchored position (10,
    // 20) puts it at (370, 660) in UI space, the point the last test's numbers start from.
    SceneExtendUITest() {
        canvas.ApplyScreen({720, 1280});
        auto& rect = pk::RectTransform::Of(element);
        rect.SetSizeDelta({200, 100});
        rect.SetAnchoredPosition({10, 20});
    }

    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::Canvas& canvas = engine.CreateObject("Canvas").AddComponent<pk::Canvas>();
    pk::SceneObject& element = engine.CreateObject("Element", &canvas.Owner());
    pk::Image& image = element.AddComponent<pk::Image>();
};

TEST_F(SceneExtendUITest, setters_change_only_what_they_name) {
    struct Case {
        const char* name;
        std::function<void()> set;
        Vector2 anchored, sizeDelta;
    };
    const Case cases[] = {
        {"SetAnchorPos(x, y)", [&] { SceneExtend::SetAnchorPos(image, 7, 8); }, {7, 8}, {200, 100}},
        {"SetAnchorPos(vec2)", [&] { SceneExtend::SetAnchorPos(element, Vector2{7, 8}); }, {7, 8}, {200, 100}},
        {"SetAnchorPosX", [&] { SceneExtend::SetAnchorPosX(image, 7); }, {7, 20}, {200, 100}},
        {"SetAnchorPosY", [&] { SceneExtend::SetAnchorPosY(element.GetTransform(), 8); }, {10, 8}, {200, 100}},
        {"SetSize(w, h)", [&] { SceneExtend::SetSize(image, 30, 40); }, {10, 20}, {30, 40}},
        {"SetSize(size)", [&] { SceneExtend::SetSize(element, Vector2{30, 40}); }, {10, 20}, {30, 40}},
        {"SetWidth", [&] { SceneExtend::SetWidth(image, 300); }, {10, 20}, {300, 100}},
        {"SetHeight", [&] { SceneExtend::SetHeight(element, 300); }, {10, 20}, {200, 300}},
    };
    auto& rect = pk::RectTransform::Of(element);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset, a value left by an earlier row could pass for an untouched one or
        // hide a missing write.
        rect.SetAnchoredPosition({10, 20});
        rect.SetSizeDelta({200, 100});
        c.set();
        EXPECT_EQ(rect.AnchoredPosition(), c.anchored);
        EXPECT_EQ(rect.SizeDelta(), c.sizeDelta);
    }
}

// On stretching anchors the width is what the rectangle adds to its anchors'
// span, not the whole width.
TEST_F(SceneExtendUITest, width_is_the_size_beyond_stretched_anchors) {
    auto& rect = pk::RectTransform::Of(element);
    rect.SetAnchors({0, 0.5f}, {1, 0.5f});
    // In x the anchors span the canvas's full 720, so a width of -20 leaves 720 - 20 = 700. In y
    // both anchors are 0.5, the span is 0, and the size delta of 100 is the whole height.
    SceneExtend::SetWidth(element, -20);
    EXPECT_FLOAT_EQ(rect.Size().x, 700);
    EXPECT_FLOAT_EQ(rect.Size().y, 100);
}

TEST_F(SceneExtendUITest, rect_is_the_extent_about_the_pivot) {
    pk::RectTransform::Of(element).SetPivot({0, 1});
    // Measured from the pivot, not from the canvas: with the pivot at (0, 1), x starts at -0 * 200
    // = 0 and y at -1 * 100 = -100.
    EXPECT_EQ(SceneExtend::Rect(image), (pk::Rect{0, -100, 200, 100}));
    EXPECT_EQ(&SceneExtend::AsRT(image), &element.GetTransform());
}

TEST_F(SceneExtendUITest, pivot_keeps_the_anchored_position) {
    SceneExtend::SetPivot(image, 0, 1);
    auto& rect = pk::RectTransform::Of(element);
    EXPECT_EQ(rect.Pivot(), (Vector2{0, 1}));
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{10, 20}));
}

TEST_F(SceneExtendUITest, colours_reach_every_graphic_and_shadow_below) {
    pk::SceneObject& child = engine.CreateObject("Child", &element);
    pk::Image& inner = child.AddComponent<pk::Image>();
    pk::Shadow& shadow = element.AddComponent<pk::Shadow>();
    pk::Outline& outline = child.AddComponent<pk::Outline>();
    // A sibling, not a descendant: staying white shows that colouring stops at the element's own
    // subtree.
    pk::Image& outside = engine.CreateObject("Outside", &canvas.Owner()).AddComponent<pk::Image>();
    const pk::Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};

    SceneExtend::SetColors(element, red);
    SceneExtend::SetShadowColors(image, blue);
    EXPECT_EQ(image.GetColor(), red);
    EXPECT_EQ(inner.GetColor(), red);
    EXPECT_EQ(outside.GetColor(), pk::Color::White());
    EXPECT_EQ(shadow.EffectColor(), blue);
    EXPECT_EQ(outline.EffectColor(), blue);
}

TEST_F(SceneExtendUITest, ui_points_and_the_main_cameras_world) {
    // Has to come before the camera is made: with no main camera there is nothing to convert
    // through, and the call throws instead of returning a point.
    EXPECT_THROW(SceneExtend::ConvertToWorld(Vector3{0, 0, 0}), std::logic_error);

    pk::SceneObject& eye = engine.CreateObject("Main Camera");
    eye.GetTransform().SetPosition({1, -1, -10});
    auto& camera = eye.AddComponent<pk::Camera>();  // 128 pixels per unit, centre (360, 640)
    // The screen centre shows the camera's own x and y on the board plane.
    EXPECT_EQ(SceneExtend::ConvertToWorld(Vector3{360, 640, 0}), (Vector3{1, -1, 0}));
    // 488 is 128 pixels right of the centre, one unit, so x = 1 + 1 = 2; 384 is 256 pixels below
    // it, two units, so y = -1 - 2 = -3. On the way back the depth of 4 plays no part.
    EXPECT_EQ(SceneExtend::ConvertToWorld(Vector3{488, 384, 0}), (Vector3{2, -3, 0}));
    EXPECT_EQ(SceneExtend::CameraToUIPos(Vector3{2, -3, 4}, camera), (Vector3{488, 384, 0}));

    // An element's own UI point, there and back.
    const Vector3 world = SceneExtend::ConvertToWorld(image);
    const Vector3 ui = SceneExtend::CameraToUIPos(Vector3{world.x, world.y, 0}, camera);
    EXPECT_NEAR(ui.x, element.GetTransform().Position().x, 1e-3);
    EXPECT_NEAR(ui.y, element.GetTransform().Position().y, 1e-3);
    pk::SceneObject& marker = engine.CreateObject("Marker");
    marker.GetTransform().SetPosition(world);
    EXPECT_NEAR(SceneExtend::CameraToUIPos(marker, camera).x, element.GetTransform().Position().x, 1e-3);
}

TEST_F(SceneExtendUITest, a_plain_transform_is_no_ui_rectangle) {
    pk::SceneObject& plain = engine.CreateObject("Plain");
    EXPECT_THROW(SceneExtend::AsRT(plain), std::invalid_argument);
    EXPECT_THROW(SceneExtend::SetAnchorPos(plain, 1, 2), std::invalid_argument);
    EXPECT_EQ(plain.GetTransform().LocalPosition(), Vector3{}) << "nothing moved";
}

// A UI element placed at the answer sits over the world point on screen,
// whatever the parent's placement, scale and turn.
TEST_F(SceneExtendUITest, world_to_ui_local_position_lands_over_the_world_point) {
    pk::SceneObject& eye = engine.CreateObject("Main Camera");
    eye.GetTransform().SetPosition({1, -1, -10});
    auto& camera = eye.AddComponent<pk::Camera>();  // 5 units half height on 1280 pixels: 128 per unit
    auto& parent = pk::RectTransform::Of(element);

    struct Case {
        const char* name;
        float scale, turn;
        Vector3 world, expected;
    };
    // Screen minus parent is (488 - 370, 1024 - 660) = (118, 364). Scale 2 halves that to (59,
    // 182). A quarter turn is undone by mapping (x, y) to (y, -x), which gives (364, -118); the
    // world z of 5 has no effect.
    const Case cases[] = {
        // screen (360 + 128, 640 + 384) less the parent's (370, 660)
        {"moved parent", 1, 0, {2, 2, 0}, {118, 364, 0}},
        {"scaled parent", 2, 0, {2, 2, 0}, {59, 182, 0}},
        {"turned parent, depth ignored", 1, 90, {2, 2, 5}, {364, -118, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parent.SetLocalScale({c.scale, c.scale, 1});
        parent.SetLocalRotation(c.turn);
        const Vector3 local = SceneExtend::WorldToUILocalPosition(parent, camera, c.world);
        EXPECT_NEAR(local.x, c.expected.x, 1e-3);
        EXPECT_NEAR(local.y, c.expected.y, 1e-3);
        EXPECT_EQ(local.z, 0);

        const Vector3 onScreen = camera.WorldToScreenPoint(c.world);
        // Checks the table independently: the parent's own transform must carry the local point
        // back to the pixel where the camera shows the world point.
        const Vector3 back = parent.TransformPoint(local);
        EXPECT_NEAR(back.x, onScreen.x, 1e-3);
        EXPECT_NEAR(back.y, onScreen.y, 1e-3);
    }
}

} // namespace
