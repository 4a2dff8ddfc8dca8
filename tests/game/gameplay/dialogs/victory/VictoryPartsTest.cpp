// The victory screen's arithmetic: how extra stars split among the flyers,
// and which cell the multiplier arrow stands on.
#include "game/gameplay/dialogs/victory/LeftRightMoveAdsCtl.h"
#include "game/gameplay/dialogs/victory/VictoryRewardView.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// In the small cases each flyer carries two stars and the last takes what is left: 7 makes three
// flyers with 2, 2 and 3. Grants of 0 and 1 still get one flyer.
TEST(VictoryRewardViewTest, extra_stars_split_into_at_most_forty_flyers_whose_sum_is_the_grant) {
    struct Case {
        int extra;
        std::vector<int> shares;
    } cases[] = {
        {24, std::vector<int>(12, 2)},  // 12 stars at x3
        {3, {3}},                       // 3 stars at x2
        {0, {0}},                       // no stars at x5
        {1, {1}},
        {7, {2, 2, 3}},                 // the last flyer carries the remainder
    };
    for (const Case& c : cases) EXPECT_EQ(VictoryRewardView::FlyerShares(c.extra), c.shares) << c.extra;
    // From 81 on, flyers of two stars would pass the limit of forty. Only the number of flyers and
    // their sum are checked here, not how the stars are spread.
    for (int extra : {81, 99, 100, 1234}) {
        const auto shares = VictoryRewardView::FlyerShares(extra);
        EXPECT_EQ(shares.size(), 40u) << extra;
        EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), extra) << extra;
    }
}

// Builds a bar by hand, with an arrow as its child, so cell bounds and arrow positions share the
// bar's local x axis. The engine owns both objects; arrow and control are plain pointers into it.
class MultiplierBarTest : public ::testing::Test {
protected:
    MultiplierBarTest() {
        pk::SceneObject& bar = engine.CreateObject("Bar");
        arrow = &engine.CreateObject("Arrow", &bar);
        control = &bar.AddComponent<LeftRightMoveAdsCtl>();
        // Seven cells 10 wide from 0 to 70, with a gap between the third and fourth.
        for (int i = 0; i < 7; ++i) {
            // The fourth cell and those after it shift by 2: the third ends at 30, the fourth
            // covers 32 to 42 and the last 62 to 72.
            const float left = 10.0f * i + (i >= 3 ? 2.0f : 0.0f);
            control->lattices.push_back({LeftRightMoveAdsCtl::_ayMultiple[static_cast<std::size_t>(i)], left, left + 10, {}});
        }
        control->arrowTra = pk::Ref<pk::SceneObject>(*arrow);
    }
    // Places the arrow directly, without a sweep, so a reading depends on x alone.
    int At(float x) {
        arrow->GetTransform().SetLocalPosition({x, 0, 0});
        return control->GetMultiple();
    }
    // The engine is built on the clock and the tweens on the engine, so this order of declaration
    // also destroys them safely in reverse.
    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::TweenManager tweens{engine};
    pk::SceneObject* arrow = nullptr;
    LeftRightMoveAdsCtl* control = nullptr;
};

TEST_F(MultiplierBarTest, the_arrow_reads_its_cell_bounds_included_and_a_gap_takes_the_nearer_cell) {
    EXPECT_EQ(At(0), 2);
    EXPECT_EQ(At(10), 2) << "a shared bound belongs to the first cell";
    EXPECT_EQ(At(15), 3);
    EXPECT_EQ(At(35), 5);
    EXPECT_EQ(At(72), 2);
    EXPECT_EQ(At(30.5f), 4) << "in the gap, nearer the third cell";
    EXPECT_EQ(At(31.5f), 5) << "in the gap, nearer the fourth cell";
    EXPECT_EQ(At(-5), 2) << "before the first cell";
    EXPECT_EQ(At(90), 2) << "past the last cell";
}

TEST_F(MultiplierBarTest, the_sweep_runs_from_the_first_left_bound_to_the_last_right_bound_and_back_until_stopped) {
    std::vector<int> seen;
    control->CallBack = [&](int m) { seen.push_back(m); };
    control->Move();
    EXPECT_FLOAT_EQ(arrow->GetTransform().LocalPosition().x, 0);
    // The arrow is sampled once a frame and may turn between two samples, so the furthest x is
    // only expected within 0.5 of 72.
    float furthest = 0;
    for (int i = 0; i < 90; ++i) {  // 1.5 s out
        clock.Advance(1.0 / 60);
        engine.Frame();
        furthest = std::max(furthest, arrow->GetTransform().LocalPosition().x);
    }
    EXPECT_NEAR(furthest, 72, 0.5f);
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), 5) != seen.end());
    control->SetStop();
    const float stopped = arrow->GetTransform().LocalPosition().x;
    // Half a second in one frame would visibly move an arrow that was still sweeping.
    clock.Advance(0.5);
    engine.Frame();
    EXPECT_FLOAT_EQ(arrow->GetTransform().LocalPosition().x, stopped) << "the arrow stays where it stopped";
    EXPECT_FALSE(control->Sweeping());
}

} // namespace
