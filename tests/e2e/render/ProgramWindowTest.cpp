/*
 * Runs the real program with a window, in part under Xvfb, and checks its screenshots, its exit
 * code and its console lines. The fixture puts a data folder of the test in front of the
 * arguments, and the pictures are read back as RGBA pixels. Frame numbers pick the moment of a
 * shot, so the tests depend on the loading length and script constants shared through
 * ProgramRunner.h. The rest covers options that are refused, a target that cannot be written, a
 * stop by signal and a run without a window.
 */
#include "platform/render/sdl/RgbaImage.h"

#include "../ProgramRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {
using Pixel = pk::RgbaImage::Pixel;

// Compares the four channels one by one, alpha included, and goes on after a mismatch, so a
// failure shows how the whole colour is off.
void ExpectNear(Pixel actual, Pixel expected, int tolerance) {
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
}

// The real program with a data folder of this test, so no run touches the
// real home folder.
class ProgramWindowTest : public ProgramRunner {
protected:
    static std::vector<std::string> WithDataDir(const fs::path& folder, std::vector<std::string> args) {
        // Inserted at the front because some cases end in an option that lacks its value: after a
        // lone "--screenshot", an appended "--data-dir" would be taken for the file name. The
        // vector is a copy, so the caller's list stays as it was.
        args.insert(args.begin(), {"--data-dir", (folder / "data").string()});
        return args;
    }
    // This hides the base method of the same name; without the qualification it would call itself.
    pid_t Start(const std::vector<std::string>& args) const { return ProgramRunner::Start(WithDataDir(folder, args)); }
    Outcome RunProgram(const std::vector<std::string>& args, bool onXvfb = false) const {
        return Run(WithDataDir(folder, args), {}, onXvfb);
    }
};

// The game scene once its cover has faded out (a scripted second).
constexpr Pixel kBackground{28, 33, 51, 255};
constexpr Pixel kTopBar{19, 22, 34, 255};

TEST_F(ProgramWindowTest, screenshot_of_the_game_scene) {
    const fs::path shot = folder / "frame.png";
    // The first kLoadingFrames frames belong to the loading screen. Without --frames or a script
    // the run ends at the frame of the screenshot, so the same number is expected in the output.
    const int frame = kLoadingFrames + 3;
    const Outcome run = RunProgram({"--assets", PLONKIT_ASSETS_DIR, "--screenshot", shot.string() + "@" + std::to_string(frame)});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ran " + std::to_string(frame) + " frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("entering the game scene"), std::string::npos) << run.output;

    const auto image = pk::RgbaImage::ReadPng(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 720);
    EXPECT_EQ(image->Height(), 1280);
}

TEST_F(ProgramWindowTest, screenshot_from_a_real_window_under_xvfb) {
    // Xvfb is a separate program, so the test is skipped on a machine that lacks it instead of
    // failing.
    if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path shot = folder / "frame.png";
    const fs::path script = Write("wait.txt", kEnterLevel1);
    const Outcome run = RunProgram({"--assets", PLONKIT_ASSETS_DIR, "--script", script.string(), "--screenshot",
                                    shot.string() + "@" + std::to_string(kEnterLevel1Frames)},
                                   true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The headless test at the end requires that this word is absent, so finding it here tells the
    // two kinds of run apart.
    EXPECT_NE(run.output.find("window"), std::string::npos) << run.output;

    const auto image = pk::RgbaImage::ReadPng(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 720);
    EXPECT_EQ(image->Height(), 1280);
    // An accelerated renderer may round a channel differently.
    ExpectNear(image->At(5, 400), kBackground, 2);
    ExpectNear(image->At(5, 5), kTopBar, 2);
}

// The loading screen in a real window, part-way through its steps: the bar
// filled from the left in gold over its purple track, the sky behind it.
TEST_F(ProgramWindowTest, the_loading_screen_shows_its_bar_under_xvfb) {
    if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed";
    // The picture goes below the build folder and not into the test's own, so its parent may have
    // to be made first.
    const fs::path shot = fs::path(PLONKIT_BINARY_DIR) / "screens" / "loading_screen.png";
    fs::create_directories(shot.parent_path());
    // The script runs longer than the shot needs: frame 4 is taken and the run goes on to frame 8.
    const fs::path script = Write("wait.txt", "frames 8\n");
    const Outcome run = RunProgram({"--assets", PLONKIT_ASSETS_DIR, "--script", script.string(), "--screenshot", shot.string() + "@4"}, true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto image = pk::RgbaImage::ReadPng(shot);
    ASSERT_TRUE(image);
    // Four units of nine at frame 4: filled to x 331 of the bar's 104..616.
    const Pixel filled = image->At(160, 975);
    // The bar is 616 - 104 = 512 wide and 512 * 4 / 9 is about 227, which puts the edge near 331.
    // The sample at 160 lies well inside the filled part and the one at 560 well outside it.
    const Pixel empty = image->At(560, 975);
    // Channel 0 is red and channel 2 is blue. Wide bounds tell gold, purple and sky apart without
    // fixing the exact shades.
    EXPECT_GT(filled[0], 200);
    EXPECT_LT(filled[2], 120) << "gold";
    EXPECT_GT(empty[2], empty[0]) << "the purple track";
    EXPECT_LT(empty[0], 120);
    const Pixel sky = image->At(5, 400);
    EXPECT_GT(sky[2], 180);
}

TEST_F(ProgramWindowTest, a_later_run_draws_the_same_frame_with_the_art_kept_in_the_data_folder) {
    const fs::path script = Write("wait.txt", "frames 60\n");
    const fs::path kept = folder / "data" / "cache" / "raster";
    // One launch first, so both runs compared start on a data folder that has
    // been used, and draw the same scene.
    const Outcome launch = RunProgram({"--assets", PLONKIT_ASSETS_DIR, "--headless", "--frames", "1"});
    ASSERT_EQ(launch.exitCode, 0) << launch.output;
    // The launch may have filled this folder already. Emptied, it makes the first compared run
    // produce the art itself, while the second can start from what the first one kept.
    fs::remove_all(kept);
    std::vector<pk::RgbaImage> frames;
    for (const char* name : {"first.png", "second.png"}) {
        const fs::path shot = folder / name;
        const Outcome run = RunProgram({"--assets", PLONKIT_ASSETS_DIR, "--script", script.string(), "--screenshot", shot.string() + "@60"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto image = pk::RgbaImage::ReadPng(shot);
        ASSERT_TRUE(image);
        frames.push_back(std::move(*image));
        ASSERT_TRUE(fs::is_directory(kept)) << run.output;
    }
    std::size_t entries = 0;
    for (const auto& e : fs::directory_iterator(kept)) {
        EXPECT_EQ(e.path().extension(), ".raster") << e.path();  // nothing half-written is left
        ++entries;
    }
    // Without a lower bound the loop above would also pass on an empty folder.
    EXPECT_GT(entries, 3u);
    const auto& a = frames[0];
    const auto& b = frames[1];
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    // std::equal takes the length from the first image only, so the sizes must be asserted equal
    // before it, or it could read past the end of the second. The factor 4 stands for the channels
    // of a pixel.
    EXPECT_TRUE(std::equal(a.Data(), a.Data() + a.Width() * a.Height() * 4, b.Data()));
}

TEST_F(ProgramWindowTest, screenshot_frame_inside_a_longer_run) {
    const fs::path shot = folder / "frame.png";
    // An explicit --frames beyond the shot keeps the run going: the picture is taken at 2 and the
    // count still reaches 6.
    const Outcome run = RunProgram({"--assets", PLONKIT_ASSETS_DIR, "--frames", "6", "--screenshot", shot.string() + "@2"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ran 6 frames"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(shot));
}

TEST_F(ProgramWindowTest, sigterm_ends_the_window_run) {
    // Start returns while the program is still running, and with neither --frames nor a script
    // there is no set last frame; the signal has to end it.
    const pid_t pid = Start({"--assets", PLONKIT_ASSETS_DIR});
    // Let it reach the frame loop: the console line comes just before it.
    for (int i = 0; i < 100; ++i) {
        std::ifstream in(folder / "output.txt");
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("entering the game scene") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGTERM);
    const Outcome run = Wait(pid);
    // A process killed by the default action of SIGTERM has no exit code of its own, so 0 together
    // with the message shows that the program ended its loop itself.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("stopped by a signal"), std::string::npos) << run.output;
}

TEST_F(ProgramWindowTest, unwritable_screenshot_fails_the_run) {
    // The option is well formed and only the writing fails, so the code is 1 and not 2. The
    // missing parent folders are not made by the program.
    const Outcome run = RunProgram({"--assets", PLONKIT_ASSETS_DIR, "--screenshot", (folder / "no/such/folder.png").string() + "@1"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("no screenshot written"), std::string::npos) << run.output;
}

struct BadArgs {
    std::vector<std::string> args;
    const char* message;
};

TEST_F(ProgramWindowTest, bad_screenshot_options_are_usage_errors) {
    // The first four lack a part of FILE@FRAME or have a frame that does not count: no "@", no
    // file, frame 0 (frames start at 1) and a frame that is no number. The last case needs both
    // options together, as a shot at 4 can never come in a run of 3 frames.
    const BadArgs cases[] = {
        {{"--screenshot", "shot.png"}, "FILE@FRAME"},
        {{"--screenshot", "@3"}, "FILE@FRAME"},
        {{"--screenshot", "shot.png@0"}, "FILE@FRAME"},
        {{"--screenshot", "shot.png@x"}, "FILE@FRAME"},
        {{"--screenshot"}, "needs a value"},
        {{"--screenshot", "a.png@1", "--screenshot", "b.png@2"}, "once"},
        {{"--headless", "--screenshot", "a.png@1"}, "needs a window"},
        {{"--frames", "3", "--screenshot", "a.png@4"}, "after the last frame"},
    };
    for (const BadArgs& c : cases) {
        SCOPED_TRACE(c.message);
        const Outcome run = RunProgram(c.args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST_F(ProgramWindowTest, headless_still_runs_without_a_window) {
    const Outcome run = RunProgram({"--assets", PLONKIT_ASSETS_DIR, "--headless", "--frames", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ran 3 frames"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("window"), std::string::npos) << run.output;
}
} // namespace
