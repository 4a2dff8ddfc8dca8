/*
 * Runs the configuration updater against a fake HTTP client and a temporary data folder, then
 * checks what it asked for, what it reported and what it left on disk. A test scripts answers by
 * address, calls CheckVersion on a new component and lets Pump deliver the answers and run frames.
 * Downloads gather in a staging folder below Temp and move to the version folder only as a
 * complete, readable set, so the tests compare files and local manifest before and after. The
 * host, HTTP client, network probe and overlay folder are process-wide settings, which is why the
 * fixture sets them up around each test. Tests that launch more than once also reset the recorded
 * requests and counters between launches.
 */
#include "game/services/update/UpdateVersion.h"

#include "tests/game/ui/net/FakeHttpClient.h"
#include "tests/support/TestZip.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/base_const.h"
#include "game/core/util/MUtil.h"
#include "game/core/util/MUtilFile.h"
#include "game/services/update/ConfigServerSetting.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using pk::test::Put;
using pk::test::Slurp;

namespace {

// A loopback host is asked even when the network probe says there is no network, so most tests
// need no probe of their own.
constexpr const char* kHost = "http://127.0.0.1:9";

// What the fake server answers for an address; an address without an answer
// is never answered.
struct Reply {
    int status = 200;
    std::string body;
};
// A transport failure instead of an answer, with the client's reason.
struct Failure {
    // The outcome matters for the log when error is empty: the updater then words the reason from
    // it, as the "no reason" case expects.
    pk::HttpOutcome outcome;
    std::string error;
};

class UpdateVersionTest : public ::testing::Test {
protected:
    // The process id and the test name keep parallel runs and neighbouring tests apart. It must
    // stay the first of the paths, because members are initialised in declaration order and the
    // next three are built from it.
    fs::path root = fs::temp_directory_path() /
                    ("pk_update_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = root / "data";
    fs::path version = data / "1.2.3";
    // Finished downloads wait here until the whole set is ready. It lies below data, so Files()
    // sees leftovers in it too.
    fs::path staging = data / "Temp" / "1.2.3";
    std::shared_ptr<pk::test::FakeHttpClient> http = std::make_shared<pk::test::FakeHttpClient>();
    // Declared before the engine that is built on it. Pump does not advance it, so frames pass
    // while time stands still.
    pk::ManualClock clock;
    pk::Engine engine{clock};
    std::map<std::string, Reply> replies;
    std::map<std::string, Failure> failures;  // over replies
    // Requests stay listed in http->sent after their answer, so this keeps a later frame or a
    // second Pump from answering one twice.
    std::set<pk::HttpRequestId> answered;
    int finished = 0;
    // Counts the files to download; the manifest request is not among them. Two changed files give
    // added == 2 and answeredDownloads == 2, although three requests were sent.
    int added = 0;
    int answeredDownloads = 0;

    // The folder is emptied first because an earlier process with the same id may have left one
    // behind. The data folder itself is not created here, so a test can tell whether the updater
    // wrote anything.
    void SetUp() override {
        fs::remove_all(root);
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        MUtil::File::SetOverlayFolder(data, "1.2.3");
        ConfigServerSetting::SetOverride(kHost);
        pk::HttpClient::Install(http);
        pk::HttpClient::Attach(engine);
    }
    // These settings are static and would leak into the next test. The probe goes too, since a
    // test may have installed one that reports no network.
    void TearDown() override {
        pk::HttpClient::Install(nullptr);
        ConfigServerSetting::SetOverride(std::nullopt);
        MUtil::Helper::SetNetworkProbe({});
        fs::remove_all(root);
    }

    // Repeats the address layout the updater is expected to use, with the same version as the
    // overlay folder. The name goes in unencoded, which is enough for the plain names fetched
    // here.
    static std::string Url(const std::string& name) {
        return std::string(kHost) + "/Plonkit/Production/Android/Configs/1.2.3/" + name;
    }
    // Adds to the scripted answers and overwrites those for the same address, but removes none.
    // Tests with several rounds clear replies first so that an old answer cannot serve a new case.
    void Publish(const std::string& manifest, const std::map<std::string, std::string>& files = {}) {
        replies[Url("version_manifest.json")] = {200, manifest};
        for (const auto& [name, body] : files) replies[Url(name)] = {200, body};
    }

    // Each call stands for one launch: a component checks only once, so a second check needs a new
    // one. The engine owns the component, and the reference lasts only until its object is
    // destroyed. The hooks are set before the caller starts the check because it can finish inside
    // CheckVersion.
    UpdateVersion& Make() {
        auto& check = engine.CreateObject("LoadingScene").AddComponent<UpdateVersion>();
        check.func_finish = [this] { ++finished; };
        check.func_progress_add = [this] { ++added; };
        check.func_progress_del = [this] { ++answeredDownloads; };
        return check;
    }
    // Runs frames, answering what has an answer.
    void Pump(int frames = 20) {
        // Answers go out before the frame, so that frame can already act on them. A request made
        // during a frame gets its answer in the next round, which is why a manifest and its
        // downloads need several frames.
        for (int i = 0; i < frames; ++i) {
            for (const auto& sent : http->sent) {
                if (answered.count(sent.id)) continue;
                if (const auto failure = failures.find(sent.request.url); failure != failures.end()) {
                    answered.insert(sent.id);
                    http->Fail(sent.id, failure->second.outcome, failure->second.error);
                    continue;
                }
                const auto it = replies.find(sent.request.url);
                // The request stays open and is looked up again each frame, so a reply added later
                // still reaches it.
                if (it == replies.end()) continue;
                answered.insert(sent.id);
                http->Answer(sent.id, it->second.status, it->second.body);
            }
            engine.Frame();
        }
    }
    std::vector<std::string> Urls() const {
        std::vector<std::string> urls;
        for (const auto& sent : http->sent) urls.push_back(sent.request.url);
        return urls;
    }
    // Parse throws on malformed text, so calling this also requires a well-formed manifest in the
    // version folder.
    VersionInfo LocalManifest() const { return VersionInfo::Parse(Slurp(version / "version_manifest.json")); }
    // Every file below the data folder, relative to it.
    std::set<std::string> Files() const {
        std::set<std::string> files;
        // Iterating a missing folder would throw, and the data folder does not exist until
        // something is written to it.
        if (!fs::exists(data)) return files;
        for (const auto& entry : fs::recursive_directory_iterator(data))
            if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), data).generic_string());
        return files;
    }
};

TEST_F(UpdateVersionTest, finishes_at_once_without_a_server_or_a_network) {
    struct Case {
        const char* label;
        std::optional<std::string> host;
        bool network;
    };
    // The second host is a remote name on purpose: a loopback one would be asked despite the
    // probe.
    for (const Case& c : {Case{"no server", std::nullopt, true}, Case{"no network", "https://cfg.example.test", false}}) {
        SCOPED_TRACE(c.label);
        ConfigServerSetting::SetOverride(c.host);
        // The flag is copied into the lambda because the probe stays installed after the loop,
        // when the case it came from is gone.
        MUtil::Helper::SetNetworkProbe([network = c.network] { return network; });
        finished = 0;
        UpdateVersion& check = Make();
        check.CheckVersion();
        // The finish hook has to run inside CheckVersion, before any frame. The frames that follow
        // then show that it does not run a second time.
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(http->sent.empty());
        Pump(2);
        EXPECT_EQ(finished, 1);
    }
    EXPECT_TRUE(Files().empty());
}

TEST_F(UpdateVersionTest, a_server_on_this_machine_is_asked_whatever_the_network) {
    MUtil::Helper::SetNetworkProbe([] { return false; });
    Make().CheckVersion();
    // No frame has run yet, so the manifest request must leave within CheckVersion itself.
    EXPECT_EQ(Urls(), std::vector<std::string>{Url("version_manifest.json")});
}

TEST_F(UpdateVersionTest, downloads_what_changed_and_installs_the_whole_set) {
    Put(version / "version_manifest.json", R"({"cfgs": {"Json/a.json": "2", "Json/b.json": "1", "Json/old.json": "1"}})");
    // The old text marks this copy. If the updater fetched b although its version is unchanged,
    // the published text would replace it and the check below would fail.
    Put(version / "Json/b.json", "{\"b\": \"old\"}");
    Put(version / "Json/old.json", "{}");
    // "2" -> "10" differs as a text; b keeps its text, so its new content is never fetched.
    Publish(R"({"cfgs": {"Json/a.json": "10", "Json/b.json": "1", "Json/Sub/c.json": "1"}})",
            {{"Json/a.json", "{\"a\": 10}"}, {"Json/b.json", "{\"b\": \"new\"}"}, {"Json/Sub/c.json", "[]"}});
    UpdateVersion& check = Make();
    check.CheckVersion();
    Pump();

    EXPECT_EQ(finished, 1);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(answeredDownloads, 2);
    // The downloads follow the byte order of the manifest's map, not the order in the JSON text:
    // "Json/Sub/c.json" comes before "Json/a.json" because 'S' sorts before 'a'.
    EXPECT_EQ(Urls(), (std::vector<std::string>{Url("version_manifest.json"), Url("Json/Sub/c.json"), Url("Json/a.json")}));
    EXPECT_EQ(Slurp(version / "Json/a.json"), "{\"a\": 10}");
    EXPECT_EQ(Slurp(version / "Json/Sub/c.json"), "[]");
    EXPECT_EQ(Slurp(version / "Json/b.json"), "{\"b\": \"old\"}");
    // An entry the server no longer lists stays.
    EXPECT_EQ(LocalManifest().cfgs, (std::map<std::string, std::string>{
                                        {"Json/a.json", "10"}, {"Json/b.json", "1"}, {"Json/Sub/c.json", "1"}, {"Json/old.json", "1"}}));
    EXPECT_TRUE(fs::exists(version / "Json/old.json"));
    EXPECT_FALSE(fs::exists(data / "Temp"));
}

TEST_F(UpdateVersionTest, an_equal_manifest_downloads_and_moves_nothing) {
    const std::string manifest = R"({"cfgs": {"Json/a.json": "1"}})";
    Put(version / "version_manifest.json", manifest);
    Put(version / "Json/a.json", "{}");
    // The published body differs from the local one although the version is equal, so a needless
    // download would show in the file's content.
    Publish(manifest, {{"Json/a.json", "{\"changed\": 1}"}});
    Make().CheckVersion();
    Pump();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(Urls().size(), 1u);
    EXPECT_EQ(Slurp(version / "Json/a.json"), "{}");
    EXPECT_EQ(LocalManifest(), VersionInfo::Parse(manifest));
    EXPECT_FALSE(fs::exists(data / "Temp"));
}

TEST_F(UpdateVersionTest, an_incomplete_set_waits_and_the_next_launch_fetches_only_the_rest) {
    Put(version / "version_manifest.json", R"({"cfgs": {"Json/a.json": "1", "Json/b.json": "1"}})");
    Put(version / "Json/a.json", "{\"a\": 1}");
    Put(version / "Json/b.json", "{\"b\": 1}");
    // Lists b without a body, then scripts a server error for it, so a arrives and b does not.
    // That leaves the set incomplete.
    Publish(R"({"cfgs": {"Json/a.json": "2", "Json/b.json": "2"}})", {{"Json/a.json", "{\"a\": 2}"}});
    replies[Url("Json/b.json")] = {500, "oops"};
    Make().CheckVersion();
    Pump();

    EXPECT_EQ(finished, 1);
    // Nothing moved, and the device's manifest still names what the version folder holds.
    EXPECT_EQ(Slurp(version / "Json/a.json"), "{\"a\": 1}");
    EXPECT_EQ(LocalManifest().cfgs.at("Json/a.json"), "1");
    EXPECT_EQ(LocalManifest().cfgs.at("Json/b.json"), "1");
    // The good half is kept in staging for the next launch instead of being thrown away.
    EXPECT_EQ(Slurp(staging / "Json/a.json"), "{\"a\": 2}");

    // The next launch.
    replies[Url("Json/b.json")] = {200, "{\"b\": 2}"};
    // Forgets the first launch's requests so that Urls() below shows only the second's. The files
    // on disk are left as they are, as they would be after a restart.
    http->sent.clear();
    finished = 0;
    Make().CheckVersion();
    Pump();
    EXPECT_EQ(finished, 1);
    // Json/a.json is not asked for again, because its staged copy is used. Only b is missing, and
    // with it the set can be installed.
    EXPECT_EQ(Urls(), (std::vector<std::string>{Url("version_manifest.json"), Url("Json/b.json")}));
    EXPECT_EQ(Slurp(version / "Json/a.json"), "{\"a\": 2}");
    EXPECT_EQ(Slurp(version / "Json/b.json"), "{\"b\": 2}");
    EXPECT_EQ(LocalManifest().cfgs, (std::map<std::string, std::string>{{"Json/a.json", "2"}, {"Json/b.json", "2"}}));
    EXPECT_FALSE(fs::exists(data / "Temp"));
}

TEST_F(UpdateVersionTest, refused_manifests_finish_the_check_and_change_nothing) {
    struct Case {
        const char* label;
        Reply manifest;
    };
    // The server error carries a well-formed manifest with a changed version, so only its status
    // can get it refused. The other bodies fail by their format or by one bad name; the huge name
    // is 10 << 20 = 10,485,760 letters long.
    const Case cases[] = {
        {"server error", {500, R"({"cfgs": {"Json/a.json": "2"}})"}},
        {"not found", {404, "<html>not found</html>"}},
        {"html", {200, "<html><body>Welcome</body></html>"}},
        {"not an object", {200, R"({"cfgs": ["Json/a.json"]})"}},
        {"parent", {200, R"({"cfgs": {"../x": "1"}})"}},
        {"absolute", {200, R"({"cfgs": {"/etc/x": "1"}})"}},
        {"backslash", {200, R"({"cfgs": {"a\\b": "1"}})"}},
        {"dot segment", {200, R"({"cfgs": {"a/./b": "1"}})"}},
        {"empty name", {200, R"({"cfgs": {"": "1"}})"}},
        {"huge name", {200, R"({"cfgs": {")" + std::string(10u << 20, 'a') + R"(": "1"}})"}},
    };
    Put(version / "version_manifest.json", R"({"cfgs": {"Json/a.json": "1"}})");
    Put(version / "Json/a.json", "{}");
    const std::set<std::string> before = Files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        replies.clear();
        replies[Url("version_manifest.json")] = c.manifest;
        // Ready to be served, so a manifest accepted by mistake would lead to a second request and
        // a changed file, not just to an unanswered download.
        replies[Url("Json/a.json")] = {200, "{\"new\": 1}"};
        http->sent.clear();
        answered.clear();
        finished = 0;
        pk::Log::Capture capture;
        Make().CheckVersion();
        Pump(3);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(Urls().size(), 1u);
        EXPECT_EQ(Files(), before);
        EXPECT_EQ(Slurp(version / "Json/a.json"), "{}");
    }
    // Files() looks only below data, so it would miss a "../x" resolved against that folder, which
    // ends up here beside it.
    EXPECT_FALSE(fs::exists(root / "x"));
}

TEST_F(UpdateVersionTest, a_failed_download_says_why_in_one_line_naming_the_file_and_never_quotes_the_answer) {
    struct Case {
        const char* label;
        std::string name;
        Reply reply;
        std::optional<Failure> failure;
        std::string says;
    };
    // An empty reply in the failure cases means status 200 with no body, but it is not used
    // because Pump looks at failures first. The last case has no reason text, so the line must
    // fall back on words for the outcome.
    const Case cases[] = {
        {"manifest status", "version_manifest.json", {503, "<html>secret</html>"}, std::nullopt, "the server answered HTTP 503"},
        {"file status", "Json/a.json", {404, "<html>secret</html>"}, std::nullopt, "the server answered HTTP 404"},
        {"cut off", "Json/a.json", {}, Failure{pk::HttpOutcome::Error, "the answer was cut short"}, "the answer was cut short"},
        {"time-out", "Json/a.json", {}, Failure{pk::HttpOutcome::TimedOut, "the request timed out before the answer was whole"},
         "the request timed out before the answer was whole"},
        {"no reason", "Json/a.json", {}, Failure{pk::HttpOutcome::ConnectionTimedOut, ""}, "connection timed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this, a file installed or staged by one case would need no download in the next,
        // and no failure would be logged.
        fs::remove_all(root);
        replies.clear();
        failures.clear();
        Publish(R"({"cfgs": {"Json/a.json": "1"}})", {{"Json/a.json", "{}"}});
        // Replaces one of the answers just published. When the name is the manifest's, the file is
        // never reached; otherwise the manifest stays good and the file's download fails.
        replies[Url(c.name)] = c.reply;
        if (c.failure) failures[Url(c.name)] = *c.failure;
        http->sent.clear();
        answered.clear();
        pk::Log::Capture capture;
        Make().CheckVersion();
        Pump();
        std::vector<std::string> failed;
        for (const auto& entry : capture.Entries()) {
            if (entry.text.find("failed") != std::string::npos) failed.push_back(entry.text);
            EXPECT_EQ(entry.text.find("secret"), std::string::npos) << entry.text;
        }
        // Comparing the whole list also demands exactly one such line per failure. For the 404
        // case it reads "configuration: the download of Json/a.json failed: the server answered
        // HTTP 404".
        EXPECT_EQ(failed, std::vector<std::string>{"configuration: the download of " + c.name + " failed: " + c.says});
    }
}

TEST_F(UpdateVersionTest, an_unreadable_local_manifest_counts_as_empty) {
    // The text breaks off after the key, so parsing fails. With no local versions to compare, the
    // updater treats a as changed, fetches it and writes a new manifest over this one.
    Put(version / "version_manifest.json", "{\"cfgs\": ");
    Publish(R"({"cfgs": {"Json/a.json": "1"}})", {{"Json/a.json", "{\"a\": 1}"}});
    pk::Log::Capture capture;
    Make().CheckVersion();
    Pump();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Slurp(version / "Json/a.json"), "{\"a\": 1}");
    EXPECT_EQ(LocalManifest().cfgs, (std::map<std::string, std::string>{{"Json/a.json", "1"}}));
}

TEST_F(UpdateVersionTest, a_json_file_that_does_not_parse_is_not_installed) {
    // The first file is good and the second is a web page served with status 200. Since a set goes
    // in whole or not at all, a must stay out as well.
    Publish(R"({"cfgs": {"Json/a.json": "1", "Json/b.json": "1"}})",
            {{"Json/a.json", "{\"a\": 1}"}, {"Json/b.json", "<html>captive portal</html>"}});
    pk::Log::Capture capture;
    Make().CheckVersion();
    Pump();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(fs::exists(version / "Json/a.json"));
    EXPECT_FALSE(fs::exists(version / "Json/b.json"));
    EXPECT_TRUE(LocalManifest().cfgs.empty());
}

TEST_F(UpdateVersionTest, a_set_whose_tables_do_not_load_installs_none_of_its_files_and_is_fetched_again) {
    // A good store table (one row, where the built-in one has more) beside one
    // file the game's readers refuse.
    const std::string stores =
        nlohmann::json::array({nlohmann::json::parse(Slurp(fs::path(PLONKIT_ASSETS_DIR) / "Json/cfgStores.json")).at(0)}).dump();
    // The archive case below is given a scratch path in root while the array is being built, and
    // SetUp has only removed that folder.
    fs::create_directories(root);
    struct Case {
        const char* label;
        std::string name;  // the second file of the set
        std::string body;
        std::string named;  // the refused file and field, as the log names them
    };
    // Each second file is valid JSON or a valid archive, so it passes the plain parse and is
    // refused only when the tables are loaded. For the archive the log names the table inside it.
    // In the last case the row reads well alone, but another table's pool ids no longer fit it, so
    // that table is named.
    const Case cases[] = {
        {"a table of wrong types", "Json/cfgLevelData.json", R"([{"Id": "one", "Pools": 0, "LevelShape": 1}])",
         "Json/cfgLevelData.json: field '[0].Id'"},
        {"a constant outside its limits", "Json/Const/base_const.json", R"({"MaxEnergy": 5, "EnergyAutoRecoveryTime": 0})",
         "Json/Const/base_const.json: field 'EnergyAutoRecoveryTime'"},
        {"a table inside an archive", "Json/tables.zip",
         pk::test::ZipBytes({pk::test::ZipItem::File("cfgGift.json", R"([{"id": true}])")}, root / "scratch.zip"),
         "Json/cfgGift.json: field '[0].id'"},
        {"tables that do not fit together", "Json/cfgLevelData.json", R"([{"Id": 1, "Pools": 99, "LevelShape": 1}])",
         "Json/cfgLevelLoopStage: field '[0].PoolIds'"},
    };
    ConfigManager::Initialized();
    const auto liveStores = ConfigManager::cfgStores.size();
    // The published table has one row, so the size comparisons further down only prove something
    // if the live table has more.
    ASSERT_GT(liveStores, 1u);
    const int liveEnergy = base_const::MaxEnergy;
    const std::string local = R"({"cfgs": {"Json/old.json": "1"}})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(root);
        Put(version / "version_manifest.json", local);
        Put(version / "Json/old.json", "{}");
        const std::string manifest = R"({"cfgs": {"Json/cfgStores.json": "2", ")" + c.name + R"(": "2"}})";
        // The second launch runs on the same folder, which is wiped per case only. It shows that a
        // refused set leaves nothing staged: the manifest and both files are requested again,
        // three requests each time.
        for (int launch = 0; launch < 2; ++launch) {
            replies.clear();
            Publish(manifest, {{"Json/cfgStores.json", stores}, {c.name, c.body}});
            http->sent.clear();
            answered.clear();
            finished = 0;
            pk::Log::Capture capture;
            Make().CheckVersion();
            Pump();
            EXPECT_EQ(finished, 1);
            // Every launch asks for the whole set again.
            EXPECT_EQ(Urls().size(), 3u) << launch;
            EXPECT_TRUE(capture.Contains("refused, none of it is installed: " + c.named, pk::LogLevel::Error)) << launch;
            // The list covers Temp as well, so it also proves that the staging folder holds no
            // files.
            EXPECT_EQ(Files(), (std::set<std::string>{"1.2.3/Json/old.json", "1.2.3/version_manifest.json"}));
            EXPECT_EQ(LocalManifest(), VersionInfo::Parse(local));
        }
        EXPECT_EQ(ConfigManager::cfgStores.size(), liveStores) << "the running game's tables are left alone";
        EXPECT_EQ(base_const::MaxEnergy, liveEnergy);
    }

    // The server mended: the set goes in whole.
    replies.clear();
    // The folder still holds the last case's old manifest and file, so this is a launch after
    // refusals, not a first install. The constants file may leave fields out: it sets MaxEnergy
    // alone and is accepted.
    Publish(R"({"cfgs": {"Json/cfgStores.json": "2", "Json/Const/base_const.json": "3"}})",
            {{"Json/cfgStores.json", stores}, {"Json/Const/base_const.json", R"({"MaxEnergy": 5})"}});
    http->sent.clear();
    answered.clear();
    Make().CheckVersion();
    Pump();
    EXPECT_EQ(Slurp(version / "Json/cfgStores.json"), stores);
    EXPECT_EQ(Slurp(version / "Json/Const/base_const.json"), R"({"MaxEnergy": 5})");
    EXPECT_EQ(LocalManifest().cfgs.at("Json/Const/base_const.json"), "3");
    EXPECT_EQ(base_const::MaxEnergy, liveEnergy) << "new tables take effect at the next start";
    EXPECT_EQ(ConfigManager::cfgStores.size(), liveStores);
}

TEST_F(UpdateVersionTest, a_download_that_never_answers_keeps_the_check_open_and_a_late_answer_reaches_nothing) {
    // Json/a.json is listed but gets no answer, so its request stays open through all the frames
    // below.
    Publish(R"({"cfgs": {"Json/a.json": "1"}})");
    UpdateVersion& check = Make();
    check.CheckVersion();
    Pump(30);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(check.Finished());
    // An assertion that stops the test, because sent[1], the file's request after the manifest's,
    // is indexed further down.
    ASSERT_EQ(http->sent.size(), 2u);
    EXPECT_TRUE(Files().empty());

    // The loading scene goes; the answer comes after.
    engine.Destroy(check.Owner());
    engine.Frame();
    // Answered directly instead of through Pump. The late body must neither call the finish hook
    // nor write a file.
    http->Answer(http->sent[1].id, 200, "{\"a\": 1}");
    engine.Frame();
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(Files().empty());
}

TEST_F(UpdateVersionTest, checks_once_per_life) {
    Publish(R"({"cfgs": {}})");
    UpdateVersion& check = Make();
    check.CheckVersion();
    // The second call comes while the manifest is still awaited and the third after the check has
    // finished. Neither may send another request or run the finish hook again.
    check.CheckVersion();
    Pump(3);
    check.CheckVersion();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Urls().size(), 1u);
}

} // namespace
