/*
 * Checks how a canvas turns the screen size into a scale factor and how that scale reaches the
 * elements below it. A table test covers the formula by itself. The layout tests set a screen
 * size, call UpdateLayout, and then read corners or scales, which must follow in that order.
 */
#include "UiFixture.h"

namespace {

struct ScaleCase {
    const char* name;
    pk::Vector2 screen;
    float match;
    float expect;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, scale_factor_matches_width_or_height) {
    const ScaleCase& c = GetParam();
    EXPECT_NEAR(pk::Canvas::ComputeScaleFactor(c.screen, {720, 1280}, c.match), c.expect, 1e-4);
}

// The factor is the width ratio at match 0, the height ratio at match 1, and a geometric blend
// between. For 1080 x 2400 that is 1080 / 720 = 1.5 or 2400 / 1280 = 1.875.
INSTANTIATE_TEST_SUITE_P(Table, CanvasScaleTest,
    ::testing::Values(
        ScaleCase{"reference", {720, 1280}, 0, 1},
        ScaleCase{"full_hd_width", {1080, 1920}, 0, 1.5f},
        ScaleCase{"tall_phone_width", {1080, 2400}, 0, 1.5f},
        ScaleCase{"tall_phone_height", {1080, 2400}, 1, 1.875f},
        ScaleCase{"tablet_half_way", {1536, 2048}, 0.5f, 1.847521f},  // sqrt(2.1333 * 1.6)
        ScaleCase{"landscape_height", {1280, 720}, 1, 0.5625f}),
    [](const auto& info) { return std::string(info.param.name); });

class CanvasLayoutTest : public UiFixture {};

TEST_F(CanvasLayoutTest, a_stretched_panel_covers_the_screen_at_any_size) {
    auto& canvas = MakeCanvas();
    auto& panel = pk::RectTransform::Of(engine.CreateObject("panel", &canvas.Owner()));
    panel.SetAnchors({0, 0}, {1, 1});
    // With the anchors at opposite corners the size is a difference from the parent's size, so
    // zero means exactly as large as the parent.
    panel.SetSizeDelta({0, 0});
    auto& badge = pk::RectTransform::Of(engine.CreateObject("badge", &canvas.Owner()));
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.SetSizeDelta({100, 100});

    // The same canvas goes through all sizes, up and then down, so each layout has to replace the
    // one before it.
    for (pk::Vector2 screen : {pk::Vector2{720, 1280}, pk::Vector2{1080, 2400}, pk::Vector2{360, 640}}) {
        ui.SetScreenSize(screen);
        ui.UpdateLayout();
        const float scale = screen.x / 720;
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(), scale);
        const auto corners = panel.WorldCorners();
        EXPECT_NEAR(corners[0].x, 0, 1e-3);
        EXPECT_NEAR(corners[0].y, 0, 1e-3);
        EXPECT_NEAR(corners[2].x, screen.x, 1e-3);
        EXPECT_NEAR(corners[2].y, screen.y, 1e-3);
        // A 100-unit badge in the top-right corner is 100 x scale pixels there.
        EXPECT_NEAR(badge.WorldCorners()[0].x, screen.x - 100 * scale, 1e-3);
        EXPECT_NEAR(badge.WorldCorners()[0].y, screen.y - 100 * scale, 1e-3);
    }
}

TEST_F(CanvasLayoutTest, nested_canvas_keeps_the_parent_scale_and_sorts_on_its_own_only_when_overriding) {
    auto& root = MakeCanvas();
    root.SetSortingOrder(3);
    auto& nestedObject = engine.CreateObject("nested", &root.Owner());
    auto& nested = nestedObject.AddComponent<pk::Canvas>();
    EXPECT_FALSE(nested.IsRootCanvas());
    // Without an override the nested canvas sorts with its root's order.
    EXPECT_EQ(nested.EffectiveSortKey().order, 3);
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(9);
    EXPECT_EQ(nested.EffectiveSortKey().order, 9);

    ui.SetScreenSize({1440, 2560});
    ui.UpdateLayout();
    // The scale is 1440 / 720 = 2 and must be applied once; a nested canvas that scaled again
    // would show 4.
    EXPECT_FLOAT_EQ(nestedObject.GetTransform().LossyScale().x, 2);
}

} // namespace
