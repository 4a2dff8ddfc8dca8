// The real program, in a real window under Xvfb: a level lost out of steps
// is revived with a (simulated) video and then won; a hammer bought with
// gold in the buy-more dialog smashes a piece. Screenshots of each moment
// land under the build tree, and the analytics lines tell the story.
#include "PlayScript.h"

#include "platform/render/sdl/RgbaImage.h"
#include "platform/storage/SqlitePrefStore.h"
#include "tools/levelcheck/CheckedBoard.h"
#include "tools/levelcheck/LevelFile.h"
#include "tools/levelcheck/Solver.h"

#include <string>
#include <vector>

namespace {
namespace gp = Ornix::GamePlay;

// The prepared player lands on the home screen and plays from there.
constexpr int kCoverFrames = e2eplay::kFromHomeFrames;
constexpr int kTapGap = 40;
// Buttons at their template places on the 720x1280 screen, bottom-left origin.
constexpr const char* kReviveByVideo = "215 670";
constexpr const char* kHammerProp = "250 120";  // the pause button is at "650 120"
constexpr const char* kBuyForGold = "220 520";

std::string Tap(const std::string& at) { return "down mouse " + at + "\nup mouse " + at + "\n"; }

class LoseReviveAndPropsTest : public ProgramRunner {
protected:
    // The shipped assets, with one level's step budget changed.
    fs::path AssetsWithBudget(int level, int steps) {
        const fs::path assets = folder / "assets";
        fs::copy(PLONKIT_ASSETS_DIR, assets, fs::copy_options::recursive);
        nlohmann::json table = e2eplay::ReadJson(assets / "Json" / "cfgLevelData.json");
        for (auto& row : table)
            if (row.at("Id").get<int>() == level) row["LevelSteps"] = steps;
        std::ofstream(assets / "Json" / "cfgLevelData.json") << table.dump(2);
        return assets;
    }
    void Prepare(int level, int hammers, int gold) {
        fs::remove_all(folder / "data");
        fs::create_directories(folder / "data");
        pk::SqlitePrefStore store(folder / "data" / "prefs.sqlite");
        store.SetInt("User.maxLv", level);
        store.SetInt("Bag.userLevel", 3);
        store.SetInt("Bag.userLevelScore", 0);
        store.SetInt("Bag.hammer", hammers);
        store.SetInt("Bag.money", gold);
        // The one-time guidance boxes were seen on earlier levels.
        for (const char* seen : {"User.isShowWheelGuidence", "User.isShowSawGuidence", "User.isShowObstacleGuidence"})
            store.SetInt(seen, 1);
        store.Flush();
    }
    Outcome Shot(const fs::path& assets, const std::string& script, int frame, const fs::path& png) {
        const fs::path file = Write("play.txt", script);
        fs::remove(png);
        return Run({"--assets", assets.string(), "--data-dir", (folder / "data").string(), "--script", file.string(),
                    "--screenshot", png.string() + "@" + std::to_string(frame)},
                   {}, true);
    }
    // The main analytics service's events in order, with their properties.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder / "data" / "analytics" / "thinkinganalytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (json.is_object() && json["event"].is_string() && json["call"] != "timeEvent") lines.push_back(json);
        }
        return lines;
    }
    static std::size_t Find(const std::vector<nlohmann::json>& events, const std::string& name, std::size_t from = 0) {
        for (std::size_t i = from; i < events.size(); ++i)
            if (events[i]["event"] == name) return i;
        return events.size();
    }
    static fs::path Shots() { return fs::path(PLONKIT_BINARY_DIR) / "e2e-play-shots"; }
};

TEST_F(LoseReviveAndPropsTest, a_level_lost_out_of_steps_is_revived_with_a_video_and_won) {
    if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed, so no real window can be opened";
    constexpr int level = 3;
    const int shape = e2eplay::LevelShape(level);
    const gp::LevelData data =
        levelcheck::LevelFile::Load(fs::path(PLONKIT_ASSETS_DIR) / "LevelData" / ("Level" + std::to_string(shape) + ".json"));
    const levelcheck::SolveResult solved = levelcheck::Solver::Solve(data, {});
    ASSERT_EQ(solved.outcome, levelcheck::SolveResult::Outcome::Won);
    const std::vector<gp::Vector2Int>& taps = solved.taps;
    ASSERT_GE(taps.size(), 2u);
    levelcheck::CheckedBoard checked(data, false);
    checked.BuildFromFile();
    const e2eplay::BoardOnScreen board(data, checked.Board().Nodes());
    // One step short of the winning list: the last piece is left when the steps run out.
    const fs::path assets = AssetsWithBudget(level, static_cast<int>(taps.size()) - 1);

    std::string script = e2eplay::kFromHome;
    int frame = kCoverFrames;
    for (std::size_t i = 0; i + 1 < taps.size(); ++i) {
        script += Tap(board.At(taps[i])) + "frames " + std::to_string(kTapGap) + "\n";
        frame += kTapGap;
    }
    const int failedFrame = frame + 40;  // the dialog has opened
    script += "frames 60\n" + Tap(kReviveByVideo);
    frame += 60;
    const int videoFrame = frame + 60;  // the simulated video plays for 2 s
    script += "frames 200\n";
    frame += 200;
    const int revivedFrame = frame;
    // The win waits a second, the bonus stars fly, then the victory dialog opens.
    script += Tap(board.At(taps.back())) + "frames 240\n";

    fs::create_directories(Shots());
    const fs::path lost = Shots() / "revive_1_failure_dialog.png";
    const fs::path revived = Shots() / "revive_2_revived.png";
    Prepare(level, 3, 0);
    Outcome run = Shot(assets, script, failedFrame, lost);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(pk::RgbaImage::ReadPng(lost)) << run.output;
    Prepare(level, 3, 0);
    run = Shot(assets, script, revivedFrame, revived);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    (void)videoFrame;

    const auto events = Events();
    const std::size_t start = Find(events, "Level_Start");
    const std::size_t fail = Find(events, "Level_Fail", start);
    const std::size_t revive = Find(events, "Level_Revive", fail);
    const std::size_t win = Find(events, "Level_Victory", revive);
    ASSERT_LT(fail, events.size()) << run.output;
    ASSERT_LT(revive, events.size()) << run.output;
    ASSERT_LT(win, events.size()) << run.output;
    EXPECT_EQ(events[revive]["properties"]["ReviveType"], "Ads");
    EXPECT_EQ(events[fail]["properties"]["ModelResidual"], 1) << events[fail].dump();
    EXPECT_NE(run.output.find("won, the highest level is 4"), std::string::npos) << run.output;
    const std::string calls = [&] {
        std::ifstream in(folder / "data" / "native" / "calls.jsonl");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    EXPECT_NE(calls.find("AdRevive"), std::string::npos) << "the video was shown at its revive placement";
}

TEST_F(LoseReviveAndPropsTest, a_hammer_bought_with_gold_smashes_a_piece) {
    if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed, so no real window can be opened";
    // Past the hammer's unlock level, so no free use: the bag decides.
    const int level = e2eplay::ReadJson(fs::path(PLONKIT_ASSETS_DIR) / "Json" / "Const" / "level_const.json")
                          .at("UnlockHammerPropLevel")
                          .get<int>() +
                      1;
    const int shape = e2eplay::LevelShape(level);
    const gp::LevelData data =
        levelcheck::LevelFile::Load(fs::path(PLONKIT_ASSETS_DIR) / "LevelData" / ("Level" + std::to_string(shape) + ".json"));
    levelcheck::CheckedBoard checked(data, false);
    checked.BuildFromFile();
    const e2eplay::BoardOnScreen board(data, checked.Board().Nodes());
    gp::Vector2Int target{-1, -1};
    for (const gp::NodeBase* node : checked.Board().Nodes())
        if (target.x < 0 && node->Type() == gp::NodeType::Arrow) target = node->Index();
    ASSERT_GE(target.x, 0) << "no arrow to smash";

    std::string script = e2eplay::kFromHome + Tap(kHammerProp) + "frames 40\n";
    const int dialogFrame = kCoverFrames + 40;
    script += Tap(kBuyForGold) + "frames 40\n" + Tap(kHammerProp) + "frames 30\n";
    const int hammerFrame = dialogFrame + 70;
    script += Tap(board.At(target)) + "frames 60\n";
    const int smashedFrame = hammerFrame + 60;

    fs::create_directories(Shots());
    const fs::path dialog = Shots() / "hammer_1_buy_dialog.png";
    const fs::path mode = Shots() / "hammer_2_mode.png";
    const fs::path smashed = Shots() / "hammer_3_smashed.png";
    const auto assets = fs::path(PLONKIT_ASSETS_DIR);
    for (const auto& [at, png] : {std::pair{dialogFrame, dialog}, std::pair{hammerFrame, mode}, std::pair{smashedFrame, smashed}}) {
        Prepare(level, 0, 1000);
        const Outcome run = Shot(assets, script, at, png);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_TRUE(pk::RgbaImage::ReadPng(png)) << run.output;
    }

    pk::SqlitePrefStore store(folder / "data" / "prefs.sqlite");
    const auto price = e2eplay::ReadJson(fs::path(PLONKIT_ASSETS_DIR) / "Json" / "Const" / "level_const.json")
                           .at("PropGoldBuyData")
                           .at(std::to_string(10));
    EXPECT_EQ(store.GetInt("Bag.money", -1), 1000 - price[0].get<int>());
    EXPECT_EQ(store.GetInt("Bag.hammer", -1), price[1].get<int>() - 1) << "bought, then one used";

    // The bag's changes reach analytics: the gold paid, the hammers bought,
    // the one used in the game, in that order.
    const auto events = Events();
    std::size_t paid = events.size(), got = events.size(), used = events.size();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        if (e["event"] == "Coins_Use" && paid == events.size()) paid = i;
        if (e["event"] == "Item_Get" && e["properties"]["ItemType"] == "Hammer") got = i;
        if (e["event"] == "Item_Use" && e["properties"]["Type"] == "Hammer") used = i;
    }
    ASSERT_LT(paid, events.size());
    ASSERT_LT(got, events.size());
    ASSERT_LT(used, events.size());
    EXPECT_EQ(events[paid]["properties"]["CoinNum"], price[0].get<int>());
    EXPECT_EQ(events[got]["properties"]["Type"], "GoldsBuy");
    EXPECT_LT(paid, used);
    EXPECT_LT(got, used);
}

} // namespace
