// The real program's settings dialog: opened from the home screen's gear,
// drawn in a real window, and its clear-account answer leaving a data folder
// from which the next launch starts a brand-new player.
#include "../ProgramRunner.h"

#include "platform/render/sdl/RgbaImage.h"
#include "platform/storage/SqlitePrefStore.h"

#include <X11/Xlib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Pixel = pk::RgbaImage::Pixel;

// Screen pixels from the bottom-left corner: the gear right in the top bar,
// the dialog's clear-account button, the question's yes button.
constexpr const char* kGear = "660 1190";
constexpr const char* kClearAccount = "500 370";
constexpr const char* kQuit = "220 370";
constexpr const char* kYes = "230 510";
// The dialog's switches, right in their rows.
constexpr const char* kMusic = "556 960";
constexpr const char* kSound = "556 850";
constexpr const char* kVibration = "556 740";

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

// A stored int read beside the running program, which may be writing: read
// only, waiting for its lock. None while the key is not stored.
std::optional<int> StoredInt(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* get = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE name = ?1", -1, &get, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(get, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(get) == SQLITE_ROW) value = sqlite3_column_int(get, 0);
        }
        sqlite3_finalize(get);
    }
    sqlite3_close(db);
    return value;
}

// The environment variable of a running process; none when it is not set.
std::optional<std::string> EnvironmentOf(const fs::path& process, const std::string& name) {
    std::ifstream in(process / "environ", std::ios::binary);
    std::string entry;
    while (std::getline(in, entry, '\0'))
        if (entry.rfind(name + "=", 0) == 0) return entry.substr(name.size() + 1);
    return std::nullopt;
}

// The window named title under root, searched depth first.
Window FindWindow(Display* display, Window root, const char* title) {
    char* name = nullptr;
    if (XFetchName(display, root, &name) != 0 && name) {
        const bool found = std::string(name) == title;
        XFree(name);
        if (found) return root;
    }
    Window parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && !found; ++i) found = FindWindow(display, children[i], title);
        if (children) XFree(children);
    }
    return found;
}

// Asks the program marked with marker to close its window, as a window
// manager's close button does; false when no such window was found.
bool CloseProgramWindow(const std::string& marker) {
    for (const auto& e : fs::directory_iterator("/proc")) {
        std::error_code error;
        if (fs::read_symlink(e.path() / "exe", error).filename() != "plonkit" || error) continue;
        if (EnvironmentOf(e.path(), "PLONKIT_E2E_RUN") != marker) continue;
        const auto display = EnvironmentOf(e.path(), "DISPLAY");
        if (!display) continue;
        if (const auto auth = EnvironmentOf(e.path(), "XAUTHORITY")) setenv("XAUTHORITY", auth->c_str(), 1);
        Display* x = XOpenDisplay(display->c_str());
        if (!x) return false;
        const Window window = FindWindow(x, DefaultRootWindow(x), "Plonkit");
        if (window != 0) {
            XEvent close{};
            close.xclient.type = ClientMessage;
            close.xclient.window = window;
            close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
            close.xclient.format = 32;
            close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
            close.xclient.data.l[1] = CurrentTime;
            XSendEvent(x, window, False, NoEventMask, &close);
            XFlush(x);
        }
        XCloseDisplay(x);
        return window != 0;
    }
    return false;
}

// Music and sound are stored when the dialog goes; leaving the game with it
// still open takes it down with the rest of the scene, in every way out.
enum class Leave { ScriptEnd, Signal, WindowClose, QuitButton };
struct LeaveCase {
    const char* name;
    const char* switchAt;
    const char* key;
    Leave leave;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class SettingsLeaveTest : public SettingsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(SettingsLeaveTest, a_switch_turned_off_is_stored_when_the_game_ends_with_the_dialog_open) {
    const LeaveCase& c = GetParam();
    FirstLaunch();
    const fs::path store = folder / "data" / "prefs.sqlite";
    std::string steps = "frames 90\n" + Tap(kGear, 60) + Tap(c.switchAt, 10);
    Outcome run;
    if (c.leave == Leave::Signal || c.leave == Leave::WindowClose) {
        const bool window = c.leave == Leave::WindowClose;
        if (window && access(kXvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed, so no real window can be opened";
        // Vibration is stored at once: once it is, the other switch has been turned too.
        const fs::path script = Write("leave.txt", steps + Tap(kVibration, 10) + "frames 1000000\n");
        std::vector<std::string> args{"--assets", PLONKIT_ASSETS_DIR, "--data-dir", (folder / "data").string(), "--script",
                                      script.string()};
        if (!window) args.push_back("--headless");
        const pid_t pid = Start(args, {{"PLONKIT_E2E_RUN", folder.string()}}, window);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (StoredInt(store, "User.bVibrate") != 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (window) EXPECT_TRUE(CloseProgramWindow(folder.string()));
        else kill(pid, SIGTERM);
        run = Wait(pid);
        EXPECT_NE(run.output.find(window ? "the window was closed" : "stopped by a signal"), std::string::npos) << run.output;
    } else {
        if (c.leave == Leave::QuitButton) steps += Tap(kQuit, 60) + Tap(kYes, 600);
        const fs::path script = Write("leave.txt", steps);
        run = RunWithAssets({"--headless", "--script", script.string()});
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;
    EXPECT_EQ(StoredInt(store, c.key), 0) << run.output;

    // The next start plays with the switch as it was left.
    const Outcome next = RunWithAssets({"--headless", "--frames", "30"});
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(StoredInt(store, c.key), 0) << next.output;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SettingsLeaveTest,
    ::testing::Values(LeaveCase{"music_at_the_script_end", kMusic, "User.bMusic", Leave::ScriptEnd},
                      LeaveCase{"sound_at_the_script_end", kSound, "User.bSound", Leave::ScriptEnd},
                      LeaveCase{"music_on_a_signal", kMusic, "User.bMusic", Leave::Signal},
                      LeaveCase{"sound_on_a_signal", kSound, "User.bSound", Leave::Signal},
                      LeaveCase{"music_on_closing_the_window", kMusic, "User.bMusic", Leave::WindowClose},
                      LeaveCase{"sound_on_closing_the_window", kSound, "User.bSound", Leave::WindowClose},
                      LeaveCase{"music_through_quit", kMusic, "User.bMusic", Leave::QuitButton},
                      LeaveCase{"sound_through_quit", kSound, "User.bSound", Leave::QuitButton}),
    [](const auto& info) { return std::string(info.param.name); });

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
    if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed, so no real window can be opened";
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
