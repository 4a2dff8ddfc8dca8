/*
 * Checks the helpers for scene objects: destroying, placing, showing, finding, naming and
 * measuring them. The helpers take an object, its transform or one of its components alike, so the
 * calls mix label, node and transform on purpose. Every test starts from a small tree, Root with
 * the child Node that carries a Label. Destruction through the helpers shows up after a frame,
 * which is why Frame comes before those checks.
 */
#include "TweenFixture.h"

#include "game/core/util/SceneExtend.h"
#include "game/core/util/TweenExtend.h"

namespace {

using pk::Vector3;

class SceneExtendTest : public TweenFixture {
protected:
    pk::SceneObject& root = engine.CreateObject("Root");
    pk::SceneObject& node = engine.CreateObject("Node", &root);
    Label& label = node.AddComponent<Label>();
};

TEST_F(SceneExtendTest, destroy_self_kills_the_tweens_of_self_without_completing) {
    int completed = 0;
    // Targets the label, while the delayed call below targets the node, so the test can tell which
    // of the two DestroySelf stops.
    pk::Tween own = TweenExtend::CountTween(label, 0, 10, 1.0f, [](int) {});
    own.OnComplete([&] { ++completed; });
    pk::Tween ofObject = TweenExtend::DelayCall(node, 5, [] {});
    const pk::Ref<pk::SceneObject> ref(node);

    SceneExtend::DestroySelf(label);
    // The tween stops at once, ahead of the deferred destruction, so it cannot run against the
    // label in between.
    EXPECT_FALSE(own.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(ofObject.IsActive());  // another target: it stops with the object instead
    Frame(0.25);
    EXPECT_FALSE(ref);
    EXPECT_EQ(root.ChildCount(), 0u);
}

TEST_F(SceneExtendTest, destroys_in_children_leaves_self) {
    engine.CreateObject("Second", &root);
    // Reaches the parent through its own child, which is one of the objects about to be destroyed.
    SceneExtend::DestroysInChildren(label.Owner().Parent()->GetTransform());
    Frame(0.25);
    EXPECT_EQ(root.ChildCount(), 0u);
    EXPECT_NE(engine.Find("Root"), nullptr);
}

// Each case starts from position (1, 2, 3), scale 2 and rotation 30 and lists the full expected
// state, so a setter that touches a neighbouring value fails too.
TEST_F(SceneExtendTest, setters_change_only_what_they_name) {
    pk::Transform& t = node.GetTransform();
    struct Case {
        const char* name;
        std::function<void()> set;
        Vector3 position, scale;
        float rotation;
    };
    // The less obvious rows: Set3DLocPosX divides by 100, so 250 becomes 2.5. SetPos is in world
    // space, so 17 and 18 less the root's 10 give 7 and 8. SetScale leaves z alone while SetScale3
    // does not. SetLocRotation keeps 450 unwrapped, and SetRotation 100 under a root turned by 10
    // is 90 locally.
    const Case cases[] = {
        {"SetLocPos(x, y)", [&] { SceneExtend::SetLocPos(label, 7, 8); }, {7, 8, 3}, {2, 2, 2}, 30},
        {"SetLocPos(x, y, z)", [&] { SceneExtend::SetLocPos(t, 7, 8, 9); }, {7, 8, 9}, {2, 2, 2}, 30},
        {"SetLocPos(vec2)", [&] { SceneExtend::SetLocPos(node, pk::Vector2{7, 8}); }, {7, 8, 3}, {2, 2, 2}, 30},
        {"SetLocPosX", [&] { SceneExtend::SetLocPosX(node, 7); }, {7, 2, 3}, {2, 2, 2}, 30},
        {"SetLocPosY", [&] { SceneExtend::SetLocPosY(label, 7); }, {1, 7, 3}, {2, 2, 2}, 30},
        {"SetLocPosZ", [&] { SceneExtend::SetLocPosZ(label, 7); }, {1, 2, 7}, {2, 2, 2}, 30},
        {"Set3DLocPosX", [&] { SceneExtend::Set3DLocPosX(label, 250); }, {2.5f, 2, 3}, {2, 2, 2}, 30},
        {"SetPos", [&] { SceneExtend::SetPos(label, 17, 18); }, {7, 8, 3}, {2, 2, 2}, 30},
        {"SetScale", [&] { SceneExtend::SetScale(label, 5); }, {1, 2, 3}, {5, 5, 2}, 30},
        {"SetScale3", [&] { SceneExtend::SetScale3(label, 5); }, {1, 2, 3}, {5, 5, 5}, 30},
        {"SetScaleY", [&] { SceneExtend::SetScaleY(label, 5); }, {1, 2, 3}, {2, 5, 2}, 30},
        {"SetLocRotation", [&] { SceneExtend::SetLocRotation(label, 450); }, {1, 2, 3}, {2, 2, 2}, 450},
        {"SetRotation", [&] { SceneExtend::SetRotation(label, 100); }, {1, 2, 3}, {2, 2, 2}, 90},
    };
    root.GetTransform().SetLocalPosition({10, 10, 0});
    root.GetTransform().SetLocalRotation(10);
    for (const auto& c : cases) {
        // SetPos needs an unturned root, as a turned one would rotate the offset and plain
        // subtraction would no longer give the local position. Converting to std::string compares
        // the text and not the pointers.
        root.GetTransform().SetLocalRotation(c.name == std::string("SetPos") ? 0 : 10);
        t.SetLocalPosition({1, 2, 3});
        t.SetLocalScale({2, 2, 2});
        t.SetLocalRotation(30);
        c.set();
        EXPECT_EQ(t.LocalPosition(), c.position) << c.name;
        EXPECT_EQ(t.LocalScale(), c.scale) << c.name;
        EXPECT_FLOAT_EQ(t.LocalRotation(), c.rotation) << c.name;
    }
}

TEST_F(SceneExtendTest, visibility_alpha_and_lookups) {
    SceneExtend::HideSelf(label);
    EXPECT_FALSE(SceneExtend::IsActive(node));
    SceneExtend::ShowSelf(node.GetTransform());
    EXPECT_TRUE(SceneExtend::IsActive(label));

    Mask& mask = node.AddComponent<Mask>();
    // The argument type picks the overload: an int counts from 0 to 255, so 51 is 51 / 255 = 0.2,
    // while a float is taken as the alpha itself.
    SceneExtend::SetAlpha(mask, 51);
    EXPECT_FLOAT_EQ(mask.alpha, 0.2f);
    SceneExtend::SetAlpha(mask, 0.5f);
    EXPECT_FLOAT_EQ(mask.alpha, 0.5f);

    engine.CreateObject("Title", &node);
    EXPECT_EQ(SceneExtend::FindC<Label>(root, "Node"), &label);
    EXPECT_EQ(SceneExtend::FindC<Label>("Root/Node"), &label);
    EXPECT_EQ(SceneExtend::FindC<Label>("Root/Missing"), nullptr);
    // Title exists but has no Mask, so the lookup gives null for a missing component just as it
    // does for a missing object above.
    EXPECT_EQ(SceneExtend::FindC<Mask>(label, "Title"), nullptr);
    EXPECT_EQ(&SceneExtend::GetOrCreateComponent<Label>(node), &label);
    Mask& made = SceneExtend::GetOrCreateComponent<Mask>(*node.Find("Title"));
    // A component counts as part of its own object, so asking it for its own type gives itself
    // back.
    EXPECT_EQ(SceneExtend::GetC<Mask>(made), &made);
    EXPECT_EQ(SceneExtend::GetChildArray(root), std::vector<pk::SceneObject*>{&node});
}

TEST_F(SceneExtendTest, full_name_and_distance) {
    auto& canvas = engine.CreateObject("Canvas (Environment)", &node);
    auto& button = engine.CreateObject("Button", &canvas);
    // The environment canvas is dropped from the path when it is an ancestor, but kept when it is
    // the object being named, as the next check shows.
    EXPECT_EQ(SceneExtend::GetFullName(button), "Root.Node.Button");
    EXPECT_EQ(SceneExtend::GetFullName(canvas), "Root.Node.Canvas (Environment)");

    button.GetTransform().SetLocalPosition({3, 4, 0});
    EXPECT_FLOAT_EQ(SceneExtend::GetDistance(button.GetTransform(), canvas.GetTransform()), 5);
}

// Angles start at 0 straight down and grow counterclockwise: right is 90, up 180 and left 270.
// Self stands at (1, 1, 0), so the point (2, 1, 0) lies directly to its right.
TEST_F(SceneExtendTest, angle_of_a_point_seen_from_self) {
    pk::Transform& t = node.GetTransform();
    t.SetLocalPosition({1, 1, 0});
    struct Case {
        const char* name;
        Vector3 pos;
        float degrees;
    };
    const Case cases[] = {
        {"right", {2, 1, 0}, 90},
        {"up", {1, 2, 0}, 180},
        {"down", {1, 0, 0}, 0},
        {"left", {0, 1, 0}, 270},
        {"up right", {2, 2, 0}, 135},
        {"up left", {0, 2, 0}, 225},
        {"down left", {0, 0, 0}, 315},
    };
    for (const Case& c : cases) EXPECT_NEAR(SceneExtend::ToAngle(label, c.pos), c.degrees, 1e-3) << c.name;
    t.SetLocalRotation(90);  // self's own space turns with it
    // After a quarter turn self's right points up in the world, so the point above, 180 before,
    // now reads 90.
    EXPECT_NEAR(SceneExtend::ToAngle(t, {1, 2, 0}), 90, 1e-3);
}

TEST_F(SceneExtendTest, null_tests_follow_the_handle) {
    const pk::Ref<Label> ref(label);
    EXPECT_TRUE(SceneExtend::IsNoNull(ref));
    // Frees the object at once, so the handle is empty without running a frame.
    pk::DestroyImmediate(node);
    EXPECT_TRUE(SceneExtend::IsNull(ref));
    EXPECT_TRUE(SceneExtend::IsNull(pk::Ref<Label>()));
}

} // namespace
