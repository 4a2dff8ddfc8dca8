// A returning player far enough into the game meets the run's gift offer on
// the home screen, drawn by the real program in a window under Xvfb.
#include "../ProgramRunner.h"

#include "platform/render/sdl/RgbaImage.h"
#include "platform/storage/SqlitePrefStore.h"

#include <fstream>
#include <string>

namespace {
using Pixel = pk::RgbaImage::Pixel;

class GiftPopTest : public ProgramRunner {
protected:
    // A player on level 20 who has opened the game before.
    void ReturningPlayer() {
        fs::create_directories(folder / "data");
        pk::SqlitePrefStore store(folder / "data" / "prefs.sqlite");
        store.SetInt("Track.openAppCount", 3);
        store.SetInt("User.maxLv", 20);
        store.Flush();
    }
    static bool Cream(Pixel p) { return p[0] > 240 && p[1] > 230 && p[2] > 210 && p[2] < 245; }
};

TEST_F(GiftPopTest, the_gift_offer_pops_on_the_home_screen_under_xvfb) {
    if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed";
    ReturningPlayer();
    const fs::path png = folder / "gift_pop.png";
    // Two seconds: the cover is gone, the offer is open and the store has priced it.
    const Outcome run = RunWithAssets({"--screenshot", png.string() + "@120"}, true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("entering the home screen"), std::string::npos) << run.output;
    // Every template and sprite the offer names is there.
    EXPECT_EQ(run.output.find("no template"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("magenta"), std::string::npos) << run.output;
    const auto image = pk::RgbaImage::ReadPng(png);
    ASSERT_TRUE(image);
    EXPECT_TRUE(Cream(image->At(110, 880))) << "the offer's panel left of its old price";
    // Kept beside the other screens, to be looked at.
    const fs::path kept = fs::path(PLONKIT_BINARY_DIR) / "e2e-play-shots";
    fs::create_directories(kept);
    fs::copy_file(png, kept / "gift_pop.png", fs::copy_options::overwrite_existing);

    // The analytics saw the offer shown.
    std::ifstream lines(folder / "data" / "analytics" / "thinkinganalytics.jsonl");
    const std::string all((std::istreambuf_iterator<char>(lines)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("\"Gift_Show\""), std::string::npos);
}

} // namespace
