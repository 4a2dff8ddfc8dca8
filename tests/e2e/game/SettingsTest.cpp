// The real program's settings dialog: opened from the home screen's gear,
// drawn in a real window, and its clear-account answer leaving a data folder
// from which the next launch starts a brand-new player.
#include "../ProgramRunner.h"

#include "platform/render/sdl/RgbaImage.h"
#include "platform/storage/SqlitePrefStore.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

using Pixel = pk::RgbaImage::Pixel;

// Screen pixels from the bottom-left corner: the gear right in the top bar,
// the dialog's clear-account button, the question's yes button.
constexpr const char* kGear = "660 1190";
constexpr const char* kClearAccount = "500 370";
constexpr const char* kQuit = "220 370";
constexpr const char* kYes = "230 510";

std::string Tap(const char* at, int framesAfter) {
    return std::string("down mouse ") + at + "\nup mouse " + at + "\nframes " + std::to_string(framesAfter) + "\n";
}

class SettingsTest : public ProgramRunner {
protected:
    // A player who has won Level1, so the launch lands on the home screen.
    void FirstLaunch() {
        fs::create_directories(folder / "data");
        pk::SqlitePrefStore store(folder / "data" / "prefs.sqlite");
        store.SetInt("User.maxLv", 2);
        store.Flush();
    }
};

TEST_F(SettingsTest, clearing_the_account_leaves_a_brand_new_player_for_the_next_launch) {
    FirstLaunch();
    const fs::path script = Write("clear.txt", "frames 90\n" + Tap(kGear, 60) + Tap(kClearAccount, 60) + Tap(kYes, 60));
    const Outcome clear = RunWithAssets({"--headless", "--script", script.string()});
    ASSERT_EQ(clear.exitCode, 0) << clear.output;
    EXPECT_NE(clear.output.find("entering the home screen"), std::string::npos) << clear.output;

    const Outcome next = RunWithAssets({"--headless", "--frames", "30"});
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_NE(next.output.find("entering the game scene on level 1"), std::string::npos) << next.output;
}

TEST_F(SettingsTest, quitting_from_the_dialog_leaves_the_notifications_scheduled_in_the_data_folder) {
    FirstLaunch();
    const fs::path script = Write("quit.txt", "frames 90\n" + Tap(kGear, 60) + Tap(kQuit, 60) + Tap(kYes, 600));
    const Outcome quit = RunWithAssets({"--headless", "--script", script.string()});
    ASSERT_EQ(quit.exitCode, 0) << quit.output;
    std::ifstream in(folder / "data" / "notifications" / "scheduled.json");
    const auto scheduled = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(scheduled.is_object()) << quit.output;
    const auto table = nlohmann::json::parse(std::ifstream(fs::path(PLONKIT_ASSETS_DIR) / "Json/Other/cfgNotification.json"));
    ASSERT_EQ(scheduled["scheduled"].size(), table.size()) << scheduled.dump(2);
    for (const auto& n : scheduled["scheduled"]) {
        EXPECT_EQ(n["group"], "GameChannel");
        // Local ISO 8601 with its offset: "2024-06-01T20:00:00+02:00".
        const std::string date = n["date"];
        EXPECT_EQ(date.size(), 25u) << date;
        EXPECT_EQ(date[10], 'T') << date;
    }
}

TEST_F(SettingsTest, the_dialog_is_drawn_in_a_real_window_under_xvfb) {
    if (access(kXvfbRun, X_OK) != 0) GTEST_SKIP() << "xvfb-run is not installed, so no real window can be opened";
    FirstLaunch();
    const fs::path script = Write("open.txt", "frames 90\n" + Tap(kGear, 90));
    const fs::path png = folder / "settings.png";
    const Outcome run = RunWithAssets({"--script", script.string(), "--screenshot", png.string() + "@170"}, true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto image = pk::RgbaImage::ReadPng(png);
    ASSERT_TRUE(image) << run.output;
    // The music switch's green track, right in the dialog's first row.
    const Pixel track = image->At(360 + 196, 640 - 320);
    EXPECT_TRUE(track[1] > 150 && track[0] < 120) << int(track[0]) << "," << int(track[1]) << "," << int(track[2]);
}

} // namespace
