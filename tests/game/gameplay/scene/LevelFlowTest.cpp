/*
 * Plays whole stretches of a level through the real scene: hammer use, restart, running out of
 * steps, victory, leaving, and levels that cannot be built. Input goes in as taps at screen
 * positions or as pause events, and the virtual clock is run on until dialogs and scene changes
 * have had their time. Results are read back from the manager's status, the board and the player
 * records. Tables, the resource root and the random source are shared by the whole process, so a
 * case changes them before the scene loads and the teardown puts them back or clears them.
 */
#include "GameSceneFixture.h"

#include "game/gameplay/dialogs/failure/FailureDialog.h"

#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/player/PropID.h"
#include "game/ui/frame/BlackCutDialog.h"
#include "game/ui/frame/TipDialog.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Ornix::GamePlay::NodeBase;
using Ornix::GamePlay::NodeType;

class LevelFlowTest : public GameSceneFixture {
protected:
    // Returns the first unblocked piece of the type in board order, or null when there is none.
    // With movable set, the piece must also be one the board would let move now.
    NodeBase* First(NodeType type, bool movable) {
        for (NodeBase* node : Board().Nodes()) {
            if (node->Type() != type || node->Blocked()) continue;
            if (!movable || Board().IsNodeMovable(*node)) return node;
        }
        return nullptr;
    }
    int UseNum(PropID id) const { return DB::Bag->GetUseNum(id); }
};

// A saw refuses the hammer: the mode ends, but the stock and the piece stay. An arrow is taken and
// costs one hammer.
TEST_F(LevelFlowTest, the_hammer_takes_a_piece_once_and_hammer_mode_ends_after_every_hammer_tap) {
    MarkGuidanceSeen();
    Enter(57);  // arrows and saws
    DB::Bag->Modify(PropID::Hammer, 3, "Test");
    // Read after the grant, so the later checks hold whatever stock the player started with.
    const int hammers = DB::Bag->GetProp(PropID::Hammer);
    NodeBase* saw = First(NodeType::Saw, false);
    ASSERT_NE(saw, nullptr);
    GM().ChangeHammerMode(true);
    TapCell(saw->Index());
    EXPECT_FALSE(GM().HammerActivated);
    EXPECT_EQ(DB::Bag->GetProp(PropID::Hammer), hammers);
    EXPECT_EQ(Board().GetNode(saw->Index()), saw);

    NodeBase* arrow = First(NodeType::Arrow, false);
    // The cell is copied before the tap because the piece is gone from the board afterwards.
    const Vector2Int cell = arrow->Index();
    const int steps = Board().Steps();
    GM().ChangeHammerMode(true);
    TapCell(cell);
    EXPECT_FALSE(GM().HammerActivated);
    EXPECT_EQ(DB::Bag->GetProp(PropID::Hammer), hammers - 1);
    EXPECT_EQ(UseNum(PropID::Hammer), 1);
    EXPECT_EQ(Board().GetNode(cell), nullptr);
    EXPECT_EQ(Board().Steps(), steps);  // a plain piece hammered costs no step
}

// Only spending counts as use: the grant of 2 leaves the count at 0 and the -1 raises it to 1.
TEST_F(LevelFlowTest, restart_keeps_the_levels_prop_uses_and_the_next_level_clears_them) {
    Enter(3);
    DB::Bag->Modify(PropID::Hammer, 2, "Test");
    DB::Bag->Modify(PropID::Hammer, -1, "Game");
    ASSERT_EQ(UseNum(PropID::Hammer), 1);
    GM().Reset();
    EXPECT_EQ(UseNum(PropID::Hammer), 1);
    GM().Next();
    EXPECT_EQ(UseNum(PropID::Hammer), 0);
}

TEST_F(LevelFlowTest, a_level_out_of_steps_fails_and_the_failure_dialog_restarts_it_with_its_budget) {
    Enter(3);
    // A streak above zero makes its reset by the failure visible.
    DB::User->WinStreak(4);
    const int budget = Board().Steps();
    // With a budget of 20, for example, this adds -19 and leaves 1.
    Board().AddStep(1 - budget);  // one step left
    NodeBase* arrow = First(NodeType::Arrow, true);
    ASSERT_NE(arrow, nullptr);
    std::vector<GameStatus> statuses;
    // Subscribed after Enter, so the Playing status of the first build is not recorded.
    const auto token = EventMgr::On(GameManager::StatusChangeKey, [&](GameStatus s) { statuses.push_back(s); });
    TapCell(arrow->Index());
    EXPECT_EQ(GM().Status(), GameStatus::Failure);
    // Taps no longer reach the board.
    const std::size_t left = Board().Nodes().size();
    if (NodeBase* other = First(NodeType::Arrow, true)) TapCell(other->Index());
    EXPECT_EQ(Board().Nodes().size(), left);
    Run(0.5);
    UIMgr::Entry entry;
    ASSERT_TRUE(UIMgr::TryGet<FailureDialog>(entry));
    TapObject(*entry->UIBase->Owner().Find("Panel/RestartBtn"));
    Run(0.5);
    EventMgr::Off(GameManager::StatusChangeKey, token);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    EXPECT_EQ(Board().Steps(), budget);
    EXPECT_EQ(DB::User->WinStreak(), 0);
    EXPECT_EQ(statuses, (std::vector<GameStatus>{GameStatus::Failure, GameStatus::Playing}));
}

TEST_F(LevelFlowTest, a_pause_during_the_victory_changes_nothing) {
    Enter(1);
    // No time is run between the taps beyond their own frames, so the status is still Victory and
    // the next level has not been loaded.
    for (int x = 2; x >= 0; --x) TapCell({x, 0});
    ASSERT_EQ(GM().Status(), GameStatus::Victory);
    EventMgr::Emit(GameManager::PauseKey, true, std::string("Pause"));
    EXPECT_EQ(GM().Status(), GameStatus::Victory);
}

TEST_F(LevelFlowTest, a_fixed_row_naming_a_missing_level_row_still_gives_a_board) {
    // Changed before Enter, because the level is chosen while the scene loads. The fixture clears
    // the tables afterwards.
    ConfigManager::cfgLevelFixed[4].LevelId = 99999;
    Enter(4);
    EXPECT_EQ(GM().Status(), GameStatus::Playing);
    EXPECT_FALSE(Board().Nodes().empty());
    EXPECT_EQ(View().NodeViews().size(), Board().Nodes().size());
}

TEST_F(LevelFlowTest, leaving_the_scene_tears_the_level_down) {
    Enter(1);
    TapCell({2, 0});
    Run(0.9);  // its star lands while the old scene fades out, after the manager is gone
    // Counted while the level is still live, so a lower count later shows that the teardown
    // unsubscribed.
    const std::size_t before = Tolvane::EventSystem::EventDispatcher::HandlerCount(
        Tolvane::EventSystem::EventTypeOf<Ornix::GamePlay::NodeRemovedEvent>());
    SceneMgr::LoadScene(SceneShells::MainScene);
    Run(1.5);
    EXPECT_EQ(GameManager::I(), nullptr);
    EXPECT_LT(Tolvane::EventSystem::EventDispatcher::HandlerCount(
                  Tolvane::EventSystem::EventTypeOf<Ornix::GamePlay::NodeRemovedEvent>()),
              before);
    EXPECT_EQ(EventMgr::Count(GameManager::PauseKey), 0u);
}

// A level whose board cannot be built leaves nobody under the black cover:
// the player is back at home with a tip, and the fault is logged.
struct UnbuiltCase {
    const char* name;
    // Runs before the scene is entered. The folder does not exist yet; a case that needs it
    // creates it.
    std::function<void(const std::filesystem::path& folder)> breakIt;
    const char* logged;
};
void PrintTo(const UnbuiltCase& c, std::ostream* os) { *os << c.name; }

// Answers every draw with 0: a missing level file is replaced by Level2.
class FirstDraw final : public pk::RandomSource {
public:
    // The upper bound is ignored, so a draw gives 0 only when its range starts at 0.
    int Range(int minInclusive, int) override { return minInclusive; }
    float Range(float minInclusive, float) override { return minInclusive; }
};

class UnbuiltLevelTest : public LevelFlowTest, public ::testing::WithParamInterface<UnbuiltCase> {
protected:
    // Runs before the fixture's own teardown. The resource root is moved back before the folder it
    // may point to is deleted. remove_all deletes symlinks without following them, so the shipped
    // assets survive, and a folder that was never created is no error.
    ~UnbuiltLevelTest() override {
        pk::Random::SetEngine(nullptr);
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        std::filesystem::remove_all(folder);
    }
    // The process id keeps test processes running side by side out of each other's folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("plonkit-unbuilt-" + std::to_string(getpid()));
};

TEST_P(UnbuiltLevelTest, goes_back_home_with_a_tip) {
    GetParam().breakIt(folder);
    pk::Log::Capture log;
    DB::User->MaxLv(1);
    // Enter cannot be used here, since it asserts that a manager and a level exist.
    BlackCutDialog::EnterGame();
    Run(1);
    EXPECT_TRUE(log.Contains(GetParam().logged, pk::LogLevel::Error));
    EXPECT_TRUE(log.Contains("no board is built, back to the home screen", pk::LogLevel::Error));
    Run(1.5);
    EXPECT_EQ(SceneMgr::GetCurSceneName(), SceneShells::MainScene);
    EXPECT_EQ(GameManager::I(), nullptr);
    const BlackCutDialog* cover = BlackCutDialog::I.Get();
    // The cover may be destroyed, inactive or still closing by now; each counts as lifted.
    EXPECT_TRUE(!cover || !cover->Owner().ActiveInHierarchy() || cover->IsClosing()) << "the cover is lifted";
    UIMgr::Entry entry;
    ASSERT_TRUE(UIMgr::TryGet<TipDialog>(entry));
    auto* tip = dynamic_cast<TipDialog*>(entry->UIBase.Get());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->contentTex->GetText(), "This level could not be loaded.\nPlease try again later.");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnbuiltLevelTest,
    ::testing::Values(
        UnbuiltCase{"no_level_row",
                    [](const std::filesystem::path&) {
                        ConfigManager::cfgLevelData.clear();
                        // Run again so that the manager works from the emptied table.
                        LevelManager::I().InitData();
                    },
                    "no level row for level 1"},
        UnbuiltCase{"neither_the_level_file_nor_its_replacement",
                    [](const std::filesystem::path& folder) {
                        // The shipped resources without Level2, the replacement drawn.
                        namespace fs = std::filesystem;
                        const fs::path assets(PLONKIT_ASSETS_DIR);
                        // LevelData is a real directory, not a link, so that a single file can be
                        // left out of it. This call creates the parent folder too.
                        fs::create_directories(folder / "LevelData");
                        for (const auto& e : fs::directory_iterator(assets))
                            if (e.path().filename() != "LevelData") fs::create_directory_symlink(e.path(), folder / e.path().filename());
                        for (const auto& e : fs::directory_iterator(assets / "LevelData"))
                            if (e.path().filename() != "Level2.json")
                                fs::create_symlink(e.path(), folder / "LevelData" / e.path().filename());
                        pk::Resources::SetRoot(folder);
                        pk::Random::SetEngine(std::make_unique<FirstDraw>());
                        // Every row is changed, so whichever one level 1 picks names a missing
                        // file.
                        for (auto& row : ConfigManager::cfgLevelData) row.LevelShape = 99999;
                    },
                    "level 1 has no usable level file"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
