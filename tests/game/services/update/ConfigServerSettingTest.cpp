/*
 * Checks how the configuration server's address is read from a settings asset, replaced for a
 * single run, and turned into a download URL. Each test writes its own asset into a temporary
 * folder that stands in for the resource root. The asset root and the override are static state
 * shared by the whole process, so TearDown puts both back.
 */
#include "game/services/update/ConfigServerSetting.h"

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ConfigServerSettingTest : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path assets = fs::temp_directory_path() / ("pk_cfgserver_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(assets / "Settings");
        pk::Resources::SetRoot(assets);
    }
    void TearDown() override {
        ConfigServerSetting::SetOverride(std::nullopt);
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        fs::remove_all(assets);
    }
    void Asset(const std::string& text) const { std::ofstream(assets / "Settings" / "ConfigServerSetting.json") << text; }
};

TEST_F(ConfigServerSettingTest, the_asset_host_is_reached_over_https_only) {
    struct Case {
        const char* asset;
        std::optional<std::string> host;
    };
    const Case cases[] = {
        {R"({"StorageHost": ""})", std::nullopt},
        {R"({})", std::nullopt},
        {R"({"StorageHost": 7})", std::nullopt},
        {R"({"StorageHost": "cfg.example.test"})", "https://cfg.example.test"},
        {R"({"StorageHost": "https://cfg.example.test/"})", "https://cfg.example.test"},
        {R"({"StorageHost": "http://cfg.example.test"})", std::nullopt},
        {R"({"StorageHost": "cfg.example.test/a b"})", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const Case& c : cases) {
        Asset(c.asset);
        pk::Log::Capture capture;
        EXPECT_EQ(ConfigServerSetting::StorageHost(), c.host) << c.asset;
    }
    // The shipped asset names no server.
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    EXPECT_EQ(ConfigServerSetting::StorageHost(), std::nullopt);
}

TEST_F(ConfigServerSettingTest, a_run_may_point_elsewhere) {
    Asset(R"({"StorageHost": "cfg.example.test"})");
    // Unlike the asset, an override may use plain http and name a port. While set it wins over the
    // asset; clearing it brings the asset's host back.
    ConfigServerSetting::SetOverride(ConfigServerSetting::CheckOverride("http://127.0.0.1:8080/"));
    EXPECT_EQ(ConfigServerSetting::StorageHost(), "http://127.0.0.1:8080");
    ConfigServerSetting::SetOverride(std::nullopt);
    EXPECT_EQ(ConfigServerSetting::StorageHost(), "https://cfg.example.test");

    for (const char* bad : {"", "ftp://x", "127.0.0.1:80", "http://", "https:///x", "http://a b", "http://a\nb", "file:///etc"})
        EXPECT_EQ(ConfigServerSetting::CheckOverride(bad), std::nullopt) << bad;
    // The scheme is matched without regard to case, the text keeps its own case, and both trailing
    // slashes go.
    EXPECT_EQ(ConfigServerSetting::CheckOverride("HTTPS://Cfg.example.test//"), "HTTPS://Cfg.example.test");
}

TEST_F(ConfigServerSettingTest, server_url_and_loopback) {
    EXPECT_EQ(ConfigServerSetting::ServerUrl("https://cfg.example.test", "1.2.3"),
              "https://cfg.example.test/Plonkit/Production/Android/Configs/1.2.3/");
    for (const char* host : {"http://127.0.0.1:80", "http://localhost", "http://[::1]:9", "http://u@127.0.0.2"})
        EXPECT_TRUE(ConfigServerSetting::IsLoopback(host)) << host;
    for (const char* host : {"https://cfg.example.test", "http://127.evil.test", "http://10.0.0.1", "http://localhost.test"})
        EXPECT_FALSE(ConfigServerSetting::IsLoopback(host)) << host;
}

} // namespace
