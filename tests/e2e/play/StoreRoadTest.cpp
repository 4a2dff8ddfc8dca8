// The remove-ads offer from the home screen in a real window under Xvfb: a
// returning player past its level taps the home screen's remove-ads button.
// The screenshots stay under the build tree to be looked at.
#include "../ProgramRunner.h"

#include "platform/render/sdl/RgbaImage.h"
#include "platform/storage/SqlitePrefStore.h"

#include <string>
#include <unistd.h>

namespace {

// Bottom-left origin: the home screen's remove-ads button.
constexpr const char* kRemoveAds = "60 1060";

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
        store.Flush();
    }
    static fs::path Shots() { return fs::path(PLONKIT_BINARY_DIR) / "e2e-play-shots"; }
    fs::path Store() const { return folder / "data" / "prefs.sqlite"; }
    Outcome Shot(const std::string& script, int frame, const fs::path& png) {
        const fs::path file = Write("store.txt", script);
        fs::remove(png);
        return RunWithAssets({"--script", file.string(), "--screenshot", png.string() + "@" + std::to_string(frame)}, true);
    }
};

TEST_F(StoreRoadTest, the_remove_ads_button_of_the_home_screen_opens_its_offer) {
    if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed, so no real window can be opened";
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
