// A graphic's canvas, groups, masks and effects, the renderers and the root
// canvases are looked up once and kept: every change of the tree or of its
// components between two frames must show in the next frame.
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Shadow.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Two root canvases; the image sits in a panel of the first.
struct Board {
    // The members are references, so a change made through the board acts on the scene's own
    // objects.
    pk::Canvas& first;
    pk::Canvas& second;
    pk::SceneObject& panel;
    pk::Image& image;
};

// What the frame shows of the image.
struct Seen {
    int entries = 0;  // the image's own and its effects'
    float alpha = 0;  // of the last (the image itself)
    int order = 0;
    std::optional<pk::Rect> clip;
};

// One row of the table: change edits the scene after a first frame has been drawn, and check
// judges what the following frame shows.
struct Case {
    std::string name;
    std::function<void(pk::Engine&, Board&)> change;
    std::function<void(const Seen&)> check;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TreeChangeFixture : public UiFixture {
protected:
    // The two canvases get different sorting orders, 1 and 5, so the order of a draw entry tells
    // which canvas drew the image. The panel is larger than the image and starts without a group
    // or mask.
    Board Build() {
        pk::Canvas& first = MakeCanvas("First");
        first.SetSortingOrder(1);
        pk::Canvas& second = MakeCanvas("Second");
        second.SetSortingOrder(5);
        pk::SceneObject& panel = MakeElement("Panel", first.Owner(), {0, 0}, {400, 400});
        pk::Image& image = MakeImage("Image", panel, {0, 0}, {100, 100});
        return {first, second, panel, image};
    }

    // Collects the entries that carry the image's id. Effects are drawn before their graphic, so
    // the values left after the loop are those of the image itself. When nothing is drawn the
    // defaults stay, with entries at 0.
    Seen SeenOf(const pk::Image& image) const {
        Seen seen;
        for (const pk::DrawEntry& e : Drawn().Entries()) {
            if (e.source != image.Id()) continue;
            ++seen.entries;
            seen.alpha = e.color.a;
            seen.order = e.key.order;
            seen.clip = Drawn().ClipOf(e);
        }
        return seen;
    }
};

class TreeChangeTest : public TreeChangeFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(TreeChangeTest, the_next_frame_shows_the_change) {
    Board board = Build();
    // This frame has to run before the change: it lets lookups be made and kept, and a test that
    // changed the tree first would not notice a stale one.
    Frame();
    const Seen before = SeenOf(board.image);
    // Pins the starting values, so that a later check cannot pass merely because the scene already
    // looked that way.
    ASSERT_EQ(before.entries, 1);
    ASSERT_EQ(before.order, 1);
    ASSERT_FLOAT_EQ(before.alpha, 1);
    ASSERT_FALSE(before.clip);

    GetParam().change(engine, board);
    Frame();
    GetParam().check(SeenOf(board.image));
}

// The expected numbers follow from Build: the canvas order is 1 unless the image moves or a nested
// canvas overrides it, and alpha is 1 until a group lowers it. An enabled outline adds four
// entries to the image's one, hence 5; a disabled one adds none.
const Case kCases[] = {
    {"group_added_above",
     [](pk::Engine&, Board& b) { b.panel.AddComponent<pk::CanvasGroup>().SetAlpha(0.5f); },
     [](const Seen& s) { EXPECT_FLOAT_EQ(s.alpha, 0.5f); }},
    {"group_added_on_the_canvas_after_one_on_the_panel",
     [](pk::Engine&, Board& b) {
         // The nearer group comes first and the one on the canvas second, so finding one group
         // must not end the search upwards. The alphas multiply: 0.5 * 0.5 = 0.25.
         b.panel.AddComponent<pk::CanvasGroup>().SetAlpha(0.5f);
         b.first.Owner().AddComponent<pk::CanvasGroup>().SetAlpha(0.5f);
     },
     [](const Seen& s) { EXPECT_FLOAT_EQ(s.alpha, 0.25f); }},
    {"mask_added_above",
     [](pk::Engine&, Board& b) {
         // The panel is shrunk from 400 to 20, below the image's 100, so a clip width of 20 can
         // come from the panel's rect but not from the image's.
         pk::RectTransform::Of(b.panel).SetSizeDelta({20, 20});
         b.panel.AddComponent<pk::RectMask>();
     },
     [](const Seen& s) {
         ASSERT_TRUE(s.clip);
         EXPECT_FLOAT_EQ(s.clip->width, 20);
     }},
    {"moved_to_the_other_canvas",
     [](pk::Engine&, Board& b) { b.image.Owner().SetParent(&b.second.Owner(), false); },
     [](const Seen& s) {
         // One entry shows that the first canvas no longer draws the image as well; order 5 shows
         // that the second one does.
         EXPECT_EQ(s.entries, 1);
         EXPECT_EQ(s.order, 5);
     }},
    {"canvas_disabled",
     [](pk::Engine&, Board& b) { b.first.SetEnabled(false); },
     [](const Seen& s) { EXPECT_EQ(s.entries, 0); }},
    {"panel_deactivated",
     [](pk::Engine&, Board& b) { b.panel.SetActive(false); },
     [](const Seen& s) { EXPECT_EQ(s.entries, 0); }},
    {"image_destroyed",
     [](pk::Engine& e, Board& b) { e.Destroy(b.image.Owner()); },
     [](const Seen& s) { EXPECT_EQ(s.entries, 0); }},
    {"nested_canvas_overriding_sorting_added_above",
     [](pk::Engine&, Board& b) {
         auto& nested = b.panel.AddComponent<pk::Canvas>();
         nested.SetOverrideSorting(true);
         nested.SetSortingOrder(9);
     },
     [](const Seen& s) { EXPECT_EQ(s.order, 9); }},
    {"outline_added",
     [](pk::Engine&, Board& b) { b.image.Owner().AddComponent<pk::Outline>(); },
     [](const Seen& s) { EXPECT_EQ(s.entries, 5); }},
    {"outline_added_then_disabled",
     [](pk::Engine&, Board& b) { b.image.Owner().AddComponent<pk::Outline>().SetEnabled(false); },
     [](const Seen& s) { EXPECT_EQ(s.entries, 1); }},
};

// GoogleTest builds test names from these, so each case name must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Changes, TreeChangeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Layout groups added after the first pass lay out their children in the next one.
using LayoutChangeTest = TreeChangeFixture;

TEST_F(LayoutChangeTest, a_layout_group_added_later_places_its_children) {
    Board board = Build();
    pk::Image& second = MakeImage("Second", board.panel, {0, 0}, {100, 100});
    Frame();
    // Both images start at the same place, so a gap found later must come from the layout group.
    EXPECT_EQ(pk::RectTransform::Of(board.image.Owner()).AnchoredPosition().x,
              pk::RectTransform::Of(second.Owner()).AnchoredPosition().x);

    auto& row = board.panel.AddComponent<pk::HorizontalLayoutGroup>();
    row.SetSpacing(10);
    // Two images and the spacing use 210 of the panel's 400. Without forced expansion the rest is
    // not shared out between the children.
    row.SetChildForceExpand(false, false);
    Frame();
    const float a = pk::RectTransform::Of(board.image.Owner()).Position().x;
    const float b = pk::RectTransform::Of(second.Owner()).Position().x;
    // Equal widths make the distance between the two positions one width plus the spacing: 100 +
    // 10.
    EXPECT_FLOAT_EQ(b - a, 110);
}

} // namespace
