#include "GameSceneFixture.h"

#include "game/core/events/EventSubscriber.h"
#include "game/gameplay/hud/StepView.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/ui/controls/MText.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using Ornix::GamePlay::NodeBase;
using Ornix::GamePlay::NodeTouchEvent;

class GameSceneTest : public GameSceneFixture {};

TEST_F(GameSceneTest, the_level_is_built_from_the_tables_for_the_stored_level_number) {
    Enter(3);
    const auto row = LevelManager::I().GetLevelDataConfig(3);
    ASSERT_TRUE(row);
    EXPECT_EQ(Board().LevelDataId(), row->LevelShape);
    EXPECT_EQ(Board().Steps(), row->LevelSteps);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    EXPECT_EQ(DB::User->CurLv(), 3);
    // One view per piece, under the board root.
    EXPECT_EQ(View().NodeViews().size(), Board().Nodes().size());
    EXPECT_EQ(GM().Root()->ChildCount(), Board().Nodes().size());
    // The step counter shows the budget with the two-digit label.
    auto* step = GM().GetStepControl().View();
    ASSERT_NE(step, nullptr);
    ASSERT_NE(step->CurrentText(), nullptr);
    EXPECT_EQ(step->CurrentText()->GetText(), std::to_string(row->LevelSteps));
    EXPECT_EQ(step->CurrentText(), step->timeTexts[1].Get());
}

TEST_F(GameSceneTest, taps_at_the_arrows_screen_positions_play_level1_and_level2_follows) {
    Enter(1);
    ASSERT_EQ(Board().Nodes().size(), 3u);
    // The arrows point right along one row; the front one goes first.
    for (int x = 2; x >= 0; --x) {
        TapCell({x, 0});
        Run(0.3);
    }
    EXPECT_EQ(GM().Status(), GameStatus::Victory);
    Run(1.2);  // the pass waits 0.5 s, tears down, waits 0.5 s, then the next level
    EXPECT_EQ(DB::User->MaxLv(), 2);
    ASSERT_NE(GM().GetLevel(), nullptr);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    EXPECT_EQ(Board().LevelDataId(), LevelManager::I().GetLevelDataConfig(2)->LevelShape);
}

TEST_F(GameSceneTest, a_blocked_tap_changes_nothing_and_a_tap_off_the_board_neither) {
    Enter(1);
    TapCell({0, 0});  // behind two arrows
    Tap({20, 20});
    Run(0.3);
    EXPECT_EQ(Board().Nodes().size(), 3u);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
}

// Every cell of the largest shipped board, at the scales the board scale
// gives (a fitting board, a board too tall for the screen, a small one
// enlarged), reached by a press at its screen position, at its centre and
// near its edges.
struct ScaleCase {
    const char* name;
    float scale;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name << " (scale " << c.scale << ")"; }

class TapScaleTest : public GameSceneFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TapScaleTest, a_press_at_a_cells_screen_position_reaches_that_cell) {
    Enter(103);  // 9 x 13 cells
    GM().Root()->GetTransform().SetLocalScale({GetParam().scale, GetParam().scale, 1});
    std::vector<Vector2Int> touched;
    Tolvane::EventSystem::EventSubscriber subscriber;
    subscriber.Subscribe<NodeTouchEvent>([&](const NodeTouchEvent& e) {
        if (e.IsDown() && e.Node()) touched.push_back(e.Node()->Index());
    });
    // A hair inside the cell's edges: cells are 1 x 0.9 units.
    const pk::Vector3 offsets[] = {{0, 0, 0}, {0.45f, 0.4f, 0}, {-0.45f, -0.4f, 0}};
    std::vector<NodeBase*> pieces(Board().Nodes().begin(), Board().Nodes().end());
    for (NodeBase* piece : pieces) {
        for (const pk::Vector3& offset : offsets) {
            touched.clear();
            const pk::Vector2 at = ScreenOf(View().GetNodePositionLocal(piece->Index()) + offset);
            events.Post({pk::PointerPhase::Down, pk::kMousePointer, at});
            Frame();
            events.PostCancelAll();
            Frame();
            // A locked piece takes no touch; the cell is still found.
            if (!piece->Blocked()) {
                ASSERT_EQ(touched.size(), 1u) << "cell (" << piece->Index().x << ", " << piece->Index().y << ")";
                EXPECT_EQ(touched[0], piece->Index());
            }
            EXPECT_EQ(View().GetIndex({Camera().ScreenToWorldPoint({at.x, at.y, 10}).x,
                                       Camera().ScreenToWorldPoint({at.x, at.y, 10}).y}),
                      piece->Index());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, TapScaleTest,
                         ::testing::Values(ScaleCase{"fits", 1.0f}, ScaleCase{"twice_too_tall", 0.5f},
                                           ScaleCase{"enlarged", 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
