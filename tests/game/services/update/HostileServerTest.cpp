/*
 * Runs the whole update check against a local HTTP server that misbehaves in one way per case.
 * Each case starts from the last good tables, lets one launch meet the bad answer and expects the
 * version folder to be unchanged and no file to appear outside the allowed folders. The server is
 * then mended and a second launch, on top of whatever the first one left, has to install the full
 * set. Launch drives the check by turning engine frames until it reports its end or real time runs
 * out. The HTTP client, the overlay folder and the server address are set through static calls, so
 * the fixture sets them up around the test.
 */
#include "game/services/update/UpdateVersion.h"

#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestZip.h"

#include "game/core/util/MUtilFile.h"
#include "game/services/update/ConfigServerSetting.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/storage/Resources.h"
#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using pk::test::Put;
using pk::test::Slurp;
using pk::test::LocalHttpServer;
using pk::test::ZipItem;

namespace {

// Ends in a slash because file names are appended directly. The version in it has to match the one
// given to SetOverlayFolder and the folder the tests look into.
const std::string kPublished = "/Plonkit/Production/Android/Configs/1.2.3/";
// Both files are at 2 while LastGood records them at 1, so a launch has both to fetch.
const std::string kGoodManifest = R"({"cfgs": {"Json/a.json": "2", "Json/t.zip": "2"}})";

// A real client against a real server on 127.0.0.1, the check driven by engine frames.
class HostileServerTest : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("pk_hostile_" + std::to_string(::getpid()));
    fs::path data = root / "data";
    fs::path version = data / "1.2.3";
    // An absolute entry must not land here.
    fs::path absoluteTarget = fs::temp_directory_path() / ("pk_hostile_abs_" + std::to_string(::getpid()));
    std::shared_ptr<pk::CurlHttpClient> http = std::make_shared<pk::CurlHttpClient>();
    // Declared before the engine, which is constructed from it. The test does not advance this
    // clock; Launch measures its limit with steady_clock.
    pk::ManualClock clock;
    pk::Engine engine{clock};

    void SetUp() override {
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        MUtil::File::SetOverlayFolder(data, "1.2.3");
        pk::HttpClient::Install(http);
        pk::HttpClient::Attach(engine);
    }
    // The client and the server override would otherwise outlast this test within the process. The
    // absolute target lies beside the root, not in it, so it is removed separately.
    void TearDown() override {
        pk::HttpClient::Install(nullptr);
        ConfigServerSetting::SetOverride(std::nullopt);
        fs::remove_all(root);
        fs::remove(absoluteTarget);
    }

    // The last good tables of an earlier launch.
    void LastGood() {
        // Starts from nothing, so that no staged file or escaped entry of the case before is
        // counted against this one. b.json stands for what version 1 of t.zip unpacked to; the
        // archive itself is not kept after an install.
        fs::remove_all(root);
        Put(version / "version_manifest.json", R"({"cfgs": {"Json/a.json": "1", "Json/t.zip": "1"}})");
        Put(version / "Json/a.json", R"({"a": 1})");
        Put(version / "Json/b.json", R"({"b": 1})");
    }
    // Builds the archive through a scratch file below the root, which is why the check for stray
    // files lets scratch.zip pass.
    std::string GoodZip() const { return pk::test::ZipBytes({ZipItem::File("b.json", R"({"b": 2})")}, root / "scratch.zip"); }
    void ServeGood(LocalHttpServer& server) const {
        // Drops what an earlier arrangement set up, so the same call serves as the base of a case
        // and as the mended server afterwards.
        server.Clear();
        server.Serve(kPublished + "version_manifest.json", kGoodManifest, "application/json");
        server.Serve(kPublished + "Json/a.json", R"({"a": 2})", "application/json");
        server.Serve(kPublished + "Json/t.zip", GoodZip());
    }

    // One launch's check; true when it finished within the time.
    bool Launch(double seconds) {
        // A count and not a flag: a check that reported its end twice in one frame would give 2,
        // and Launch would return false.
        int finished = 0;
        pk::SceneObject& scene = engine.CreateObject("LoadingScene");
        auto& check = scene.AddComponent<UpdateVersion>();
        // Holds a reference to a local variable, so it has to be cleared before Launch returns,
        // while requests may still be open.
        check.func_finish = [&finished] { ++finished; };
        check.CheckVersion();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (finished == 0 && std::chrono::steady_clock::now() < deadline) {
            // Transfers are given time first, and the frame after that lets the engine side act on
            // what has arrived.
            http->Wait(5);
            engine.Frame();
        }
        // The launch ends: the scene goes, whatever is still on its way.
        check.func_finish = nullptr;
        engine.Destroy(scene);
        engine.Frame();
        return finished == 1;
    }

    // Every file below the test's folder, with its content.
    std::map<std::string, std::string> Files() const {
        // Keys are paths relative to the root with forward slashes, such as
        // data/1.2.3/Json/a.json. Links are listed too: is_regular_file follows a link, so one
        // that points to a folder like /etc would otherwise go unnoticed. The root has to exist,
        // or the iterator throws.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() || entry.is_symlink())
                files[fs::relative(entry.path(), root).generic_string()] = Slurp(entry.path());
        return files;
    }
    std::map<std::string, std::string> VersionFiles() const {
        std::map<std::string, std::string> files;
        // The manifest is compared by content: it is rewritten whatever happened.
        for (const auto& [name, text] : Files())
            if (name.starts_with("data/1.2.3/"))
                files[name] = name.ends_with("version_manifest.json") ? VersionInfo::Parse(text).ToJson() : text;
        return files;
    }
};

// One way to misbehave. arrange changes the good server and gets a path for building archives.
// finishes tells whether the check reports its end at all, which it also does after a failed
// download; an empty says skips the log check.
struct HostileCase {
    const char* label;
    std::function<void(LocalHttpServer&, const fs::path&)> arrange;
    bool finishes = true;
    const char* says = "";  // a fragment of the log line that tells why
};

// The name goes into the JSON text as it is, so it has to be escaped already: the C++ literal
// "a\\\\b" is a\\b in the JSON, which decodes to a\b.
std::string Manifest(const std::string& name) { return R"({"cfgs": {"Json/a.json": "2", ")" + name + R"(": "2"}})"; }

TEST_F(HostileServerTest, nothing_leaves_the_version_folder_no_partial_set_is_installed_and_the_next_launch_recovers) {
    // The name is copied into the returned function, which runs long after this call. The file
    // itself is not served: the manifest alone has to be enough to refuse it.
    const auto badName = [](std::string name) {
        return [name](LocalHttpServer& s, const fs::path&) {
            s.Serve(kPublished + "version_manifest.json", Manifest(name), "application/json");
        };
    };
    // Manifest and a.json stay good here, so a launch could have one sound file beside a bad
    // archive and must still not install that file alone.
    const auto badZip = [](std::vector<ZipItem> items) {
        return [items](LocalHttpServer& s, const fs::path& scratch) {
            s.Serve(kPublished + "Json/t.zip", pk::test::ZipBytes(items, scratch));
        };
    };
    const fs::path absolute = absoluteTarget;
    // Sizes and lengths are exact on purpose: the body over the cap is 16777217 bytes, one more
    // than the limit in the log line, and the name with a zero byte is given its length of 10, as
    // it would otherwise end after "evil".
    const HostileCase cases[] = {
        {"manifest names ../x", badName("../x")},
        {"manifest names /etc/x", badName("/etc/x")},
        {"manifest names a\\\\b", badName("a\\\\b")},
        {"manifest names a/./b", badName("a/./b")},
        {"manifest names an empty name", badName("")},
        {"manifest names a 10 MB name", badName(std::string(10u << 20, 'a'))},
        {"zip with ../ entries", badZip({ZipItem::File("ok.json", "{}"), ZipItem::File("../../../x", "escaped")})},
        {"zip with an absolute entry", badZip({ZipItem::File(absolute.string(), "escaped")})},
        {"zip with a NUL in an entry name", badZip({ZipItem::File("b.json", "{}"), ZipItem::File(std::string("evil\0.json", 10), "escaped")})},
        {"zip with a control character in an entry name", badZip({ZipItem::File("evil\x1b[2J.json", "escaped")})},
        {"zip with a symbolic link", badZip({ZipItem::Link("link", "/etc"), ZipItem::File("b.json", "{}")})},
        {"truncated download",
         [](LocalHttpServer& s, const fs::path&) { s.CutShort(kPublished + "Json/a.json", R"({"a": 2, "pad": "xxxxxxxx"})", 9); },
         true, "the download of Json/a.json failed: the answer was cut short"},
        {"a body over its cap",
         [](LocalHttpServer& s, const fs::path&) { s.Serve(kPublished + "Json/a.json", std::string((16u << 20) + 1, ' ')); }, true,
         "the download of Json/a.json failed: the answer is larger than 16777216 bytes"},
        {"a redirect out of http",
         [](LocalHttpServer& s, const fs::path&) { s.Redirect(kPublished + "Json/t.zip", "ftp://127.0.0.1/t.zip"); }, true,
         "the download of Json/t.zip failed: a redirect was refused"},
        {"html instead of a json file",
         [](LocalHttpServer& s, const fs::path&) { s.Html(kPublished + "Json/a.json", "<html>Sign in to the network</html>"); },
         true, "the download of Json/a.json is not JSON"},
        {"html instead of the manifest",
         [](LocalHttpServer& s, const fs::path&) { s.Html(kPublished + "version_manifest.json", "<html>Sign in</html>"); }},
        {"manifest request fails",
         [](LocalHttpServer& s, const fs::path&) { s.Fail(kPublished + "version_manifest.json", 503); }, true,
         "the download of version_manifest.json failed: the server answered HTTP 503"},
        {"a file not found", [](LocalHttpServer& s, const fs::path&) { s.Html(kPublished + "Json/a.json", "<html>Sign in</html>", 404); },
         true, "the download of Json/a.json failed: the server answered HTTP 404"},
        {"manifest never answers",
         [](LocalHttpServer& s, const fs::path&) { s.Stall(kPublished + "version_manifest.json"); }, false},
        {"a file never answers", [](LocalHttpServer& s, const fs::path&) { s.Stall(kPublished + "Json/t.zip"); },
         false},
        {"a good table beside one of wrong types",
         [](LocalHttpServer& s, const fs::path&) {
             // All four bodies are valid JSON or a good archive, so the test for JSON at download
             // does not stop them. The level table has values of the wrong types, and it has to
             // hold back the stores table and the other two as well.
             s.Serve(kPublished + "version_manifest.json",
                     R"({"cfgs": {"Json/a.json": "2", "Json/t.zip": "2", "Json/cfgStores.json": "2", "Json/cfgLevelData.json": "2"}})");
             s.Serve(kPublished + "Json/cfgStores.json", Slurp(fs::path(PLONKIT_ASSETS_DIR) / "Json/cfgStores.json"));
             s.Serve(kPublished + "Json/cfgLevelData.json", R"([{"Id": 1, "Pools": "0", "LevelShape": [1]}])");
         }},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The order matters: the tables are reset before the snapshot is taken, and the good
        // answers are in place before arrange replaces one of them, since ServeGood clears the
        // server.
        LastGood();
        const auto before = VersionFiles();
        LocalHttpServer server;
        ConfigServerSetting::SetOverride(server.Base());
        ServeGood(server);
        c.arrange(server, root / "scratch.zip");
        {
            pk::Log::Capture capture;
            // A check that cannot finish is left to the loading screen's counter.
            EXPECT_EQ(Launch(c.finishes ? 10 : 1), c.finishes);
            if (*c.says) {
                EXPECT_TRUE(capture.Contains(c.says)) << c.says;
            }
            // What the server sent stays out of the log.
            for (const auto& entry : capture.Entries()) EXPECT_EQ(entry.text.find("Sign in"), std::string::npos) << entry.text;
        }
        EXPECT_EQ(VersionFiles(), before);
        // Staged files may stay in data/Temp after a refused set. An entry that climbs to data/x,
        // or anywhere else below the root, matches none of the three and is reported by name.
        for (const auto& [name, text] : Files())
            EXPECT_TRUE(name.starts_with("data/1.2.3/") || name.starts_with("data/Temp/") || name == "scratch.zip") << name;
        EXPECT_FALSE(fs::exists(absoluteTarget));
        // Looks at the content as well, because a bad entry could have been written under a
        // harmless name inside an allowed folder.
        for (const auto& [name, text] : Files()) EXPECT_NE(text, "escaped") << name;

        // The next launch, with the server mended.
        ServeGood(server);
        EXPECT_TRUE(Launch(10));
        EXPECT_EQ(Slurp(version / "Json/a.json"), R"({"a": 2})");
        // b.json is not in the manifest and comes only from the archive, so its new content shows
        // that t.zip was unpacked and moved, not just downloaded.
        EXPECT_EQ(Slurp(version / "Json/b.json"), R"({"b": 2})");
        EXPECT_FALSE(fs::exists(version / "Json/t.zip"));
        EXPECT_EQ(VersionInfo::Parse(Slurp(version / "version_manifest.json")), VersionInfo::Parse(kGoodManifest));
        EXPECT_FALSE(fs::exists(data / "Temp"));
        server.Stop();
    }
}

} // namespace
