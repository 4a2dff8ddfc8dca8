// The real program, in a real window under Xvfb, plays whole levels to their
// wins from the checker's winning tap list, tapped at the cells' screen
// points: Level1, the first wheel level and the first cube-group level, each
// in two skins, and a board of 13 rows, whose cells stand 0.9 units apart. Each case keeps three screenshots under the build tree (before
// the first tap, in the middle of the last fly-out, at the win) to be looked at.
#include "PlayScript.h"

#include "game/gameplay/control/GameSceneTemplates.h"
#include "game/gameplay/control/LevelScaleSize.h"
#include "platform/render/sdl/RgbaImage.h"
#include "platform/storage/SqlitePrefStore.h"
#include "tools/levelcheck/CheckedBoard.h"
#include "tools/levelcheck/LevelFile.h"
#include "tools/levelcheck/Solver.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {
using namespace e2eplay;

struct WinCase {
    const char* name;
    const char* levelConst;  // the base_const field naming the level number; empty for a number of its own
    int skin;
    int level = 1;  // without a levelConst
    // Without rewarded videos no piece turns into a special gold block,
    // whose dialog would take the taps of a long play.
    bool noVideos = false;
    bool guidance = false;  // a guidance box opens over the board (first wheel boards and Level1 are found alone)
};

void PrintTo(const WinCase& c, std::ostream* out) { *out << c.name; }

// The classic skin (1) and the neon one (5) draw unlike each other.
const WinCase kCases[] = {
    {"Level1_classic", "", 1},
    {"Level1_neon", "", 5},
    {"first_wheel_level_classic", "LevelIdForGear", 1},
    {"first_wheel_level_neon", "LevelIdForGear", 5},
    {"first_cube_group_level_classic", "LevelIdForJelly", 1},
    {"first_cube_group_level_neon", "LevelIdForJelly", 5},
    // 13 rows of arrows, a few of them locked: the locks' guidance box comes first.
    {"thirteen_rows_classic", "", 1, 58, true, true},
};

int LevelNumber(const WinCase& c) {
    if (*c.levelConst == 0) return c.level;
    return ReadJson(fs::path(PLONKIT_ASSETS_DIR) / "Json" / "Const" / "base_const.json").at(c.levelConst).get<int>();
}

class WinLevelsTest : public ProgramRunner, public ::testing::WithParamInterface<WinCase> {
protected:
    void Prepare(int level, int skin) {
        fs::create_directories(folder / "data");
        pk::SqlitePrefStore store(folder / "data" / "prefs.sqlite");
        store.SetInt("User.maxLv", level);
        // A player this far has a few player levels; from the first ones the
        // level-up box would open in the middle of the board and take its
        // taps, and a long board still gathers a few levels' score.
        store.SetInt("Bag.userLevel", 20);
        store.SetInt("Bag.userLevelScore", 0);
        store.SetInt("Skin.currentSkinID", skin);
        store.SetString("Skin.unLockSkins", "[1,2,3,4,5,6]");
        store.SetString("Skin.alreadyGetSkins", "[1,2,3,4,5,6]");
        store.Flush();
    }
    // One run to a frame; the data folder starts as prepared each time.
    Outcome Shot(const std::string& script, int frame, const fs::path& png, const WinCase& c) {
        fs::remove_all(folder / "data");
        Prepare(LevelNumber(c), c.skin);
        const fs::path file = Write("play.txt", script);
        fs::remove(png);
        std::vector<std::string> args = {"--script", file.string(), "--screenshot", png.string() + "@" + std::to_string(frame)};
        if (c.noVideos) {
            const fs::path sim = Write("sim.json", R"({"rewarded": {"ready": false}})");
            args.insert(args.end(), {"--sim", sim.string()});
        }
        return RunWithAssets(args, true);
    }
    static fs::path Shots() { return fs::path(PLONKIT_BINARY_DIR) / "e2e-play-shots"; }
};

TEST_P(WinLevelsTest, the_checkers_tap_list_played_on_screen_wins_the_level) {
    if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed, so no real window can be opened";
    const WinCase& c = GetParam();
    const int level = LevelNumber(c);
    const int shape = LevelShape(level);
    ASSERT_GT(shape, 0) << "no level row " << level;
    const gp::LevelData data =
        levelcheck::LevelFile::Load(fs::path(PLONKIT_ASSETS_DIR) / "LevelData" / ("Level" + std::to_string(shape) + ".json"));
    const levelcheck::SolveResult solved = levelcheck::Solver::Solve(data, {});
    ASSERT_EQ(solved.outcome, levelcheck::SolveResult::Outcome::Won);
    bool wheels = false;
    int flyOut = -1;
    std::vector<gp::Vector2Int> taps = solved.taps;
    std::optional<BoardOnScreen> board;
    {
        levelcheck::CheckedBoard checked(data, false);
        checked.BuildFromFile();
        board.emplace(data, checked.Board().Nodes());
        for (const gp::NodeBase* node : checked.Board().Nodes()) wheels = wheels || node->Type() == gp::NodeType::Wheel;
        // The first tap that sends a piece off the board.
        for (std::size_t i = 0; i < taps.size() && flyOut < 0; ++i) {
            const std::size_t pieces = checked.Board().Nodes().size();
            checked.Tap(taps[i]);
            if (checked.Board().Nodes().size() < pieces) flyOut = static_cast<int>(i);
        }
    }
    ASSERT_GE(flyOut, 0) << "no tap of the list sends a piece off";
    // A fresh player meets the wheel's guidance box on the first wheel board,
    // and the how-to box on the very first level.
    const Play play = Script(taps, *board, c.guidance || wheels || level == 1, level > 1);

    fs::create_directories(Shots());
    const fs::path before = Shots() / (std::string(c.name) + "_1_before.png");
    const fs::path flying = Shots() / (std::string(c.name) + "_2_flyout.png");
    const fs::path won = Shots() / (std::string(c.name) + "_3_won.png");

    Outcome run = Shot(play.script, play.firstTapFrame, before, c);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string entered = level == 1 ? "entering the game scene on level 1"
                                           : "entering the home screen, level " + std::to_string(level) + " to play";
    EXPECT_NE(run.output.find(entered), std::string::npos) << run.output;
    EXPECT_TRUE(pk::RgbaImage::ReadPng(before)) << run.output;

    run = Shot(play.script, play.TapFrame(flyOut) + 8, flying, c);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(pk::RgbaImage::ReadPng(flying)) << run.output;

    // The whole script: the win, then the victory dialog raising the level reached.
    run = Shot(play.script, play.lastTapFrame + 50, won, c);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(pk::RgbaImage::ReadPng(won)) << run.output;
    EXPECT_NE(run.output.find("won, the highest level is " + std::to_string(level + 1)), std::string::npos) << run.output;
    const Outcome again = RunWithAssets({"--headless", "--frames", std::to_string(kLoadingFrames)});
    EXPECT_NE(again.output.find("entering the home screen, level " + std::to_string(level + 1) + " to play"), std::string::npos)
        << again.output;
}

INSTANTIATE_TEST_SUITE_P(LevelsAndSkins, WinLevelsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WinCase>& info) { return std::string(info.param.name); });

} // namespace
