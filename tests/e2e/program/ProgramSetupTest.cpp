/*
 * Checks what the program settles before or around its first frames: the data folder, the command
 * line, the sound backend, the display and the built-in tables. Tests that choose the data folder
 * or the environment build the whole argument list and call Run; the others go through
 * RunWithAssets. Exit code 0 is a finished run, 1 a run stopped by its surroundings and 2 a
 * command line that is refused. The printed text then tells which reason it was and whether frames
 * were run.
 */
#include "../ProgramRunner.h"

#include "platform/storage/SqlitePrefStore.h"
#include "tests/support/FileText.h"

namespace {

class ProgramSetupTest : public ProgramRunner {};

// The order of choice is --data-dir, then an absolute XDG_DATA_HOME with plonkit below it, then
// .local/share/plonkit below HOME. A relative XDG_DATA_HOME counts as unset, so that case ends in
// the same folder as HOME alone.
TEST_F(ProgramSetupTest, the_data_folder_is_found_and_made) {
    const fs::path home = folder / "home";
    const fs::path xdg = folder / "xdg";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // A value sets the variable for the run and std::nullopt takes it away, so a setting of
        // the machine the tests run on cannot decide the case.
        Environment env;
        fs::path made;
    };
    const Case cases[] = {
        {"asked for", {"--data-dir", (folder / "asked/deeper").string()}, {{"HOME", home.string()}}, folder / "asked/deeper"},
        {"XDG_DATA_HOME", {}, {{"HOME", home.string()}, {"XDG_DATA_HOME", xdg.string()}}, xdg / "plonkit"},
        {"relative XDG_DATA_HOME is ignored", {}, {{"HOME", home.string()}, {"XDG_DATA_HOME", "relative"}},
         home / ".local/share/plonkit"},
        {"HOME alone", {}, {{"HOME", home.string()}, {"XDG_DATA_HOME", std::nullopt}}, home / ".local/share/plonkit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run is called directly so that --data-dir is present only in the case that asks for it.
        std::vector<std::string> args = {"--assets", PLONKIT_ASSETS_DIR, "--headless", "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = Run(args, c.env);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(fs::is_directory(c.made)) << run.output;
        EXPECT_NE(run.output.find("data folder " + c.made.string()), std::string::npos) << run.output;
    }
}

TEST_F(ProgramSetupTest, a_data_folder_that_cannot_be_had_stops_the_run) {
    // A plain file blocks the folder whether it holds the last name of the path or one in the
    // middle. Unlike missing permissions, this also stops root.
    Write("taken", "a file, not a folder");
    struct Case {
        std::vector<std::string> args;
        Environment env;
        const char* message;
    };
    const Case cases[] = {
        {{"--data-dir", (folder / "taken").string()}, {}, "cannot make the data folder"},
        {{"--data-dir", (folder / "taken/below").string()}, {}, "cannot make the data folder"},
        {{}, {{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}}, "neither XDG_DATA_HOME nor HOME is set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = {"--assets", PLONKIT_ASSETS_DIR, "--headless", "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = Run(args, c.env);
        // The arguments are well formed and only the surroundings fail, hence 1 and not the 2 of a
        // usage error.
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // A run that got as far as its frames reports "ran N frames", so the missing text shows
        // that it stopped earlier.
        EXPECT_EQ(run.output.find("ran "), std::string::npos) << run.output;
    }
}

TEST_F(ProgramSetupTest, bad_script_options_are_usage_errors) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--script"}, "--script needs a value"},
        {{"--script", "a.txt", "--script", "b.txt"}, "--script can be given once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Outcome run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST_F(ProgramSetupTest, help_tells_how_a_scripted_run_keeps_time) {
    const Outcome run = Run({"--help"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Fragments are searched, not the whole text, so the help may be reworded around them.
    for (const char* part : {"--script FILE", "manual clock", "1/60 s", "--data-dir DIR", "XDG_DATA_HOME"})
        EXPECT_NE(run.output.find(part), std::string::npos) << part << "\n" << run.output;
}

TEST_F(ProgramSetupTest, a_window_run_wires_sound_and_headless_stays_silent) {
    const Outcome window = RunWithAssets({"--frames", "1"});
    EXPECT_EQ(window.exitCode, 0) << window.output;
    EXPECT_NE(window.output.find("sound through the sdl backend"), std::string::npos) << window.output;
    const Outcome headless = RunWithAssets({"--headless", "--frames", "1"});
    EXPECT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_NE(headless.output.find("sound through the null backend"), std::string::npos) << headless.output;
}

// A machine without a display: the window run says so and stops, unless the
// run asked for a driver that draws without one, or for no window at all.
TEST_F(ProgramSetupTest, without_a_display_a_window_run_stops_unless_a_driver_was_asked_for) {
    // The folder exists but is empty. With WAYLAND_DISPLAY unset, a Wayland client still tries the
    // default socket in XDG_RUNTIME_DIR, so the real folder could lead to a running desktop.
    fs::create_directories(folder / "runtime");
    // Nothing a display server could be reached through.
    const Environment noDisplay = {{"SDL_VIDEODRIVER", std::nullopt},
                                   {"DISPLAY", std::nullopt},
                                   {"WAYLAND_DISPLAY", std::nullopt},
                                   {"XDG_RUNTIME_DIR", (folder / "runtime").string()}};
    struct Case {
        const char* name;
        Environment env;
        std::vector<std::string> args;
        int exitCode;
    };
    // Starts from a copy of noDisplay and lets the extra entries win: DISPLAY goes from removed to
    // ":97" while the other three entries stay as they are.
    auto with = [&](Environment extra) {
        Environment env = noDisplay;
        for (auto& [k, v] : extra) env[k] = v;
        return env;
    };
    // The second case shows that a DISPLAY that is set is not enough; something has to answer
    // there. The two drivers and --headless need no display and must end with 0.
    const Case cases[] = {
        {"no display", noDisplay, {}, 1},
        {"a display that does not answer", with({{"DISPLAY", ":97"}}), {}, 1},
        {"the offscreen driver asked for", with({{"SDL_VIDEODRIVER", "offscreen"}}), {}, 0},
        {"the dummy driver asked for", with({{"SDL_VIDEODRIVER", "dummy"}}), {}, 0},
        {"headless", noDisplay, {"--headless"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--assets", PLONKIT_ASSETS_DIR, "--data-dir", (folder / "data").string(), "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = Run(args, c.env);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        const bool said = run.output.find("no display is reachable") != std::string::npos;
        // Message and exit code are tied both ways: with code 1 the message must be there and the
        // frame count must not, with code 0 the reverse.
        EXPECT_EQ(said, c.exitCode != 0) << run.output;
        EXPECT_EQ(run.output.find("ran 1 frames") != std::string::npos, c.exitCode == 0) << run.output;
    }
}

// A player whose data folder may not be written (run as another user, a
// read-only mount) plays on from the progress it holds; nothing there changes.
TEST_F(ProgramSetupTest, a_data_folder_that_cannot_be_written_is_played_from_and_left_as_it_is) {
    const fs::path data = folder / "data";
    fs::create_directories(data);
    {
        // The inner block ends the store's life before the file is read below, so the bytes
        // compared later are those of a closed database.
        pk::SqlitePrefStore store(data / "prefs.sqlite");
        store.SetInt("User.maxLv", 6);
        store.SetInt("Bag.money", 345);
    }
    const std::string before = pk::test::Slurp(data / "prefs.sqlite");
    fs::permissions(data / "prefs.sqlite", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // The folder loses its write permission as well, because SQLite puts its journal files beside
    // the database.
    fs::permissions(data, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Root writes through permissions, so a run as root plays as nobody.
    if (geteuid() == 0) {
        if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "no setpriv to run as another user";
        // 65534 is the usual id of nobody. Clearing the supplementary groups keeps root's group
        // rights from following along.
        commandPrefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    const Outcome run = RunWithAssets({"--headless", "--frames", "400"});
    commandPrefix.clear();
    // Write permission comes back as soon as the run is over, since an ordinary user cannot delete
    // entries from a folder that lacks it.
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(data / "prefs.sqlite", fs::perms::owner_write, fs::perm_options::add);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("entering the home screen, level 6 to play"), std::string::npos) << run.output;
    // Counts the places where the warning occurs, searching on from one character past the last
    // hit. Exactly one is wanted: none would hide the loss from the player, and more would mean it
    // is repeated as the game goes on.
    std::size_t said = 0;
    for (std::size_t at = run.output.find("will not be kept"); at != std::string::npos;
         at = run.output.find("will not be kept", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << run.output;
    EXPECT_EQ(run.output.find("cannot be opened"), std::string::npos) << run.output;
    // Compared inside EXPECT_TRUE, so that a failure prints the sentence and not two binary files.
    EXPECT_TRUE(pk::test::Slurp(data / "prefs.sqlite") == before) << "the store's file is not written";
    EXPECT_FALSE(fs::exists(data / "prefs.sqlite-wal"));
}

// Built-in tables that cannot be read leave nothing to play: the loading
// screen ends the run with the reason instead of opening a scene on empty tables.
TEST_F(ProgramSetupTest, unreadable_built_in_tables_end_the_run_with_the_reason) {
    // The tables are broken in a copy, because the shipped folder is used by the other tests too.
    const fs::path assets = folder / "assets";
    fs::copy(PLONKIT_ASSETS_DIR, assets, fs::copy_options::recursive);
    // Opening the stream truncates the file, and the temporary is destroyed at the end of the
    // statement, so the text is on disk before the program starts.
    std::ofstream(assets / "Json" / "cfgLevelData.json") << "{ not json";
    const Outcome run = Run({"--assets", assets.string(), "--data-dir", (folder / "data").string(), "--headless", "--frames", "30"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("the game's tables cannot be read"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Json/cfgLevelData"), std::string::npos) << run.output;
    // The lines for the home screen and the game scene both begin this way, so one search rules
    // out either.
    EXPECT_EQ(run.output.find("entering the"), std::string::npos) << run.output;
}

} // namespace
