// The store from the home screen in a real window under Xvfb: a returning
// player opens it from the bottom menu and buys a gold pack, which the
// simulated store sells; the remove-ads button of the home screen opens its
// offer. The screenshots stay under the build tree to be looked at.
#include "../ProgramRunner.h"

#include "platform/render/sdl/RgbaImage.h"
#include "platform/storage/SqlitePrefStore.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kXvfbRun = "/usr/bin/xvfb-run";
// Bottom-left origin: the bottom menu's store button, the first gold pack's
// buy button in the store, the home screen's remove-ads button.
constexpr const char* kStoreButton = "100 81";
constexpr const char* kFirstGold = "160 147";
constexpr const char* kRemoveAds = "60 1060";
constexpr int kStartGold = 100;

std::string Tap(const char* at, int framesAfter) {
    return std::string("down mouse ") + at + "\nup mouse " + at + "\nframes " + std::to_string(framesAfter) + "\n";
}

class StoreRoadTest : public ProgramRunner {
protected:
    void SetUp() override {
        ProgramRunner::SetUp();
        fs::create_directories(Shots());
        fs::create_directories(folder / "data");
        // A returning player past the remove-ads level who has seen an interstitial.
        pk::SqlitePrefStore store(Store());
        store.SetInt("Track.openAppCount", 3);
        store.SetInt("User.maxLv", 12);
        store.SetInt("Bag.userLevel", 3);
        store.SetInt("Track.totalInterstitialSucNum", 1);
        store.SetInt("Bag.money", kStartGold);
        store.Flush();
    }
    static fs::path Shots() { return fs::path(PLONKIT_BINARY_DIR) / "e2e-play-shots"; }
    fs::path Store() const { return folder / "data" / "prefs.sqlite"; }
    Outcome Shot(const std::string& script, int frame, const fs::path& png) {
        const fs::path file = Write("store.txt", script);
        fs::remove(png);
        return RunWithAssets({"--script", file.string(), "--screenshot", png.string() + "@" + std::to_string(frame)}, true);
    }
    std::string Stored(const std::string& key) const {
        const std::string command = "sqlite3 '" + Store().string() + "' \"SELECT value FROM prefs WHERE name = '" + key + "'\"";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string out;
        char buffer[256];
        while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    }
    // The gold the shipped table's first gold pack gives.
    static int FirstGoldPack() {
        std::ifstream in(fs::path(PLONKIT_ASSETS_DIR) / "Json" / "cfgStores.json");
        for (const auto& row : nlohmann::json::parse(in))
            if (row.at("gType") == 100) {
                const std::string item = row.at("item");
                return std::stoi(item.substr(item.find(',') + 1));
            }
        return 0;
    }
};

TEST_F(StoreRoadTest, the_store_opens_from_the_home_screen_and_sells_a_gold_pack) {
    if (access(kXvfbRun, X_OK) != 0) GTEST_SKIP() << "xvfb-run is not installed, so no real window can be opened";
    if (access("/usr/bin/sqlite3", X_OK) != 0) GTEST_SKIP() << "the sqlite3 tool is not installed";
    const std::string open = "frames 60\n" + Tap(kStoreButton, 60);

    const fs::path opened = Shots() / "store_1_open.png";
    Outcome run = Shot(open, 120, opened);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("entering the home screen"), std::string::npos) << run.output;
    auto image = pk::RgbaImage::ReadPng(opened);
    ASSERT_TRUE(image) << run.output;
    // The first gold pack's buy button is green: the store has answered.
    const auto button = image->At(160, 1280 - 147);
    EXPECT_GT(button[1], button[0] + 40) << int(button[0]) << "," << int(button[1]) << "," << int(button[2]);

    const fs::path bought = Shots() / "store_2_bought.png";
    run = Shot(open + Tap(kFirstGold, 240), 360, bought);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(pk::RgbaImage::ReadPng(bought));
    const int gain = FirstGoldPack();
    ASSERT_GT(gain, 0);
    EXPECT_EQ(Stored("Bag.money"), std::to_string(kStartGold + gain)) << run.output;
}

TEST_F(StoreRoadTest, the_remove_ads_button_of_the_home_screen_opens_its_offer) {
    if (access(kXvfbRun, X_OK) != 0) GTEST_SKIP() << "xvfb-run is not installed, so no real window can be opened";
    const fs::path offer = Shots() / "store_3_remove_ads.png";
    const Outcome run = Shot("frames 60\n" + Tap(kRemoveAds, 60), 120, offer);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto image = pk::RgbaImage::ReadPng(offer);
    ASSERT_TRUE(image) << run.output;
    // The offer's buy button, green under its price, in the middle of the screen.
    const auto button = image->At(360, 1280 - 350);
    EXPECT_GT(button[1], button[0] + 40) << int(button[0]) << "," << int(button[1]) << "," << int(button[2]);
}

} // namespace
