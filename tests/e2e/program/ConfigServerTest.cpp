#include "../ProgramRunner.h"

#include <regex>

namespace {

constexpr const char* kFinished = "/Plonkit/Production/Android/Configs/" PLONKIT_VERSION "/ finished";
constexpr const char* kInUse = "Json/Other/cfgAudio.json read from the downloaded configuration";

// A plain static file server on 127.0.0.1 for one test, on a port of its choosing.
class ConfigServerTest : public ProgramRunner {
protected:
    void TearDown() override {
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        ProgramRunner::TearDown();
    }

    // Serves root; false when the server did not come up.
    bool Serve(const fs::path& root) {
        const fs::path log = folder / "server.txt";
        server = fork();
        if (server == 0) {
            const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 1);
            dup2(fd, 2);
            execlp("python3", "python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory",
                   root.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::regex serving(R"(port (\d+))");
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(log);
            std::stringstream text;
            text << in.rdbuf();
            std::smatch m;
            const std::string s = text.str();
            if (std::regex_search(s, m, serving)) {
                port = std::stoi(m[1]);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port); }

    // The configuration folder of this app version below root.
    static fs::path Published(const fs::path& root) {
        return root / "Plonkit/Production/Android/Configs" / PLONKIT_VERSION;
    }

    static void Put(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    pid_t server = -1;
    int port = 0;
};

TEST_F(ConfigServerTest, the_first_run_downloads_a_changed_table_and_the_next_uses_it) {
    const fs::path root = folder / "www";
    Put(Published(root) / "version_manifest.json", R"({"cfgs": {"Json/Other/cfgAudio.json": "2"}})");
    Put(Published(root) / "Json/Other/cfgAudio.json", R"({
      "bgm1":   { "file": "Audio/bgm1",   "volume": 0.6 },
      "button": { "file": "Audio/button", "volume": 0.8, "load": true },
      "slide":  { "file": "Audio/slide",  "volume": 0.7 }
    })");
    ASSERT_TRUE(Serve(root));
    const std::vector<std::string> args = {"--headless", "--frames", "180", "--config-server", Host()};

    const Outcome first = RunWithAssets(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find(kFinished), std::string::npos) << first.output;
    const fs::path version = folder / "data" / PLONKIT_VERSION;
    EXPECT_TRUE(fs::exists(version / "Json/Other/cfgAudio.json"));
    EXPECT_FALSE(fs::exists(folder / "data" / "Temp"));

    const Outcome second = RunWithAssets(args);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find(kInUse), std::string::npos) << second.output;
}

TEST_F(ConfigServerTest, without_a_server_the_run_starts_as_always) {
    // Nothing listens on the port: the check fails and the game goes on.
    ASSERT_TRUE(Serve(folder));
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    server = -1;
    const Outcome run = RunWithAssets({"--headless", "--frames", "60", "--config-server", Host()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(kFinished), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("entering the game scene"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(folder / "data" / PLONKIT_VERSION));
}

TEST_F(ConfigServerTest, a_bad_server_address_is_refused) {
    for (const char* url : {"ftp://127.0.0.1", "127.0.0.1:8000", "http://", "http://a b"}) {
        const Outcome run = RunWithAssets({"--headless", "--frames", "1", "--config-server", url});
        EXPECT_EQ(run.exitCode, 2) << url;
        EXPECT_NE(run.output.find("--config-server needs"), std::string::npos) << run.output;
    }
}

} // namespace
