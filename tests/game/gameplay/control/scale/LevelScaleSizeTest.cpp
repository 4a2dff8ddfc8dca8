/*
 * Checks how a board size, a screen size and a bound per axis become one uniform scale, and how
 * that scale reaches the scene. A table of cases drives CalculateScale on a component that stands
 * alone and compares the stored result. A separate test puts the component into an engine, where
 * Init applies the scale to a root object and sends an event. CalculateScale runs first in both,
 * because Scale and Init work from the value it leaves in the component.
 */
#include "game/gameplay/control/LevelScaleSize.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/core/events/EventSubscriber.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using Ornix::GamePlay::LevelScaleSize;

// One board on one screen. The bound in minScale acts as a cap on the result: a 3 x 1 board has
// room for 700 / 64 / 3 = 3.6 across, yet ends at 1.5 when both bounds are 1.5.
struct ScaleCase {
    const char* name;
    float sizeX, sizeY;
    pk::Vector2 screen;
    pk::Vector2 minScale;
    float scale;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

const ScaleCase kCases[] = {
    // ((1280 x 720 / 1280) - 20) / 64 / 10 = 1.09375, capped by the width bound.
    {"ten_wide_capped_to_one", 10, 5, {720, 1280}, {1, 1}, 1.0f},
    {"twenty_six_high_halves", 5, 26, {720, 1280}, {1, 1}, 0.5f},
    {"wide_board_binds_on_the_width", 20, 5, {720, 1280}, {1, 1}, 700.0f / 64 / 20},
    {"wider_screen_gives_more_room", 20, 5, {1080, 1280}, {1, 1}, std::min(1.0f, (1080.0f - 20) / 64 / 20)},
    {"largest_shipped_board_keeps_one", 9, 13, {720, 1280}, {1.5f, 1.5f}, 1.0f},
    {"small_board_grows_to_the_bound", 3, 1, {720, 1280}, {1.5f, 1.5f}, 1.5f},
    // Each bound on its own axis: the lower one binds a small board, so
    // reading either bound for both axes gives the other one.
    {"width_bound_below_the_height_bound", 3, 1, {720, 1280}, {0.8f, 1.5f}, 0.8f},
    {"height_bound_below_the_width_bound", 3, 1, {720, 1280}, {1.5f, 0.8f}, 0.8f},
    // A zero size divides to infinity, which the other terms bound.
    {"zero_wide", 0, 13, {720, 1280}, {1, 1}, 1.0f},
    {"zero_high", 9, 0, {720, 1280}, {1, 1}, 1.0f},
};

class LevelScaleSizeTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(LevelScaleSizeTest, one_scale_fits_the_level_on_the_screen) {
    const ScaleCase& c = GetParam();
    LevelScaleSize::Settings settings;
    settings._minScale = c.minScale;
    LevelScaleSize scale(settings);
    scale.CalculateScale(c.sizeX, c.sizeY, c.screen);
    EXPECT_FLOAT_EQ(scale.Scale(), c.scale);
    EXPECT_TRUE(std::isfinite(scale.Scale()));
}

INSTANTIATE_TEST_SUITE_P(Boards, LevelScaleSizeTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelScaleSizeInitTest, scales_the_root_uniformly_then_announces_it) {
    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::SceneObject& root = engine.CreateObject("BoardRoot");
    auto& scale = engine.CreateObject("Scale").AddComponent<LevelScaleSize>();
    scale.CalculateScale(5, 26, {720, 1280});
    float seen = 0;
    Tolvane::EventSystem::EventSubscriber subscriber;
    // The handler reads the root and ignores the event, so 0.5 in seen proves that the root was
    // scaled before the announcement. If no event came, seen would keep its 0.
    subscriber.Subscribe<Ornix::GamePlay::UpdateGameScaleEvent>(
        [&](const Ornix::GamePlay::UpdateGameScaleEvent&) { seen = root.GetTransform().LocalScale().x; });
    scale.Init(root);
    EXPECT_EQ(root.GetTransform().LocalScale().x, 0.5f);
    EXPECT_EQ(root.GetTransform().LocalScale().y, 0.5f);
    EXPECT_EQ(root.GetTransform().LocalScale().z, 0.5f);
    EXPECT_EQ(seen, 0.5f);
}

} // namespace
