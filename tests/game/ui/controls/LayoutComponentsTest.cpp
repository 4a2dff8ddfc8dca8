/*
 * Checks the layout components against positions and sizes worked out by hand: a centring grid, a
 * horizontal row, a capped size fitter, a row group driven by its fitted children,
 * screen-dependent scaling and the safe-area offset. Trees are built through a registered
 * template, so a component's fields are set before it wakes. Grid and row layouts are then awaited
 * with a frame, fitters and groups are run with a direct layout pass, and the scaling and
 * safe-area components are checked right after the build. The screen scale and safe area are
 * process-wide, so they are set before building and reset by the fixture's destructor.
 */
#include "game/ui/controls/AreaFitComponent.h"
#include "game/ui/controls/GridLayoutCenter.h"
#include "game/ui/controls/MContentSizeFitter.h"
#include "game/ui/controls/MHorizontalLayout.h"
#include "game/ui/controls/MHorizontalLayoutGroup.h"
#include "game/ui/controls/WidgetBase.h"
#include "game/ui/frame/SceneMgr.h"
#include "platform/device/SafeArea.h"
#include "platform/ui/LayoutElement.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Builder = std::function<void(pk::SceneObject&)>;

class LayoutComponentsTest : public UiFixture {
protected:
    LayoutComponentsTest() { canvas = &MakeCanvas().Owner(); }
    // Both values are static and would otherwise leak into tests that run later in the same
    // process.
    ~LayoutComponentsTest() override {
        SceneMgr::scale = {};
        pk::SafeArea::SetSize(std::nullopt);
    }

    // Builds a tree as a template does, so components wake with their fields set.
    pk::SceneObject& Build(const Builder& builder) {
        // The counter gives each call its own path, so a test can build several trees without
        // registering one path twice.
        const std::string path = "Test/Layout" + std::to_string(templates++);
        engine.Templates().Register(path, builder);
        // The builder has run by the time this returns, which is why tests may capture locals by
        // reference and use the pointers it filled in straight afterwards.
        return *engine.Instantiate(path, canvas);
    }

    // Sits at the origin of its parent, so a position other than 0,0 later on comes from a layout
    // or from the test itself.
    pk::SceneObject& Element(pk::SceneObject& parent, pk::Vector2 size, const std::string& name = "Item") {
        return MakeElement(name, parent, {0, 0}, size);
    }

    static pk::Vector2 Anchored(pk::SceneObject& o) { return pk::RectTransform::Of(o).AnchoredPosition(); }
    static pk::Vector2 Size(pk::SceneObject& o) { return pk::RectTransform::Of(o).Size(); }

    pk::SceneObject* canvas = nullptr;
    int templates = 0;
};

// A grid of the given item widths (all 50 high) on a container `width` wide.
struct GridCase {
    const char* name;
    std::vector<float> widths;
    float width;
    pk::Vector2 spacing;
    std::vector<pk::Vector2> expected;  // anchored positions, in item order
    float height;
};
// Prints the case's name in place of its raw fields when a test fails.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }


// The fixture base is already a GoogleTest test class, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second test base.
class GridLayoutCenterRows : public LayoutComponentsTest, public ::testing::WithParamInterface<GridCase> {};

// The items are collected on waking, but the layout itself waits for the next frame. The container
// keeps its width, and its initial height of 10 is replaced by the height of the rows.
TEST_P(GridLayoutCenterRows, CentresEachRowAndWraps) {
    const GridCase& c = GetParam();
    std::vector<pk::SceneObject*> items;
    GridLayoutCenter* grid = nullptr;
    Build([&](pk::SceneObject& root) {
        pk::RectTransform::Of(root).SetSizeDelta({c.width, 10});
        for (float w : c.widths) items.push_back(&Element(root, {w, 50}));
        grid = &root.AddComponent<GridLayoutCenter>();
        grid->spacing = c.spacing;
    });
    ASSERT_EQ(grid->items.size(), c.widths.size());
    EXPECT_TRUE(grid->IsRefreshPending());
    Frame();
    EXPECT_FALSE(grid->IsRefreshPending());
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(Anchored(*items[i]), c.expected[i]) << "item " << i;
    EXPECT_FLOAT_EQ(Size(grid->Owner()).y, c.height);
    EXPECT_FLOAT_EQ(Size(grid->Owner()).x, c.width);
}

// TwoThenOne: two items and one gap make 210, so the row starts at -105 and the second item at
// -105 + 110 = 5; the third is alone and starts at -50. Half the vertical spacing lies above a
// row, giving y -10, then -10 - 70 = -80, and a height of 2 * 70 = 140. A gap after the last item
// doesn't count, so 210 fits a width of 210. In MixedWidths 40 + 80 + 60 exceeds 150, so the third
// item wraps.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayoutCenterRows,
    ::testing::Values(
        GridCase{"TwoThenOne", {100, 100, 100}, 220, {10, 20}, {{-105, -10}, {5, -10}, {-50, -80}}, 140},
        GridCase{"OneRowFitsWithTrailingSpacing", {100, 100}, 210, {10, 0}, {{-105, 0}, {5, 0}}, 50},
        GridCase{"OneAColumn", {100, 100}, 150, {10, 0}, {{-50, 0}, {-50, -50}}, 100},
        GridCase{"MixedWidths", {40, 80, 60}, 150, {0, 0}, {{-60, 0}, {-20, 0}, {-30, -50}}, 100},
        // An item too wide for any row leaves an empty band above it.
        GridCase{"TooWideFirst", {300, 50}, 200, {0, 0}, {{-150, -50}, {-25, -100}}, 150}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutComponentsTest, GridTakesContentChildrenInactiveOnesTooAndLaysOutAddedItemsOnce) {
    pk::SceneObject* content = nullptr;
    GridLayoutCenter* grid = nullptr;
    Build([&](pk::SceneObject& root) {
        pk::RectTransform::Of(root).SetSizeDelta({220, 10});
        // The grid must use this child as its container and not its own root.
        content = &Element(root, {220, 10}, "Content");
        Element(*content, {100, 50});
        // An inactive child still counts as an item and keeps its place in the grid, so the items
        // added below start the second row.
        Element(*content, {100, 50}).SetActive(false);
        grid = &root.AddComponent<GridLayoutCenter>();
        grid->spacing = {10, 0};
    });
    EXPECT_EQ(&grid->Content().Owner(), content);
    ASSERT_EQ(grid->items.size(), 2u);
    Frame();

    // Items added in one frame share one layout, parented under the content without keeping world position.
    pk::SceneObject& loose = Element(*canvas, {100, 50}, "Loose");
    // A position away from the origin shows what reparenting does: the anchored position stays
    // 300,300 under the new parent until the layout runs.
    pk::RectTransform::Of(loose).SetAnchoredPosition({300, 300});
    grid->AddItem(pk::RectTransform::Of(loose));
    pk::SceneObject& another = Element(*canvas, {100, 50}, "Another");
    grid->AddItem(pk::RectTransform::Of(another));
    EXPECT_EQ(loose.Parent(), content);
    EXPECT_EQ(Anchored(loose), (pk::Vector2{300, 300}));
    Frame();
    // Third and fourth of four items with two to a row: they take the second row, 50 lower, and
    // the height becomes 2 * 50 = 100.
    EXPECT_EQ(Anchored(loose), (pk::Vector2{-105, -50}));
    EXPECT_EQ(Anchored(another), (pk::Vector2{5, -50}));
    EXPECT_FLOAT_EQ(Size(grid->Owner()).y, 100);

    // The item list empties at once, while the child objects are checked only after a frame has
    // passed.
    grid->Clear();
    EXPECT_TRUE(grid->items.empty());
    Frame();
    EXPECT_EQ(content->ChildCount(), 0u);
}

// The request made while the grid is inactive must be kept, not dropped. The frame in between
// leaves the item at 0,0; once the grid is shown, the single item is centred with its left edge at
// -50.
TEST_F(LayoutComponentsTest, GridLayoutAskedWhileHiddenRunsWhenShown) {
    GridLayoutCenter* grid = nullptr;
    Build([&](pk::SceneObject& root) {
        pk::RectTransform::Of(root).SetSizeDelta({220, 10});
        grid = &root.AddComponent<GridLayoutCenter>();
        grid->spacing = {10, 0};
    });
    grid->Owner().SetActive(false);
    pk::SceneObject& item = Element(*canvas, {100, 50});
    grid->AddItem(pk::RectTransform::Of(item));
    Frame();
    EXPECT_EQ(Anchored(item), (pk::Vector2{0, 0}));
    grid->Owner().SetActive(true);
    Frame();
    EXPECT_EQ(Anchored(item), (pk::Vector2{-50, 0}));
}

// SetWidth(4) over 1..9 items of width 100 with spacing 10.
struct SetWidthCase {
    int items;
    // Width and spacing are the values expected after the call; the test itself always starts with
    // a spacing of 10.
    float width;
    float spacing;
};
void PrintTo(const SetWidthCase& c, std::ostream* os) { *os << c.items << " items"; }


class GridSetWidth : public LayoutComponentsTest, public ::testing::WithParamInterface<SetWidthCase> {};

TEST_P(GridSetWidth, ChoosesColumns) {
    const SetWidthCase& c = GetParam();
    GridLayoutCenter* grid = nullptr;
    Build([&](pk::SceneObject& root) {
        // A start width that no column count produces, so a result of 999 means SetWidth left the
        // container alone.
        pk::RectTransform::Of(root).SetSizeDelta({999, 10});
        for (int i = 0; i < c.items; ++i) Element(root, {100, 50});
        grid = &root.AddComponent<GridLayoutCenter>();
        grid->spacing = {10, 0};
    });
    // Width and spacing change within the call, so no frame is needed before the checks.
    grid->SetWidth(4);
    EXPECT_FLOAT_EQ(Size(grid->Owner()).x, c.width);
    EXPECT_FLOAT_EQ(grid->spacing.x, c.spacing);
}

// Four columns give 4 * 100 + 3 * 10 = 430 and are chosen for 4, 7 and 8 items. The counts 1, 2,
// 3, 5 and 6 get three columns with the spacing widened by 25: 3 * 100 + 2 * 35 = 370. With 9
// items nothing changes.
INSTANTIATE_TEST_SUITE_P(Cases, GridSetWidth,
                         ::testing::Values(SetWidthCase{1, 370, 35}, SetWidthCase{2, 370, 35}, SetWidthCase{3, 370, 35},
                                           SetWidthCase{4, 430, 10}, SetWidthCase{5, 370, 35}, SetWidthCase{6, 370, 35},
                                           SetWidthCase{7, 430, 10}, SetWidthCase{8, 430, 10},
                                           SetWidthCase{9, 999, 10}),
                         [](const ::testing::TestParamInfo<SetWidthCase>& info) {
                             return std::to_string(info.param.items) + "Items";
                         });

// Five items take the three-column branch, and the wider spacing is stored in the grid. A second
// call starts from it: 10 becomes 35, then 60, and the width is 3 * 100 + 2 * 60 = 420. Calling
// SetWidth twice is therefore not the same as calling it once.
TEST_F(LayoutComponentsTest, GridSetWidthKeepsTheWiderSpacing) {
    GridLayoutCenter* grid = nullptr;
    Build([&](pk::SceneObject& root) {
        for (int i = 0; i < 5; ++i) Element(root, {100, 50});
        grid = &root.AddComponent<GridLayoutCenter>();
        grid->spacing = {10, 0};
    });
    grid->SetWidth(4);
    grid->SetWidth(4);
    EXPECT_FLOAT_EQ(grid->spacing.x, 60);
    EXPECT_FLOAT_EQ(Size(grid->Owner()).x, 420);
}

// The active items and one gap make 100 + 10 + 50 = 160, so the row runs from -80 to 80. The item
// centres are -80 + 50 = -30 and -80 + 110 + 25 = 55. Only x is changed, and the hidden child is
// neither moved nor counted.
TEST_F(LayoutComponentsTest, HorizontalLayoutCentresActiveChildrenOnce) {
    pk::SceneObject *a = nullptr, *hidden = nullptr, *b = nullptr;
    MHorizontalLayout* row = nullptr;
    int refreshed = 0;
    Build([&](pk::SceneObject& root) {
        a = &MakeElement("A", root, {0, 7}, {100, 40});
        hidden = &MakeElement("Hidden", root, {1, 2}, {500, 40});
        hidden->SetActive(false);
        b = &MakeElement("B", root, {0, -3}, {50, 40});
        row = &root.AddComponent<MHorizontalLayout>();
        row->spacing = 10;
    });
    row->SetFunRefresh([&] { ++refreshed; });
    EXPECT_TRUE(row->IsRefreshPending());
    // A layout is already pending from waking. The second request must merge with it, so the
    // callback runs once.
    row->Refresh();
    Frame();
    EXPECT_FALSE(row->IsRefreshPending());
    EXPECT_EQ(refreshed, 1);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, -30);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().y, 7);
    EXPECT_FLOAT_EQ(b->GetTransform().LocalPosition().x, 55);
    EXPECT_FLOAT_EQ(b->GetTransform().LocalPosition().y, -3);
    EXPECT_EQ(Anchored(*hidden), (pk::Vector2{1, 2}));
    ASSERT_EQ(row->Items().size(), 2u);

    hidden->SetActive(true);
    // Activating a child isn't relied on to start a layout; the test asks for one, and the child
    // then takes its place between the other two.
    row->Refresh();
    Frame();
    EXPECT_EQ(refreshed, 2);
    // 100 + 500 + 50 + two gaps of 10 = 670.
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, -285);
    // The row now starts at -335: the middle item's centre is -335 + 110 + 250 = 25, and the last
    // one's is -335 + 110 + 510 + 25 = 310.
    EXPECT_FLOAT_EQ(hidden->GetTransform().LocalPosition().x, 25);
    EXPECT_FLOAT_EQ(b->GetTransform().LocalPosition().x, 310);
}

// Waking with nothing to arrange must not leave a layout pending.
TEST_F(LayoutComponentsTest, HorizontalLayoutWithoutChildrenWaitsForRefresh) {
    MHorizontalLayout* row = nullptr;
    Build([&](pk::SceneObject& root) { row = &root.AddComponent<MHorizontalLayout>(); });
    EXPECT_FALSE(row->IsRefreshPending());
}

// A fitted element that would like to be 300 x 80 and could be 120 x 30.
struct FitCase {
    const char* name;
    pk::ContentSizeFitter::FitMode horizontal, vertical;
    // Zero on an axis means no maximum there, not a maximum of zero.
    pk::Vector2 maxSize;
    pk::Vector2 expected;
    // Axes in the order their fitting ended, 0 for width and 1 for height; an unconstrained axis
    // doesn't appear.
    std::vector<int> finishedAxes;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }


class ContentSizeFitterCap : public LayoutComponentsTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ContentSizeFitterCap, FitsUpToTheMaximum) {
    const FitCase& c = GetParam();
    // The start size matches neither the minimum nor the preferred size, so 10 in a result means
    // that axis was left untouched.
    pk::SceneObject& o = Element(*canvas, {10, 10});
    auto& element = o.AddComponent<pk::LayoutElement>();
    element.SetMinSize({120, 30});
    element.SetPreferredSize({300, 80});
    auto& fitter = o.AddComponent<MContentSizeFitter>();
    fitter.SetHorizontalFit(c.horizontal);
    fitter.SetVerticalFit(c.vertical);
    fitter.maxSize = c.maxSize;
    std::vector<int> axes;
    // Reports the fitted rectangle along with the axis, once for each axis that was fitted.
    fitter.SetFittingAlongAxisFinish([&](pk::RectTransform& rect, int axis) {
        EXPECT_EQ(&rect, &pk::RectTransform::Of(o));
        axes.push_back(axis);
    });
    ui.UpdateLayout();
    EXPECT_EQ(Size(o), c.expected);
    EXPECT_EQ(axes, c.finishedAxes);
}

using Fit = pk::ContentSizeFitter::FitMode;
// The cap lowers a preferred size but never raises it: 300 becomes 200 under a cap of 200 and
// stays 300 under 400. It doesn't apply to a minimum fit, where 120 stands despite a cap of 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentSizeFitterCap,
    ::testing::Values(FitCase{"NoMaximum", Fit::PreferredSize, Fit::PreferredSize, {0, 0}, {300, 80}, {0, 1}},
                      FitCase{"WidthCapped", Fit::PreferredSize, Fit::PreferredSize, {200, 0}, {200, 80}, {0, 1}},
                      FitCase{"HeightCapped", Fit::PreferredSize, Fit::PreferredSize, {0, 50}, {300, 50}, {0, 1}},
                      FitCase{"CapAboveWish", Fit::PreferredSize, Fit::PreferredSize, {400, 90}, {300, 80}, {0, 1}},
                      FitCase{"MinimumIgnoresCap", Fit::MinSize, Fit::Unconstrained, {100, 0}, {120, 10}, {0}},
                      FitCase{"Unconstrained", Fit::Unconstrained, Fit::Unconstrained, {100, 0}, {10, 10}, {}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// The helpers need no scene object. They return the smaller of size and maximum, or the size
// itself where the maximum is 0. The second argument of GetMaxSize is the axis, here 0 for width.
TEST_F(LayoutComponentsTest, ContentSizeFitterCapHelpers) {
    MContentSizeFitter fitter;
    fitter.maxSize = {200, 0};
    EXPECT_FLOAT_EQ(fitter.GetMaxWidth(250), 200);
    EXPECT_FLOAT_EQ(fitter.GetMaxWidth(150), 150);
    EXPECT_FLOAT_EQ(fitter.GetMaxHeight(999), 999);
    EXPECT_FLOAT_EQ(fitter.GetMaxSize(250, 0), 200);
}

// A row of two self-sizing labels (preferred widths 100 and 60) with padding
// 5 on each side and spacing 10.
class FittedRowTest : public LayoutComponentsTest {
protected:
    // The flag is set inside the builder along with padding and spacing, so the group wakes with
    // its mode decided. Force-expand is on for width in both modes, which lets the tests show
    // where it takes effect.
    void BuildRow(bool childSizeFitter) {
        Build([&](pk::SceneObject& root) {
            pk::RectTransform::Of(root).SetSizeDelta({400, 50});
            for (float w : {100.0f, 60.0f}) {
                pk::SceneObject& label = Element(root, {10, 40}, "Label");
                label.AddComponent<pk::LayoutElement>().SetPreferredSize({w, 40});
                label.AddComponent<MContentSizeFitter>().SetHorizontalFit(Fit::PreferredSize);
                labels.push_back(&label);
            }
            group = &root.AddComponent<MHorizontalLayoutGroup>();
            group->IsChildSizeFitter = childSizeFitter;
            group->SetPadding({5, 5, 0, 0});
            group->SetSpacing(10);
            group->SetChildForceExpand(true, false);
        });
    }
    // Turns the anchored position, which refers to the pivot, into a left edge. A label 100 wide
    // with pivot 0.5 and anchored at 55 has its left edge at 55 - 50 = 5.
    float Left(int i) const {
        const auto& rect = pk::RectTransform::Of(*labels[i]);
        return rect.AnchoredPosition().x - rect.Size().x * rect.Pivot().x;
    }

    std::vector<pk::SceneObject*> labels;
    MHorizontalLayoutGroup* group = nullptr;
};

// The second label starts at 5 + 100 + 10 = 115. The preferred width is 5 + 100 + 10 + 60 + 5 =
// 180, and the padding of 10 added again makes 190. Height isn't driven and keeps its 50.
TEST_F(FittedRowTest, ChildFitsPlaceTheRowAndSizeTheGroup) {
    BuildRow(true);
    ui.UpdateLayout();
    EXPECT_FLOAT_EQ(Size(*labels[0]).x, 100);
    EXPECT_FLOAT_EQ(Size(*labels[1]).x, 60);
    // Packed from the left padding: force-expand is off while the children drive the row.
    EXPECT_FLOAT_EQ(Left(0), 5);
    EXPECT_FLOAT_EQ(Left(1), 115);
    // The preferred width (padding included) plus the padding once more.
    EXPECT_FLOAT_EQ(Size(group->Owner()).x, 190);
    EXPECT_FLOAT_EQ(Size(group->Owner()).y, 50);
    // Force-expand is only ignored for the layout; the caller's setting must still read as true
    // afterwards.
    EXPECT_TRUE(group->ChildForceExpandWidth());
}

// Of the 400, padding takes 10, the gap 10 and the labels 160, which leaves 220. The first slot is
// 100 + 110 = 210 wide and starts at 5, so the second starts at 5 + 210 + 10 = 225. The group
// keeps its own width.
TEST_F(FittedRowTest, WithoutChildFittersItIsAPlainHorizontalGroup) {
    BuildRow(false);
    ui.UpdateLayout();
    ui.UpdateLayout();  // the second pass sees the fitted widths
    // Force-expand shares the 220 to spare: each slot is 110 wider than its label.
    EXPECT_FLOAT_EQ(Left(0), 5);
    EXPECT_FLOAT_EQ(Left(1), 225);
    EXPECT_FLOAT_EQ(Size(group->Owner()).x, 400);
}

struct ScaleCase {
    const char* name;
    // Decides whether a single-axis factor is applied to both axes or to its own alone.
    WidgetBase::EnumRule rule;
    WidgetBase::EnumMode scaleMode, sizeMode;
    pk::Vector2 scale;  // local scale after waking
    pk::Vector2 size;   // of a 100 x 50 element
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }


class WidgetBaseScale : public LayoutComponentsTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(WidgetBaseScale, ScalesByTheScreen) {
    const ScaleCase& c = GetParam();
    // Set before the build, because the widget reads it on waking. The four values are the factors
    // for x, y, the smaller and the larger of them.
    SceneMgr::scale = {2, 1.5f, 1.5f, 2};  // a screen twice as wide and 1.5 times as high as the reference
    pk::SceneObject* o = nullptr;
    Build([&](pk::SceneObject& root) {
        pk::RectTransform::Of(root).SetSizeDelta({100, 50});
        auto& widget = root.AddComponent<WidgetBase>();
        widget.kScaleRule = c.rule;
        widget.kScaleMode = c.scaleMode;
        widget.kSizeMode = c.sizeMode;
        o = &root;
    });
    const pk::Vector3 s = o->GetTransform().LocalScale();
    EXPECT_EQ((pk::Vector2{s.x, s.y}), c.scale);
    // Depth must stay unscaled whatever the rule.
    EXPECT_FLOAT_EQ(s.z, 1);
    EXPECT_EQ(Size(*o), c.size);
}

using Rule = WidgetBase::EnumRule;
using Mode = WidgetBase::EnumMode;
// Under the uniform rule the x factor 2 goes to both axes; under the other it leaves y at 1. The
// min and max modes set both axes even when the rule isn't uniform. The size mode works on the
// rectangle and not on the scale: 100 x 50 times 2 is 200 x 100. Both shows the two are
// independent, with y scaled by 1.5 and the size multiplied by 1.5 to 150 x 75.
INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetBaseScale,
    ::testing::Values(ScaleCase{"Nothing", Rule::Uniform, Mode::None, Mode::None, {1, 1}, {100, 50}},
                      ScaleCase{"XNotUniform", Rule::NotUniform, Mode::ScaleX, Mode::None, {2, 1}, {100, 50}},
                      ScaleCase{"XUniform", Rule::Uniform, Mode::ScaleX, Mode::None, {2, 2}, {100, 50}},
                      ScaleCase{"YNotUniform", Rule::NotUniform, Mode::ScaleY, Mode::None, {1, 1.5f}, {100, 50}},
                      ScaleCase{"YUniform", Rule::Uniform, Mode::ScaleY, Mode::None, {1.5f, 1.5f}, {100, 50}},
                      ScaleCase{"Min", Rule::NotUniform, Mode::ScaleMin, Mode::None, {1.5f, 1.5f}, {100, 50}},
                      ScaleCase{"Max", Rule::NotUniform, Mode::ScaleMax, Mode::None, {2, 2}, {100, 50}},
                      ScaleCase{"SizeXNotUniform", Rule::NotUniform, Mode::None, Mode::ScaleX, {1, 1}, {200, 50}},
                      ScaleCase{"SizeMax", Rule::Uniform, Mode::None, Mode::ScaleMax, {1, 1}, {200, 100}},
                      ScaleCase{"Both", Rule::NotUniform, Mode::ScaleY, Mode::ScaleMin, {1, 1.5f}, {150, 75}}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutComponentsTest, WidgetBaseRefusesAnUnknownMode) {
    WidgetBase widget;
    // Written as a try block because the message is checked too, not just the exception's type.
    // FAIL catches the case where nothing is thrown.
    try {
        (void)widget.GetScaleRatio(static_cast<WidgetBase::EnumMode>(7));
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("kMode"), std::string::npos);
    }
}

struct SafeAreaCase {
    const char* name;
    // No value stands for a platform that reports no safe area, and it must leave the offset at 0.
    std::optional<pk::Vector2> safe;
    bool up;
    float top;  // the upper-right offset's y after waking
};
void PrintTo(const SafeAreaCase& c, std::ostream* os) { *os << c.name; }


class AreaFit : public LayoutComponentsTest, public ::testing::WithParamInterface<SafeAreaCase> {};

// The rectangle is stretched over its parent with zero offsets, so a negative upper offset is
// exactly how far the top was lowered. The safe area is set before the build, since the component
// applies it on waking. The lower edge must not move.
TEST_P(AreaFit, LowersTheTopBelowTheUnsafeBand) {
    const SafeAreaCase& c = GetParam();
    // 1280 pixels over 12.8 world units: a world unit is 100 pixels.
    pk::Camera::Main()->SetOrthographicSize(6.4f);
    pk::SafeArea::SetSize(c.safe);
    pk::SceneObject* o = nullptr;
    Build([&](pk::SceneObject& root) {
        auto& rect = pk::RectTransform::Of(root);
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsetMin({0, 0});
        rect.SetOffsetMax({0, 0});
        root.AddComponent<AreaFitComponent>().bUpOffset = c.up;
        o = &root;
    });
    EXPECT_NEAR(pk::RectTransform::Of(*o).OffsetMax().y, c.top, 1e-3);
    EXPECT_FLOAT_EQ(pk::RectTransform::Of(*o).OffsetMin().y, 0);
}

// Notch loses 1280 - 1180 = 100 pixels of height and lowers the top by 100. NarrowerOnly loses 20
// pixels of width, which has no effect on the top. With the flag off, the same notch changes
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, AreaFit,
                         ::testing::Values(SafeAreaCase{"Desktop", std::nullopt, true, 0},
                                           SafeAreaCase{"WholeScreen", pk::Vector2{720, 1280}, true, 0},
                                           SafeAreaCase{"Notch", pk::Vector2{720, 1180}, true, -100},
                                           SafeAreaCase{"NarrowerOnly", pk::Vector2{700, 1280}, true, 0},
                                           SafeAreaCase{"UpOffsetOff", pk::Vector2{720, 1180}, false, 0}),
                         [](const ::testing::TestParamInfo<SafeAreaCase>& info) { return std::string(info.param.name); });

// The model must begin with the word, in upper or lower case. Finding it further on, as in "my
// ipad", isn't enough, and a name shorter than the word must be refused without reading past its
// end.
TEST(AreaFitModel, TellsTabletsByModelName) {
    EXPECT_TRUE(AreaFitComponent::IsIPadModel("iPad13,4"));
    EXPECT_TRUE(AreaFitComponent::IsIPadModel("IPAD"));
    EXPECT_FALSE(AreaFitComponent::IsIPadModel("iPhone14,2"));
    EXPECT_FALSE(AreaFitComponent::IsIPadModel("ipa"));
    EXPECT_FALSE(AreaFitComponent::IsIPadModel("my ipad"));
    EXPECT_FALSE(AreaFitComponent::IsIPad());  // this machine
}

} // namespace
