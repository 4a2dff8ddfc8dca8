/*
 * Checks how anchors, pivot, anchored position and size delta together give a rectangle, and how
 * the rectangle follows when its parent changes. A table of cases places a child in a fixed parent
 * and compares its size and bottom-left corner; two further tests resize a parent and move a child
 * through its offsets and local position. The tests work on objects without a canvas and run no
 * frame, so a getter has to be up to date right after a setter.
 */
#include "UiFixture.h"

namespace {

using pk::Vector2;

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vector2 expectSize;
    Vector2 expectBottomLeft;  // world, the parent 400x200 centred on (1000, 500)
};
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

class RectTransformTest : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(RectTransformTest, anchors_and_pivot_place_the_rectangle) {
    const AnchorCase& c = GetParam();
    auto& parentObject = engine.CreateObject("parent");
    auto& parent = pk::RectTransform::Of(parentObject);
    parent.SetSizeDelta({400, 200});
    // The parent has no parent of its own, so its anchored position is its place in the world.
    parent.SetAnchoredPosition({1000, 500});
    auto& childObject = engine.CreateObject("child", &parentObject);
    auto& child = pk::RectTransform::Of(childObject);
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchored);

    // Size is the anchor span times the parent's size plus the size delta: for "stretch_all_inset"
    // 400 - 20 = 380 and 200 - 40 = 160.
    EXPECT_EQ(child.Size(), c.expectSize);
    const auto corners = child.WorldCorners();
    // The pivot lands on the anchor point plus the anchored position, and the rectangle extends
    // from there. For "bottom_right_pivot_centre" that is (1200, 400) + (-50, 25) = (1150, 425),
    // less half of 100x50, giving (1100, 400).
    EXPECT_FLOAT_EQ(corners[0].x, c.expectBottomLeft.x);
    EXPECT_FLOAT_EQ(corners[0].y, c.expectBottomLeft.y);
    EXPECT_EQ(child.AnchoredPosition(), c.anchored);
}

// Parent spans x 800..1200, y 400..600.
INSTANTIATE_TEST_SUITE_P(Table, RectTransformTest,
    ::testing::Values(
        AnchorCase{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 50}, {950, 475}},
        AnchorCase{"top_left_pivot_top_left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {100, 50}, {810, 530}},
        AnchorCase{"bottom_right_pivot_centre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-50, 25}, {100, 50}, {100, 50}, {1100, 400}},
        AnchorCase{"stretch_all_inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {380, 160}, {810, 420}},
        AnchorCase{"stretch_width_top_band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {400, 60}, {800, 540}},
        AnchorCase{"pivot_moves_rect_not_anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {100, 50}, {1000, 500}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, children_keep_their_anchored_positions_when_the_parent_resizes) {
    auto& parentObject = engine.CreateObject("parent");
    auto& parent = pk::RectTransform::Of(parentObject);
    parent.SetSizeDelta({400, 200});
    auto& pinned = pk::RectTransform::Of(engine.CreateObject("pinned", &parentObject));
    pinned.SetAnchors({1, 1}, {1, 1});
    pinned.SetAnchoredPosition({-10, -10});
    auto& stretched = pk::RectTransform::Of(engine.CreateObject("stretched", &parentObject));
    stretched.SetAnchors({0, 0}, {1, 1});
    // With full stretch, a zero size delta makes the child exactly as large as its parent.
    stretched.SetSizeDelta({0, 0});
    auto& grandchild = pk::RectTransform::Of(engine.CreateObject("grandchild", &stretched.Owner()));
    grandchild.SetAnchors({0, 0}, {0, 0});
    grandchild.SetAnchoredPosition({5, 5});

    // Only the top object is resized; the grandchild's corner below shows that the change passes
    // through the stretched child.
    parent.SetSizeDelta({600, 300});

    EXPECT_EQ(pinned.AnchoredPosition(), (Vector2{-10, -10}));
    EXPECT_EQ(pinned.WorldCorners()[2], (Vector2{340, 190}));  // a 100x100 centred 10 in from the corner (300, 150)
    EXPECT_EQ(stretched.Size(), (Vector2{600, 300}));
    EXPECT_EQ(grandchild.AnchoredPosition(), (Vector2{5, 5}));
    EXPECT_EQ(grandchild.WorldCorners()[0], (Vector2{-300 + 5 - 50, -150 + 5 - 50}));
}

TEST_F(UiFixture, offsets_move_the_corners_and_a_local_move_moves_the_anchored_position) {
    auto& parentObject = engine.CreateObject("parent");
    pk::RectTransform::Of(parentObject).SetSizeDelta({400, 200});
    auto& rect = pk::RectTransform::Of(engine.CreateObject("child", &parentObject));
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetOffsetMax({0, -30});  // lowers the top edge, as a safe-area fit does
    // The bottom edge stays, so the height shrinks by the full 30, from 200 to 170.
    EXPECT_EQ(rect.Size(), (Vector2{400, 170}));
    EXPECT_EQ(rect.OffsetMin(), (Vector2{0, 0}));
    EXPECT_EQ(rect.OffsetMax(), (Vector2{0, -30}));
    EXPECT_FLOAT_EQ(rect.WorldCorners()[1].y, 100 - 30);

    rect.SetLocalPosition({7, 0, 0});
    // With stretched anchors and a centred pivot, the anchor point is the parent's centre, which
    // is also the origin of local positions, so both read 7.
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 7);
}

} // namespace
