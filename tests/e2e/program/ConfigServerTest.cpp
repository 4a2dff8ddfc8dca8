/*
 * Runs the program against a local HTTP server and judges it from the outside: exit code, printed
 * lines, files under the data folder and requests the server counted. A test publishes files
 * first, then runs the program one or more times on the same data folder, so a later run meets
 * what an earlier one installed. The last two tests cover a server that is gone and an address
 * that is refused.
 */
#include "../ProgramRunner.h"

#include "tests/support/LocalHttpServer.h"

namespace {

// PLONKIT_VERSION is joined by literal concatenation, so it has to expand to a string literal.
// This line is also expected when the server is down, so it marks the end of the check, not its
// success.
constexpr const char* kFinished = "/Plonkit/Production/Android/Configs/" PLONKIT_VERSION "/ finished";
constexpr const char* kInUse = "Json/Other/cfgAudio.json read from the downloaded configuration";

// The program against a configuration server on 127.0.0.1 in this test.
class ConfigServerTest : public ProgramRunner {
protected:
    // The string serves both as the key for publishing and as the key for RequestCount, so both
    // must come from here to match.
    static std::string Published(const std::string& name) {
        return "/Plonkit/Production/Android/Configs/" PLONKIT_VERSION "/" + name;
    }

    pk::test::LocalHttpServer server;
};

TEST_F(ConfigServerTest, the_first_run_downloads_a_changed_table_and_the_next_uses_it) {
    server.Serve(Published("version_manifest.json"), R"({"cfgs": {"Json/Other/cfgAudio.json": "2"}})");
    server.Serve(Published("Json/Other/cfgAudio.json"), R"({
      "bgm1":   { "file": "Audio/bgm1",   "volume": 0.6 },
      "button": { "file": "Audio/button", "volume": 0.8, "load": true },
      "slide":  { "file": "Audio/slide",  "volume": 0.7 }
    })");
    // The run has to last long enough for the download to end, because the finishing line is
    // looked for in its output.
    const std::vector<std::string> args = {"--headless", "--frames", "180", "--config-server", server.Base()};

    const Outcome first = RunWithAssets(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find(kFinished), std::string::npos) << first.output;
    const fs::path version = folder / "data" / PLONKIT_VERSION;
    EXPECT_TRUE(fs::exists(version / "Json/Other/cfgAudio.json"));
    EXPECT_FALSE(fs::exists(folder / "data" / "Temp"));

    // Same arguments and same data folder: the table installed by the first run is there from the
    // start.
    const Outcome second = RunWithAssets(args);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find(kInUse), std::string::npos) << second.output;
}

TEST_F(ConfigServerTest, a_set_with_a_table_the_game_refuses_is_not_installed_and_is_fetched_again) {
    const std::string stores = Published("Json/cfgStores.json");
    // One good table and one bad one, so that the absence of the good one below shows the set is
    // installed whole or not at all.
    server.Serve(Published("version_manifest.json"), R"({"cfgs": {"Json/cfgStores.json": "2", "Json/cfgLevelData.json": "2"}})");
    server.ServeFile(stores, fs::path(PLONKIT_ASSETS_DIR) / "Json/cfgStores.json");
    server.Serve(Published("Json/cfgLevelData.json"), R"([{"Id": 1, "Pools": 0, "LevelShape": "one"}])");
    const std::vector<std::string> args = {"--headless", "--frames", "120", "--config-server", server.Base()};
    const fs::path version = folder / "data" / PLONKIT_VERSION;

    // Counting from 1 lets the run number double as the expected request count: 1 after the first
    // run, 2 after the second.
    for (std::size_t run = 1; run <= 2; ++run) {
        const Outcome outcome = RunWithAssets(args);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
        EXPECT_NE(outcome.output.find("refused, none of it is installed: Json/cfgLevelData.json: field '[0].LevelShape'"),
                  std::string::npos)
            << outcome.output;
        // Only the tail of kInUse is searched, so a downloaded copy of whichever table would be
        // noticed.
        EXPECT_EQ(outcome.output.find("read from the downloaded configuration"), std::string::npos) << outcome.output;
        EXPECT_FALSE(fs::exists(version / "Json/cfgStores.json"));
        EXPECT_FALSE(fs::exists(version / "Json/cfgLevelData.json"));
        EXPECT_EQ(server.RequestCount(stores), run);
    }
}

TEST_F(ConfigServerTest, without_a_server_the_run_starts_as_always) {
    // Nothing listens on the port: the check fails and the game goes on.
    const std::string base = server.Base();
    // The address was taken before the stop, so it names a port that was in use and is now closed.
    server.Stop();
    const Outcome run = RunWithAssets({"--headless", "--frames", "60", "--config-server", base});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(kFinished), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the download of version_manifest.json failed: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("entering the game scene"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(folder / "data" / PLONKIT_VERSION));
}

TEST_F(ConfigServerTest, a_bad_server_address_is_refused) {
    // In turn: a scheme other than HTTP, no scheme, no host, and a space inside the host.
    for (const char* url : {"ftp://127.0.0.1", "127.0.0.1:8000", "http://", "http://a b"}) {
        const Outcome run = RunWithAssets({"--headless", "--frames", "1", "--config-server", url});
        EXPECT_EQ(run.exitCode, 2) << url;
        EXPECT_NE(run.output.find("--config-server needs"), std::string::npos) << run.output;
    }
}

} // namespace
