// The real program plays the game scene: it opens the player's level, taps on
// the board's arrows at their screen positions play it to its win, the next
// level follows, and the level reached is kept in the data folder.
#include "../ProgramRunner.h"

#include "platform/render/sdl/RgbaImage.h"

#include <cstdlib>
#include <string>

namespace {
using Pixel = pk::RgbaImage::Pixel;

// Level1 is one row of three right-pointing arrows, cells 0 to 2. The game
// scene shows it at scale 1.5: cells 96 pixels apart, centred on the
// screen's middle column, the row 32 pixels below the screen's centre (608
// from the bottom, 672 from the top).
constexpr int kRowFromBottom = 608, kRowFromTop = 1280 - kRowFromBottom;
constexpr int kCellX[] = {264, 360, 456};
// Left of each arrow glyph, on the tile's colour.
constexpr int kTileDx = -36;
// The skin shades its tiles, so a tile is told by its hue.
bool Bluish(Pixel p) { return p[2] > p[0] + 60 && p[2] > p[1]; }
bool Orangish(Pixel p) { return p[0] > p[2] + 80 && p[0] > p[1]; }
constexpr Pixel kBackground{28, 33, 51, 255};

// The cover fades in and out (0.3 s each) before the board takes taps; then
// each arrow in front first, 30 frames apart; the win waits 1 s before the
// victory dialog opens, whose next button (bottom right of its panel) leads
// through an interstitial of about 1.2 s and the black cover to the next level.
constexpr const char* kVictoryNext = "450 210";
std::string PlayLevel1() {
    std::string script = kEnterLevel1;
    for (int i = 2; i >= 0; --i) {
        const std::string at = std::to_string(kCellX[i]) + " " + std::to_string(kRowFromBottom);
        script += "down mouse " + at + "\nup mouse " + at + "\nframes 30\n";
    }
    script += "frames 120\n";
    return script + "down mouse " + kVictoryNext + "\nup mouse " + kVictoryNext + "\nframes 240\n";
}

std::string Show(Pixel p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GamePlayTest : public ProgramRunner {
protected:
    std::optional<pk::RgbaImage> Shot(const std::string& script, int frame, bool onXvfb, Outcome& run) {
        const fs::path file = Write("play.txt", script);
        const fs::path png = folder / "shot.png";
        fs::remove(png);
        run = RunWithAssets({"--script", file.string(), "--screenshot", png.string() + "@" + std::to_string(frame)}, onXvfb);
        return pk::RgbaImage::ReadPng(png);
    }
};

TEST_F(GamePlayTest, the_game_scene_opens_on_level1_with_its_board_drawn) {
    Outcome run;
    const auto image = Shot(kEnterLevel1, kEnterLevel1Frames, false, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(image) << run.output;
    EXPECT_NE(run.output.find("entering the game scene on level 1"), std::string::npos) << run.output;
    EXPECT_EQ(image->At(5, 400), kBackground) << Show(image->At(5, 400));
    EXPECT_TRUE(Bluish(image->At(kCellX[0] + kTileDx, kRowFromTop))) << Show(image->At(kCellX[0] + kTileDx, kRowFromTop));
    EXPECT_TRUE(Orangish(image->At(kCellX[2] + kTileDx, kRowFromTop))) << Show(image->At(kCellX[2] + kTileDx, kRowFromTop));
    // The arrow glyph in the middle of a tile is white.
    EXPECT_EQ(image->At(kCellX[1], kRowFromTop), (Pixel{255, 255, 255, 255}));
}

TEST_F(GamePlayTest, taps_play_level1_to_its_win_and_level2_follows_and_is_kept) {
    Outcome run;
    const std::string script = PlayLevel1();
    // After the taps and the pass: Level2's board, none of Level1's tiles.
    const auto image = Shot(script, 440 + kEnterLevel1Frames - 60, false, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(image) << run.output;
    EXPECT_NE(run.output.find("won, the highest level is 2"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Level2"), std::string::npos) << run.output;
    EXPECT_FALSE(Orangish(image->At(kCellX[2] + kTileDx, kRowFromTop))) << "Level1's last arrow is still there";

    // Each analytics service has its own file of one event a line; the main
    // one holds both level starts and the win between them, in that order.
    const std::string events = ReadText(folder / "data" / "analytics" / "thinkinganalytics.jsonl");
    const auto start1 = events.find(R"("event":"Level_Start","properties":{"GameType":"Normal","IsNew":true,"LevelDataID":1)");
    const auto win = events.find(R"("event":"Level_Victory")");
    const auto start2 = events.find(R"("event":"Level_Start","properties":{"GameType":"Normal","IsNew":true,"LevelDataID":2)");
    ASSERT_NE(start1, std::string::npos) << events;
    ASSERT_NE(win, std::string::npos) << events;
    ASSERT_NE(start2, std::string::npos) << events;
    EXPECT_LT(start1, win);
    EXPECT_LT(win, start2);
    const std::string attribution = ReadText(folder / "data" / "analytics" / "appsflyer.jsonl");
    EXPECT_NE(attribution.find(R"("event":"af_Level_1")"), std::string::npos) << attribution;
    EXPECT_NE(attribution.find(R"("event":"af_Level_2")"), std::string::npos) << attribution;

    // The same data folder opens on the home screen, with the level reached to play.
    const Outcome again = RunWithAssets({"--headless", "--frames", "30"});
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("entering the home screen, level 2 to play"), std::string::npos) << again.output;
}

TEST_F(GamePlayTest, a_tap_beside_the_board_plays_nothing) {
    Outcome run;
    // Left of the row, on no cell, then a frame after the fly-out would have ended.
    const auto image = Shot(std::string(kEnterLevel1) + "down mouse 100 608\nup mouse 100 608\nframes 60\n", kEnterLevel1Frames + 60, false, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(image) << run.output;
    EXPECT_TRUE(Orangish(image->At(kCellX[2] + kTileDx, kRowFromTop))) << Show(image->At(kCellX[2] + kTileDx, kRowFromTop));
}

TEST_F(GamePlayTest, the_board_is_drawn_in_a_real_window_under_xvfb) {
    if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed, so no real window can be opened";
    Outcome run;
    // The first arrow has flown off; the other two wait.
    const std::string first = std::to_string(kCellX[2]) + " " + std::to_string(kRowFromBottom);
    const auto image = Shot(kEnterLevel1 + std::string("down mouse ") + first + "\nup mouse " + first + "\nframes 60\n", kEnterLevel1Frames + 60, true, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(image) << run.output;
    EXPECT_NE(run.output.find("window"), std::string::npos) << run.output;
    // An accelerated renderer may round a channel or an edge differently.
    EXPECT_TRUE(Bluish(image->At(kCellX[0] + kTileDx, kRowFromTop))) << Show(image->At(kCellX[0] + kTileDx, kRowFromTop));
    EXPECT_FALSE(Orangish(image->At(kCellX[2] + kTileDx, kRowFromTop))) << "the tapped arrow did not fly off";
}

} // namespace
