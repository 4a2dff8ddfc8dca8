#include "GameSceneFixture.h"

#include "game/core/events/EventSubscriber.h"
#include "game/gameplay/hud/StepView.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/ui/audio/AudioMgr.h"
#include "game/ui/controls/MText.h"
#include "platform/audio/Audio.h"
#include "platform/audio/null/NullAudioBackend.h"

#include <memory>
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

// The select sound answers the click itself, whatever the board does with it.
TEST_F(GameSceneTest, every_click_on_the_board_plays_the_select_sound_also_on_an_empty_cell) {
    auto audio = std::make_shared<pk::NullAudioBackend>();
    pk::Audio::Install(audio);
    struct Uninstall {
        ~Uninstall() { pk::Audio::Install(nullptr); }
    } uninstall;
    AudioMgr::I().Initialize();
    Enter(1);
    struct Click {
        const char* what;
        Vector2Int cell;
        std::size_t piecesAfter;
    };
    for (const Click& c : {Click{"an arrow that flies off", {2, 0}, 2}, Click{"the cell it left", {2, 0}, 2},
                           Click{"a blocked arrow", {0, 0}, 2}}) {
        SCOPED_TRACE(c.what);
        Run(0.2);  // past the sound's repeat interval
        audio->ClearRequests();
        TapCell(c.cell);
        EXPECT_EQ(Board().Nodes().size(), c.piecesAfter);
        std::vector<std::string> started;
        for (const auto& r : audio->Requests())
            if (r.op == pk::NullAudioBackend::Op::Start) started.push_back(r.clip);
        EXPECT_EQ(started, std::vector<std::string>{"Audio/model_select"});
    }
}

// Presses give the views their touch: down, then up on the same cell or not.
TEST_F(GameSceneTest, a_press_and_its_release_become_touches_of_the_pressed_cell) {
    Enter(1);
    std::vector<std::string> touches;
    Tolvane::EventSystem::EventSubscriber subscriber;
    subscriber.Subscribe<NodeTouchEvent>([&](const NodeTouchEvent& e) {
        touches.push_back(std::string(e.IsDown() ? "down " : "up ") + std::to_string(e.Node()->Index().x) +
                          (e.IsUpInSameNode() ? " same" : " elsewhere"));
    });
    // A release with no press before it is ignored.
    events.Post({pk::PointerPhase::Up, pk::kMousePointer, ScreenOfCell({1, 0})});
    Frame();
    EXPECT_TRUE(touches.empty());

    events.Post({pk::PointerPhase::Down, pk::kMousePointer, ScreenOfCell({1, 0})});
    events.Post({pk::PointerPhase::Up, pk::kMousePointer, ScreenOfCell({0, 0})});
    Frame();
    EXPECT_EQ(touches, (std::vector<std::string>{"down 1 elsewhere", "up 1 elsewhere"}));
    EXPECT_EQ(Board().Nodes().size(), 3u);  // no click: the pointer left the press

    touches.clear();
    TapCell({0, 0});
    EXPECT_EQ(touches, (std::vector<std::string>{"down 0 elsewhere", "up 0 same"}));
}

// Every cell of a board, at the scales the board scale gives (a fitting
// board, a board too tall for the screen, a small one enlarged), reached by
// a press at its screen position, at its centre and near its edges.
struct ScaleCase {
    const char* name;
    float scale;
    int levelFile;
    std::size_t pieces;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name << " (scale " << c.scale << ")"; }

class TapScaleTest : public GameSceneFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TapScaleTest, a_press_at_a_cells_screen_position_reaches_that_cell) {
    const int level = LevelPlaying(GetParam().levelFile);
    ASSERT_GT(level, 0);
    MarkGuidanceSeen();
    Enter(level);
    ASSERT_EQ(Board().Nodes().size(), GetParam().pieces);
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
                ASSERT_EQ(touched.size(), 1u) << "cell (" << piece->Index().x << ", " << piece->Index().y << ") at " << at.x << ", " << at.y << " hits " << (events.Raycast(at) ? events.Raycast(at)->Name() : std::string("nothing"));
                EXPECT_EQ(touched[0], piece->Index());
            }
            EXPECT_EQ(View().GetIndex({Camera().ScreenToWorldPoint({at.x, at.y, 10}).x,
                                       Camera().ScreenToWorldPoint({at.x, at.y, 10}).y}),
                      piece->Index());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, TapScaleTest,
                         // The shipped level file with the most pieces (84 on 9 x 13
                         // cells) and a small one that the scale enlarges.
                         ::testing::Values(ScaleCase{"fits", 1.0f, 103, 84}, ScaleCase{"twice_too_tall", 0.5f, 103, 84},
                                           ScaleCase{"enlarged", 1.5f, 2, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
