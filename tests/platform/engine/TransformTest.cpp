/*
 * Checks how local and world placement follow from each other, and what parenting, sibling order
 * and replacing the transform do to them. Most expected values come from the fixture's placement,
 * where the child at local (1, 0, 5) stands at world (10, 2, 5).
 */
#include "Recorder.h"

#include <cmath>

namespace {
// Compares with a tolerance because the sine and cosine of 90 degrees are not exact in floating
// point.
void ExpectNear(pk::Vector3 actual, pk::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public EngineFixture {
protected:
    // Parent at (10, 0, 0), turned 90 degrees, scaled 2: a board inside a panel.
    void SetUp() override {
        parent = &engine.CreateObject("Parent");
        child = &engine.CreateObject("Child", parent);
        parent->GetTransform().SetLocalPosition({10, 0, 0});
        parent->GetTransform().SetLocalRotation(90);
        parent->GetTransform().SetLocalScale({2, 2, 1});
        child->GetTransform().SetLocalPosition({1, 0, 5});
    }
    // Both are created in SetUp and belong to the engine, so the fixture does not delete them.
    pk::SceneObject* parent = nullptr;
    pk::SceneObject* child = nullptr;
};
} // namespace

TEST_F(TransformTest, world_values_compose_the_parents) {
    pk::Transform& t = child->GetTransform();
    // Local (1, 0) scaled by 2 is (2, 0), turned by 90 degrees (0, 2), and moved by (10, 0) gives
    // (10, 2). The z scale is 1, so 5 stays.
    ExpectNear(t.Position(), {10, 2, 5});
    t.SetLocalRotation(30);
    EXPECT_FLOAT_EQ(t.Rotation(), 120);
    ExpectNear(t.LossyScale(), {2, 2, 1});
    // The point (0, 1) is scaled to length 2 and turned by 90 + 30 = 120 degrees. As sin 120
    // equals cos 30 and cos 120 equals -sin 30, the offsets from (10, 2) are -2 cos 30 and -2 sin
    // 30.
    ExpectNear(t.TransformPoint({0, 1, 0}), {10 - 2 * std::cos(30 * 3.14159265f / 180), 2 - 2 * std::sin(30 * 3.14159265f / 180), 5});

    const pk::Vector3 points[] = {{0, 0, 0}, {3, -4, 1}, {-7.5f, 2, -3}};
    for (const auto& p : points) ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p);
}

TEST_F(TransformTest, setting_world_values_solves_for_local_ones) {
    pk::Transform& t = child->GetTransform();
    t.SetPosition({10, 4, 0});
    // Worked backwards: (10, 4) less the parent's (10, 0) is (0, 4), turned back by 90 degrees (4,
    // 0), and divided by 2 gives (2, 0).
    ExpectNear(t.LocalPosition(), {2, 0, 0});
    t.SetRotation(45);
    EXPECT_FLOAT_EQ(t.LocalRotation(), -45);
}

TEST_F(TransformTest, rotation_is_kept_unnormalised) {
    pk::Transform& t = child->GetTransform();
    t.SetLocalRotation(720);
    EXPECT_FLOAT_EQ(t.LocalRotation(), 720);
    // 720 + 90 = 810: whole turns survive in the world value too, where a reduced angle would give
    // 90.
    EXPECT_FLOAT_EQ(t.Rotation(), 810);
    t.SetLocalRotation(-450);
    EXPECT_FLOAT_EQ(t.LocalRotation(), -450);
}

TEST_F(TransformTest, set_parent_keeps_world_placement_or_local_values) {
    auto& other = engine.CreateObject("Other");
    other.GetTransform().SetLocalPosition({0, 100, 0});
    other.GetTransform().SetLocalScale({4, 4, 1});
    const pk::Vector3 world = child->GetTransform().Position();

    child->SetParent(&other);  // world position stays
    ExpectNear(child->GetTransform().Position(), world);
    EXPECT_FLOAT_EQ(child->GetTransform().Rotation(), 90);
    // Under a parent scaled by 4, a world scale of 2 takes a local scale of 0.5, so SetParent has
    // to rewrite the local values.
    ExpectNear(child->GetTransform().LossyScale(), {2, 2, 1});

    // The move to `other` changed the local position, so it is set again before testing the
    // variant that keeps local values.
    child->GetTransform().SetLocalPosition({1, 0, 5});
    child->SetParent(parent, false);
    ExpectNear(child->GetTransform().LocalPosition(), {1, 0, 5});
    ExpectNear(child->GetTransform().Position(), {10, 2, 5});

    child->SetParent(nullptr);
    EXPECT_EQ(child->Parent(), nullptr);
    ExpectNear(child->GetTransform().LocalPosition(), {10, 2, 5});
}

TEST_F(TransformTest, parenting_under_itself_or_a_descendant_is_refused) {
    auto& grandchild = engine.CreateObject("Grandchild", child);
    // Either call would close a loop in the tree, in which walking up the parents would not end.
    EXPECT_THROW(parent->SetParent(&grandchild), std::logic_error);
    EXPECT_THROW(parent->SetParent(parent), std::logic_error);
    EXPECT_EQ(grandchild.Parent(), child);
}

TEST_F(TransformTest, sibling_order) {
    auto& b = engine.CreateObject("B", parent);
    auto& c = engine.CreateObject("C", parent);
    auto names = [&] {
        std::string s;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) s += parent->Child(i).Name() + " ";
        return s;
    };
    EXPECT_EQ(names(), "Child B C ");
    c.SetAsFirstSibling();
    EXPECT_EQ(names(), "C Child B ");
    c.SetAsLastSibling();
    EXPECT_EQ(names(), "Child B C ");
    // The index counts in the resulting order: Child moves from 0 to 1 and B slides to the front.
    child->SetSiblingIndex(1);
    EXPECT_EQ(names(), "B Child C ");
    // An index past the end is clamped to the last place, here 2 of three children.
    b.SetSiblingIndex(99);
    EXPECT_EQ(names(), "Child C B ");
    EXPECT_EQ(b.SiblingIndex(), 2u);
    EXPECT_EQ(parent->SiblingIndex(), 0u);  // among the roots
}

TEST_F(TransformTest, a_derived_transform_takes_over_the_placement) {
    struct Rect : pk::Transform {
        using Transform::Transform;
        float width = 0;
    };
    Rect& rect = child->ReplaceTransform<Rect>();
    EXPECT_EQ(child->TransformAs<Rect>(), &rect);
    // Asking for a type the transform does not have gives nullptr, so the result doubles as a type
    // check.
    EXPECT_EQ(parent->TransformAs<Rect>(), nullptr);
    ExpectNear(rect.LocalPosition(), {1, 0, 5});
    ExpectNear(rect.Position(), {10, 2, 5});
}
