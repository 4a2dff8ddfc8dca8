// The road of a level through the home screen, in a real window under Xvfb:
// a new player starts on Level1 itself, wins it and Level2 by the checker's
// tap lists; the next launch opens the home screen on the level reached, and
// its play button enters that level. The screenshots stay under the build
// tree to be looked at.
#include "PlayScript.h"

#include "platform/render/sdl/RgbaImage.h"
#include "platform/storage/SqlitePrefStore.h"
#include "tools/levelcheck/CheckedBoard.h"
#include "tools/levelcheck/Solver.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace {
using namespace e2eplay;

// The home panel's play button, bottom-left origin.
constexpr const char* kPlayButton = "360 560";
// The victory dialog's next button.
constexpr const char* kVictoryNext = "450 210";

// The taps that win a level, at its cells on the screen.
std::string WinningTaps(int level) {
    const gp::LevelData data =
        levelcheck::LevelFile::Load(fs::path(PLONKIT_ASSETS_DIR) / "LevelData" / ("Level" + std::to_string(LevelShape(level)) + ".json"));
    const levelcheck::SolveResult solved = levelcheck::Solver::Solve(data, {});
    levelcheck::CheckedBoard checked(data, false);
    checked.BuildFromFile();
    const BoardOnScreen board(data, checked.Board().Nodes());
    std::string script;
    for (const gp::Vector2Int cell : solved.taps)
        script += "down mouse " + board.At(cell) + "\nup mouse " + board.At(cell) + "\nframes " + std::to_string(kTapGap) + "\n";
    return script;
}

std::string Stored(const fs::path& store, const std::string& key) {
    const std::string command = "sqlite3 '" + store.string() + "' \"SELECT value FROM prefs WHERE name = '" + key + "'\"";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

class HomeRoadTest : public ProgramRunner {
protected:
    static fs::path Shots() { return fs::path(PLONKIT_BINARY_DIR) / "e2e-play-shots"; }
    Outcome Shot(const std::string& script, int frame, const fs::path& png) {
        const fs::path file = Write("road.txt", script);
        fs::remove(png);
        return RunWithAssets({"--script", file.string(), "--screenshot", png.string() + "@" + std::to_string(frame)}, true);
    }
};

TEST_F(HomeRoadTest, a_new_player_wins_two_levels_and_the_next_launch_plays_on_from_the_home_screen) {
    if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed, so no real window can be opened";
    if (access("/usr/bin/sqlite3", X_OK) != 0) GTEST_SKIP() << "the sqlite3 tool is not installed";
    fs::create_directories(folder / "data");
    {
        // Past the first player levels, so no level-up box stops the taps.
        pk::SqlitePrefStore store(folder / "data" / "prefs.sqlite");
        store.SetInt("Bag.userLevel", 3);
        store.SetInt("Bag.userLevelScore", 0);
        store.Flush();
    }
    fs::create_directories(Shots());

    // Each win: the victory dialog opens after the bonus stars, its next button
    // leads through an interstitial and the cover to the next board.
    const std::string next = "frames 100\ndown mouse " + std::string(kVictoryNext) + "\nup mouse " + kVictoryNext + "\nframes 190\n";
    const std::string twoLevels = kEnterLevel1 + WinningTaps(1) + next + WinningTaps(2) + next;
    Outcome run = Shot(twoLevels, 5, Shots() / "road_0_first_launch.png");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("entering the game scene on level 1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("won, the highest level is 2"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("won, the highest level is 3"), std::string::npos) << run.output;
    const fs::path store = folder / "data" / "prefs.sqlite";
    EXPECT_EQ(Stored(store, "User.maxLv"), "3");

    // The next launch: the home screen, then its play button.
    const fs::path home = Shots() / "road_1_home.png";
    const std::string play = "frames 60\ndown mouse " + std::string(kPlayButton) + "\nup mouse " + kPlayButton +
                             "\nframes 90\n";
    run = Shot(play, 50, home);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("entering the home screen, level 3 to play"), std::string::npos) << run.output;
    const auto image = pk::RgbaImage::ReadPng(home);
    ASSERT_TRUE(image) << run.output;
    // The play button's green under its caption.
    const auto button = image->At(360 - 150, 1280 - 560);
    EXPECT_GT(button[1], button[0] + 40) << int(button[0]) << "," << int(button[1]) << "," << int(button[2]);
    EXPECT_NE(run.output.find("Level3"), std::string::npos) << "the play button entered the level\n" << run.output;

    const fs::path entered = Shots() / "road_2_entered.png";
    run = Shot(play, 150, entered);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(pk::RgbaImage::ReadPng(entered));
    EXPECT_EQ(Stored(store, "User.maxLv"), "3");
}

} // namespace
