#include "game/core/util/SceneExtendUI.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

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
        {"SetAnchorPosY", [&] { SceneExtend::SetAnchorPosY(element.GetTransform(), 8); }, {10, 8}, {200, 100}},
        {"SetWidth", [&] { SceneExtend::SetWidth(image, 300); }, {10, 20}, {300, 100}},
        {"SetHeight", [&] { SceneExtend::SetHeight(element, 300); }, {10, 20}, {200, 300}},
    };
    auto& rect = pk::RectTransform::Of(element);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
    SceneExtend::SetWidth(element, -20);
    EXPECT_FLOAT_EQ(rect.Size().x, 700);
    EXPECT_FLOAT_EQ(rect.Size().y, 100);
}

TEST_F(SceneExtendUITest, rect_is_the_extent_about_the_pivot) {
    pk::RectTransform::Of(element).SetPivot({0, 1});
    EXPECT_EQ(SceneExtend::Rect(image), (pk::Rect{0, -100, 200, 100}));
    EXPECT_EQ(&SceneExtend::AsRT(image), &element.GetTransform());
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
        const Vector3 back = parent.TransformPoint(local);
        EXPECT_NEAR(back.x, onScreen.x, 1e-3);
        EXPECT_NEAR(back.y, onScreen.y, 1e-3);
    }
}

} // namespace
