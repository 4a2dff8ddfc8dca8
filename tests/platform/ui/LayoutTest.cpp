/*
 * Checks where layout groups put their children and how a content size fitter resizes the group
 * itself. The fixture makes one 300x200 group on a canvas; a test adds a layout component to it,
 * fills it through Child() and calls Layout(), which runs a layout pass and measures the children
 * from their world corners. Grid and fitter cases come from tables, with one test body for each
 * table. Nothing is placed until Layout() runs, so all settings and children come before it.
 */
#include "UiFixture.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"

namespace {

using pk::Vector2;

// Canvas-centred x of a child's left edge and y of its top edge, from the
// group's top-left corner; sizes too.
struct Placed {
    float left, top, width, height;
    friend bool operator==(const Placed&, const Placed&) = default;
    friend std::ostream& operator<<(std::ostream& o, const Placed& p) {
        // GoogleTest uses this to show the four numbers when a comparison fails.
        return o << "{" << p.left << ", " << p.top << ", " << p.width << ", " << p.height << "}";
    }
};

class LayoutTest : public UiFixture {
protected:
    void SetUp() override {
        auto& canvas = MakeCanvas();
        group = &MakeElement("group", canvas.Owner(), {0, 0}, {300, 200});
    }
    // Adds a child named after its index, "child0" first. A negative preferred or flexible value
    // stands for "not set". Only the x parts decide whether a LayoutElement is added, so a
    // flexible size of {-1, 1} takes effect only together with a preferred width of 0 or more.
    pk::SceneObject& Child(Vector2 size, Vector2 preferred = {-1, -1}, Vector2 flexible = {-1, -1}) {
        auto& c = MakeElement("child" + std::to_string(group->ChildCount()), *group, {0, 0}, size);
        if (preferred.x >= 0 || flexible.x >= 0) {
            auto& e = c.AddComponent<pk::LayoutElement>();
            e.SetPreferredSize(preferred);
            e.SetFlexibleSize(flexible);
        }
        return c;
    }
    // Returns one entry per child in creation order, with inactive and ignored ones included, so
    // an index here matches the order of the Child() calls.
    std::vector<Placed> Layout() {
        ui.UpdateLayout();
        const auto groupCorners = pk::RectTransform::Of(*group).WorldCorners();
        std::vector<Placed> out;
        for (std::size_t i = 0; i < group->ChildCount(); ++i) {
            const auto c = pk::RectTransform::Of(group->Child(i)).WorldCorners();
            // Corners run bottom-left, top-left, top-right. World y grows upwards, so the top is
            // subtracted the other way round to count downwards from the group's top edge.
            out.push_back({c[1].x - groupCorners[1].x, groupCorners[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y});
        }
        return out;
    }
    pk::SceneObject* group = nullptr;
};

TEST_F(LayoutTest, horizontal_group_without_child_control_spaces_and_aligns) {
    auto& h = group->AddComponent<pk::HorizontalLayoutGroup>();
    h.SetPadding({10, 10, 5, 5});
    h.SetSpacing(20);
    h.SetChildForceExpand(false, false);
    h.SetChildAlignment(pk::TextAnchor::MiddleCenter);
    Child({50, 40});
    Child({70, 60});
    // Row is 50 + 20 + 70 = 140 wide: centred in 280 of room from x 10 -> starts at 80.
    EXPECT_EQ(Layout(), (std::vector<Placed>{{80, 80, 50, 40}, {150, 70, 70, 60}}));
}

TEST_F(LayoutTest, vertical_group_with_child_control_shares_flexible_room) {
    auto& v = group->AddComponent<pk::VerticalLayoutGroup>();
    v.SetChildControl(true, true);
    // Only the width is forced to expand. That gives 300 wide children although they prefer 100,
    // while the spare height follows their flexible shares of 1 and 3.
    v.SetChildForceExpand(true, false);
    v.SetSpacing(10);
    Child({1, 1}, {100, 40}, {-1, 1});
    Child({1, 1}, {100, 40}, {-1, 3});
    // Height 200 - 10 spacing - 80 preferred = 110 spare: a quarter and three quarters.
    EXPECT_EQ(Layout(), (std::vector<Placed>{{0, 0, 300, 40 + 27.5f}, {0, 77.5f, 300, 40 + 82.5f}}));
}

TEST_F(LayoutTest, ignored_and_inactive_children_are_left_out) {
    auto& h = group->AddComponent<pk::HorizontalLayoutGroup>();
    h.SetChildForceExpand(false, false);
    Child({50, 50});
    Child({50, 50}).SetActive(false);
    Child({50, 50}).AddComponent<pk::LayoutElement>().SetIgnoreLayout(true);
    Child({50, 50});
    const auto placed = Layout();
    EXPECT_EQ(placed[0], (Placed{0, 0, 50, 50}));
    // Directly after the first child. Had either skipped child kept its place, this would be at
    // 100 or beyond.
    EXPECT_EQ(placed[3], (Placed{50, 0, 50, 50}));
}

struct GridCase {
    const char* name;
    pk::GridLayoutGroup::Constraint constraint;
    int count;
    pk::GridLayoutGroup::Corner corner;
    int children;
    std::vector<Placed> expect;
};
// GoogleTest calls this to print a parameter; otherwise it would dump the bytes of the struct.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridTest : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTest, cells_fill_from_the_corner) {
    const GridCase& c = GetParam();
    auto& grid = group->AddComponent<pk::GridLayoutGroup>();
    grid.SetCellSize({80, 50});
    grid.SetSpacing({10, 10});
    grid.SetConstraint(c.constraint);
    grid.SetConstraintCount(c.count);
    grid.SetStartCorner(c.corner);
    // The 1x1 size must not show in the result: the grid gives each child the cell size.
    for (int i = 0; i < c.children; ++i) Child({1, 1});
    EXPECT_EQ(Layout(), c.expect);
}

using G = pk::GridLayoutGroup;
// In "from_upper_right" the two columns take 80 + 10 + 80 = 170. The first child gets the right
// one, at 90, but the block itself stays at the group's left edge instead of moving to the right.
// The last argument turns the case name into the test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, GridTest,
    ::testing::Values(
        // 300 wide fits three 80-wide cells with 10 between.
        GridCase{"flexible_wraps_at_width", G::Constraint::Flexible, 1, G::Corner::UpperLeft, 4,
                 {{0, 0, 80, 50}, {90, 0, 80, 50}, {180, 0, 80, 50}, {0, 60, 80, 50}}},
        GridCase{"fixed_two_columns", G::Constraint::FixedColumnCount, 2, G::Corner::UpperLeft, 3,
                 {{0, 0, 80, 50}, {90, 0, 80, 50}, {0, 60, 80, 50}}},
        GridCase{"from_upper_right", G::Constraint::FixedColumnCount, 2, G::Corner::UpperRight, 2,
                 {{90, 0, 80, 50}, {0, 0, 80, 50}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FitCase {
    const char* name;
    pk::ContentSizeFitter::FitMode horizontal, vertical;
    Vector2 expectSize;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FitterTest : public LayoutTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitterTest, fitter_sizes_a_group_to_its_children) {
    const FitCase& c = GetParam();
    auto& h = group->AddComponent<pk::HorizontalLayoutGroup>();
    h.SetPadding({5, 5, 4, 4});
    h.SetSpacing(10);
    h.SetChildControl(true, true);
    h.SetChildForceExpand(false, false);
    auto& fitter = group->AddComponent<pk::ContentSizeFitter>();
    fitter.SetHorizontalFit(c.horizontal);
    fitter.SetVerticalFit(c.vertical);
    auto& a = Child({1, 1}, {60, 30});
    // The LayoutElement exists because Child() was given a preferred width.
    a.GetComponent<pk::LayoutElement>()->SetMinSize({20, 10});
    Child({1, 1}, {40, 50});
    Layout();
    // The preferred width is a sum, the preferred height a maximum: the taller child's 50 plus 8
    // of padding gives 58. An unconstrained axis keeps the group's own 300 or 200.
    EXPECT_EQ(pk::RectTransform::Of(*group).Size(), c.expectSize);
}

using F = pk::ContentSizeFitter::FitMode;
INSTANTIATE_TEST_SUITE_P(Table, FitterTest,
    ::testing::Values(
        FitCase{"preferred_both", F::PreferredSize, F::PreferredSize, {5 + 60 + 10 + 40 + 5, 4 + 50 + 4}},
        FitCase{"min_width_only", F::MinSize, F::Unconstrained, {5 + 20 + 10 + 0 + 5, 200}},  // the second child sets no minimum
        FitCase{"unconstrained", F::Unconstrained, F::Unconstrained, {300, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, fitted_text_grows_with_its_lines_inside_a_vertical_list) {
    auto& v = group->AddComponent<pk::VerticalLayoutGroup>();
    v.SetChildControl(true, true);
    v.SetChildForceExpand(true, false);
    group->AddComponent<pk::ContentSizeFitter>().SetVerticalFit(pk::ContentSizeFitter::FitMode::PreferredSize);
    // No preferred size is passed, so the label has no LayoutElement and its height can only come
    // from the text.
    auto& label = Child({1, 1});
    // 30 characters at size 20 are 300 wide with the stand-in measurer: one line.
    auto& text = label.AddComponent<pk::Text>(std::string(30, 'x'), 20.0f);
    Layout();
    EXPECT_FLOAT_EQ(pk::RectTransform::Of(*group).Size().y, 20);
    // 41 characters no longer fit in 300, so the text breaks at the space into two lines of 20.
    // The next Layout() has to pick up the change without further calls.
    text.SetText(std::string(30, 'x') + " " + std::string(10, 'y'));
    Layout();
    EXPECT_FLOAT_EQ(pk::RectTransform::Of(*group).Size().y, 40);
}

} // namespace
