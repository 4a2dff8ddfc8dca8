// The real program in a real window under Xvfb: a player holding three keys
// wins Level1, takes the victory dialog's next button, opens three chests in
// the chest room and leaves it for Level2. The preference store (read with
// the sqlite3 tool) holds what the game reported; screenshots of the victory
// dialog and of the room are kept under the build tree to be looked at.
#include "../ProgramRunner.h"

#include "platform/render/sdl/RgbaImage.h"
#include "platform/storage/SqlitePrefStore.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <tuple>

namespace {

// Level1's row at scale 1.5, bottom-left origin (see GamePlayTest).
constexpr int kRowFromBottom = 608;
constexpr int kCellX[] = {264, 360, 456};
// The victory dialog's next button; the room's chests (a 3x3 grid of 200
// pixel cells around 360, 680) and its close button.
constexpr const char* kVictoryNext = "450 210";
constexpr const char* kChests[] = {"160 880", "360 680", "560 480"};
constexpr const char* kRoomClose = "180 200";
// A new player's first level opens its how-to box first; its button takes
// the frames beyond the cover's.
constexpr int kShift = kEnterLevel1Frames - 60;
constexpr int kVictoryFrame = 250 + kShift, kRoomFrame = 350 + kShift, kOpenedFrame = 545 + kShift, kLeaveFrame = 550 + kShift;

std::string Tap(const std::string& at) { return "down mouse " + at + "\nup mouse " + at + "\n"; }

std::string Road() {
    std::string script = kEnterLevel1;
    for (int i = 2; i >= 0; --i) script += Tap(std::to_string(kCellX[i]) + " " + std::to_string(kRowFromBottom)) + "frames 30\n";
    // Frame 150 + kShift: the win; the dialog opens a second later.
    script += "frames " + std::to_string(kVictoryFrame - 150 - kShift) + "\n" + Tap(kVictoryNext);
    // The interstitial (about 1.2 s), then the room.
    script += "frames " + std::to_string(kRoomFrame + 10 - kVictoryFrame) + "\n";
    for (const char* chest : kChests) script += Tap(chest) + "frames 60\n";
    script += "frames " + std::to_string(kLeaveFrame - (kRoomFrame + 10 + 180)) + "\n" + Tap(kRoomClose) + "frames 60\n";
    return script;
}

class RewardRoadTest : public ProgramRunner {
protected:
    void Prepare() {
        fs::remove_all(folder / "data");
        fs::create_directories(folder / "data");
        pk::SqlitePrefStore store(folder / "data" / "prefs.sqlite");
        store.SetInt("KeyChest.keyCount", 3);
        // The scripted clock starts on the day of the stored stamp (1970-01-01),
        // so the day's videos are not refilled: two are left from "earlier".
        store.SetInt("KeyChest.adGetCount", 2);
        // Every skin owned: a skin drawn in a chest pays its replacement, so
        // no skin dialog comes over the room and takes the next taps.
        store.SetString("Skin.unLockSkins", "[1,2,3,4,5,6]");
        store.SetString("Skin.alreadyGetSkins", "[1,2,3,4,5,6]");
        store.Flush();
    }
    Outcome Shot(int frame, const fs::path& png, bool onXvfb) {
        Prepare();
        const fs::path file = Write("road.txt", Road());
        fs::remove(png);
        return RunWithAssets({"--script", file.string(), "--screenshot", png.string() + "@" + std::to_string(frame)}, onXvfb);
    }
    std::string Stored(const std::string& name) const {
        const std::string command = "sqlite3 " + (folder / "data" / "prefs.sqlite").string() +
                                    " \"SELECT value FROM prefs WHERE name = '" + name + "'\"";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[256];
            while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
            pclose(pipe);
        }
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    }
    static fs::path Shots() { return fs::path(PLONKIT_BINARY_DIR) / "e2e-play-shots"; }
};

TEST_F(RewardRoadTest, three_keys_lead_from_the_victory_dialog_through_the_chest_room_to_level2) {
    if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed, so no real window can be opened";
    if (access("/usr/bin/sqlite3", X_OK) != 0) GTEST_SKIP() << "the sqlite3 tool is not installed";
    fs::create_directories(Shots());
    const fs::path victory = Shots() / "road_1_victory.png", room = Shots() / "road_2_chest_room.png",
                   opened = Shots() / "road_3_chests_open.png";
    // The earlier moments on the dummy video driver; the whole road, for the
    // store, in the real window.
    Outcome run;
    for (const auto& [frame, png, onXvfb] :
         {std::tuple{kVictoryFrame, victory, false}, std::tuple{kRoomFrame, room, false}, std::tuple{kOpenedFrame, opened, true}}) {
        run = Shot(frame, png, onXvfb);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_TRUE(pk::RgbaImage::ReadPng(png)) << png << "\n" << run.output;
    }
    EXPECT_NE(run.output.find("Level2"), std::string::npos) << "the room's close led on to the next level\n" << run.output;
    // The last run went the whole road.
    EXPECT_EQ(Stored("User.maxLv"), "2");
    EXPECT_EQ(Stored("KeyChest.keyCount"), "0") << "the keys became the room's openings";
    EXPECT_NE(Stored("KeyChest.lastRewardGroup"), "");
    EXPECT_EQ(Stored("KeyChest.adGetCount"), "2") << "the room was left by its close button, no video watched";

    // What the game reported, chest by chest and for the stars, is what is stored.
    int gold = 0, chestGold = 0, star = -1;
    std::ifstream lines(folder / "data" / "analytics" / "thinkinganalytics.jsonl");
    for (std::string line; std::getline(lines, line);) {
        const auto j = nlohmann::json::parse(line);
        if (j["event"] == "Coins_Get") {
            gold += j["properties"]["CoinNum"].get<int>();
            if (j["properties"]["Type"] == "ResultKeyReward") chestGold += j["properties"]["CoinNum"].get<int>();
        }
        if (j["call"] == "userSet" && j["properties"].contains("Star")) star = j["properties"]["Star"].get<int>();
    }
    // A road whose chests drew no gold never writes the purse: it reads as the default.
    const std::string money = Stored("Bag.money");
    EXPECT_EQ(money.empty() ? "0" : money, std::to_string(gold));
    EXPECT_EQ(Stored("Bag.star"), std::to_string(star));
    EXPECT_GT(star, 0) << "the level's stars are banked";
    std::printf("chest room paid %d gold; %d stars banked\n", chestGold, star);
    const Outcome again = RunWithAssets({"--headless", "--frames", std::to_string(kLoadingFrames)});
    EXPECT_NE(again.output.find("entering the home screen, level 2 to play"), std::string::npos) << again.output;
}

} // namespace
