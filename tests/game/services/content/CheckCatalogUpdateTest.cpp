/*
 * Checks how build-time content addresses are turned into the address of a shipped bundle or of
 * the stored server root and version, and when those stored values may change. The redirect is a
 * plain function of a rule, the stored preferences and the files on disk, so many tests call it
 * without an engine. The others wake the component on a scene object, which installs the redirect
 * as a catalogue hook and handles an app update at once. The preference store, the runtime path
 * and the hook are shared by the whole process, so SetUp points them at this test's own data and
 * TearDown resets them.
 */
#include "game/services/content/CheckCatalogUpdate.h"

#include "game/core/data/LocalStoreOperator.h"
#include "game/core/util/MUtilFile.h"
#include "game/services/analytics/LogEventLogin.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/storage/ContentCatalog.h"
#include "platform/storage/Resources.h"
#include "platform/storage/MemoryPrefStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <unistd.h>

namespace fs = std::filesystem;
using RemoteContent::HotterUpdate::CheckCatalogUpdate;
using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;

namespace {

constexpr const char* kBuildRoot = "https://content.example.test/plonkit";

class CheckCatalogUpdateTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    fs::path runtime = fs::temp_directory_path() / ("pk_catalog_" + std::to_string(::getpid()));
    pk::MemoryPrefStore prefs;
    // The shipped bundles' folder under the runtime path, the version used when none is stored,
    // and the root that build-time addresses start with.
    CheckCatalogUpdate::Rule rule{"Bundles", "1.0.0", kBuildRoot};

    void SetUp() override {
        // Clears whatever an earlier run under the same process id left behind.
        fs::remove_all(runtime);
        fs::create_directories(runtime / "Bundles" / "ui");
        std::ofstream(runtime / "Bundles" / "ui" / "sprites.bundle") << "bundle";
        // This file really exists one level above the bundles folder. A key such as
        // "../outside.bundle" would therefore find it if keys were joined to the folder unchecked,
        // so the test of such keys cannot pass merely because the file is absent.
        std::ofstream(runtime / "outside.bundle") << "bundle";
        pk::ContentCatalog::SetRuntimePath(runtime);
        // The store is given the address of this fixture's prefs, which is why TearDown takes it
        // back before the member is destroyed.
        Store::SetStore(&prefs);
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    }
    void TearDown() override {
        Store::SetStore(nullptr);
        pk::ContentCatalog::SetRuntimePath({});
        // The hook outlives the component that installed it, so it has to be cleared here or it
        // would act in the next test.
        pk::ContentCatalog::SetInternalIdTransform(nullptr);
        fs::remove_all(runtime);
    }
    std::string Redirect(const std::string& address, const std::string& key = "k", bool bundle = false) const {
        // The rule is read at the time of the call, so a test can change a field of it and
        // redirect again.
        return CheckCatalogUpdate::Redirect(rule, {address, key, bundle});
    }
};

TEST_F(CheckCatalogUpdateTest, moves_build_time_addresses_to_the_stored_root_and_version) {
    // "/ServerData/Android" after the build root becomes "/Android/" plus the version, and the
    // rest of the path is kept. The result thus ends in "/Android/1.0.0/ui/sprites.bundle".
    const std::string built = std::string(kBuildRoot) + "/ServerData/Android/ui/sprites.bundle";
    // Nothing stored: the build-time root and the minimum version.
    EXPECT_EQ(Redirect(built), std::string(kBuildRoot) + "/Android/1.0.0/ui/sprites.bundle");

    // Stored values win over the rule's, and they are read on the next redirect without anything
    // being woken or reloaded.
    prefs.SetString("HotterUpdate.ResourceVersion", "2.3.4");
    prefs.SetString("HotterUpdate.ResourceRootUrl", "https://cdn.example.test/r");
    EXPECT_EQ(Redirect(built), "https://cdn.example.test/r/Android/2.3.4/ui/sprites.bundle");
    // The build-time prefix occurs twice here, once in the path and once in the query, and both
    // occurrences are replaced.
    EXPECT_EQ(Redirect(built + "?from=" + std::string(kBuildRoot) + "/ServerData/Android"),
              "https://cdn.example.test/r/Android/2.3.4/ui/sprites.bundle?from=https://cdn.example.test/r/Android/2.3.4");
}

TEST_F(CheckCatalogUpdateTest, other_addresses_pass_unchanged) {
    // In turn: another server, a local file, another platform's folder, and an address already in
    // the redirected form. The last one means that redirecting a result again does not change it.
    for (const std::string& address :
         {std::string("https://other.example.test/ServerData/Android/a.bundle"), std::string("file:///data/a.bundle"),
          std::string(kBuildRoot) + "/ServerData/iOS/a.bundle", std::string(kBuildRoot) + "/Android/1.0.0/a.bundle"})
        EXPECT_EQ(Redirect(address), address);
    // Without a build-time root every server's "/ServerData/Android" would match.
    rule.defaultResourceRootUrl.clear();
    EXPECT_EQ(Redirect("https://any.example.test/ServerData/Android/a"), "https://any.example.test/ServerData/Android/a");
}

TEST_F(CheckCatalogUpdateTest, a_shipped_bundle_is_taken_from_the_app) {
    const std::string built = std::string(kBuildRoot) + "/ServerData/Android/ui/sprites.bundle";
    // The lookup uses the key and not the address: runtime, then "Bundles", then
    // "ui/sprites.bundle". The result is a plain file path.
    EXPECT_EQ(Redirect(built, "ui/sprites.bundle", true), (runtime / "Bundles" / "ui" / "sprites.bundle").string());
    // Not shipped, or not a bundle: the server.
    EXPECT_EQ(Redirect(built, "ui/missing.bundle", true), std::string(kBuildRoot) + "/Android/1.0.0/ui/sprites.bundle");
    // The same key names a file that exists, so the bundle flag alone sends this request to the
    // server.
    EXPECT_EQ(Redirect(built, "ui/sprites.bundle", false), std::string(kBuildRoot) + "/Android/1.0.0/ui/sprites.bundle");
    // A key that would leave the bundles folder is never looked up.
    for (const char* key : {"../outside.bundle", "/etc/passwd", "ui/../../outside.bundle"})
        EXPECT_EQ(Redirect(built, key, true), std::string(kBuildRoot) + "/Android/1.0.0/ui/sprites.bundle") << key;
}

TEST_F(CheckCatalogUpdateTest, waking_installs_the_hook_for_the_whole_run) {
    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::SceneObject& scene = engine.CreateObject("GameScene");
    // Adding the component wakes it immediately, so the hook is in place from this line on without
    // a frame.
    auto& component = scene.AddComponent<CheckCatalogUpdate>();
    // The shipped settings name no content server: addresses pass unchanged.
    EXPECT_TRUE(component.defaultResourceRootUrl.empty());
    const std::string address = "https://content.example.test/ServerData/Android/a.bundle";
    // An empty build root turns off the server redirect but not the lookup of shipped bundles.
    EXPECT_EQ(pk::ContentCatalog::TransformInternalId({address, "ui/sprites.bundle", true}),
              (runtime / "Bundles" / "ui" / "sprites.bundle").string());
    engine.Destroy(scene);
    // Destruction is carried out by the frame. The checks after it show that the hook needs
    // nothing from the component, so it must not hold on to it.
    engine.Frame();
    EXPECT_EQ(pk::ContentCatalog::TransformInternalId({address, "ui/sprites.bundle", true}),
              (runtime / "Bundles" / "ui" / "sprites.bundle").string());
    EXPECT_EQ(pk::ContentCatalog::TransformInternalId({address, "x", false}), address);
}

TEST_F(CheckCatalogUpdateTest, stored_properties_default_as_documented) {
    pk::ManualClock clock;
    pk::Engine engine{clock};
    auto& component = engine.CreateObject("GameScene").AddComponent<CheckCatalogUpdate>();
    // The field is set after waking, and the getters below still use it, because they fall back to
    // it when they are called.
    component.defaultResourceRootUrl = kBuildRoot;
    EXPECT_EQ(component.ResourceVersion(), "1.0.0");
    EXPECT_EQ(component.ResourceRootUrl(), kBuildRoot);
    EXPECT_FALSE(component.AppVersion().empty());
    // The setters write straight to the preference store under the "HotterUpdate." keys, where the
    // redirect finds the version and the root.
    component.SetResourceVersion("1.1.0");
    component.SetResourceRootUrl("https://r.example.test");
    component.SetAppVersion("9.9.9");
    EXPECT_EQ(prefs.GetString("HotterUpdate.ResourceVersion"), "1.1.0");
    EXPECT_EQ(prefs.GetString("HotterUpdate.ResourceRootUrl"), "https://r.example.test");
    EXPECT_EQ(component.AppVersion(), "9.9.9");
}

// Two versions and whether fresh is strictly newer than old. Equal versions are not newer.
struct VersionPair {
    const char* fresh;
    const char* old;
    bool newer;
};
// The quotes make an empty string or a leading space visible in a failure message.
void PrintTo(const VersionPair& c, std::ostream* os) { *os << '"' << c.fresh << "\" vs \"" << c.old << '"'; }

class VersionOrder : public ::testing::TestWithParam<VersionPair> {};

TEST_P(VersionOrder, compares_dot_separated_whole_numbers) {
    // The order of the arguments matters: the candidate comes first and the current version
    // second.
    EXPECT_EQ(CheckCatalogUpdate::JudgeSatisfyConditionVersion(GetParam().fresh, GetParam().old), GetParam().newer);
}

// The first part that differs decides: in "1.10.0" against "1.9.0" it is 10 over 9, and in "2"
// against "1.99.99" it is 2 over 1. The twenty-digit row is too large for a 64-bit integer and is
// treated like any unreadable part, as not newer. Rows are named by index because GoogleTest does
// not allow dots in a name, so inserting a row renames the ones after it.
INSTANTIATE_TEST_SUITE_P(Pairs, VersionOrder,
                         ::testing::Values(VersionPair{"2.0.0", "1.0.0", true}, VersionPair{"1.0.1", "1.0.0", true},
                                           VersionPair{"1.0.0", "1.0.0", false}, VersionPair{"0.9.9", "1.0.0", false},
                                           VersionPair{"1.10.0", "1.9.0", true},  // numbers, not text
                                           VersionPair{"1.9.0", "1.10.0", false}, VersionPair{"01.2", "1.1", true},
                                           // a missing part counts as 0
                                           VersionPair{"1.2", "1.2.0", false}, VersionPair{"1.2.0", "1.2", false},
                                           VersionPair{"1.2.1", "1.2", true}, VersionPair{"1.2", "1.1.9", true},
                                           VersionPair{"1.2", "1.2.0.1", false}, VersionPair{"2", "1.99.99", true},
                                           // a part that is not a whole number: not newer
                                           VersionPair{"1.0.a", "1.0.0", false}, VersionPair{"2.0-beta", "1.0", false},
                                           VersionPair{"2.0.0", "x", false}, VersionPair{"", "1.0.0", false},
                                           VersionPair{"2..0", "1.0.0", false}, VersionPair{"2.0.", "1.0", false},
                                           VersionPair{"-2", "1", false}, VersionPair{"+2", "1", false}, VersionPair{" 2", "1", false},
                                           VersionPair{"99999999999999999999", "1", false}),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

// One server answer and whether it may change the stored version and root. The request state and
// the body are separate, so a failed request can still carry a body that would be accepted by
// itself.
struct AnswerCase {
    const char* name;
    RequestState state;
    const char* body;  // nullptr: no response
    bool taken;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class ResourceVersionAnswer : public CheckCatalogUpdateTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ResourceVersionAnswer, moves_the_stored_version_and_root_only_for_a_newer_answer_with_code_0) {
    pk::ManualClock clock;
    pk::Engine engine{clock};
    auto& component = engine.CreateObject("GameScene").AddComponent<CheckCatalogUpdate>();
    component.defaultResourceRootUrl = kBuildRoot;
    // The version the answers are measured against: "1.3.0" is newer, "1.2" is equal because its
    // missing part counts as 0, and "1.1.9" is older.
    prefs.SetString("HotterUpdate.ResourceVersion", "1.2.0");
    ResultInfo info;
    info.Key = "resourceVersion";
    info.State = GetParam().state;
    // Without a body the response pointer stays empty, which the handler has to accept for failed
    // and aborted requests.
    if (GetParam().body) {
        auto response = std::make_shared<pk::HttpResponse>();
        response->statusCode = GetParam().state == RequestState::Success ? 200 : 500;
        response->body = GetParam().body;
        info.Response = response;
    }
    // The handler is called directly with a finished result, so no request is sent.
    component.OnResourceVersion(info);
    if (GetParam().taken) {
        EXPECT_EQ(component.ResourceVersion(), "1.3.0");
        EXPECT_EQ(component.ResourceRootUrl(), "https://cdn.example.test/r");
        // This redirect uses the fixture's rule and not the component, so it proves that the
        // accepted version and root reached the store.
        EXPECT_EQ(Redirect(std::string(kBuildRoot) + "/ServerData/Android/a.bundle"), "https://cdn.example.test/r/Android/1.3.0/a.bundle");
    } else {
        EXPECT_EQ(component.ResourceVersion(), "1.2.0");
        // Version and root move together or not at all: an answer with a newer version but an
        // empty address leaves both as they were.
        EXPECT_EQ(component.ResourceRootUrl(), kBuildRoot);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ResourceVersionAnswer,
    ::testing::Values(
        AnswerCase{"newer", RequestState::Success,
                   R"({"Code":0,"Msg":"ok","Data":{"id":3,"projId":"p","ver":"1.3.0","resource":"r","rate":100,"createAt":1700000000000,"url":"https://cdn.example.test/r"}})",
                   true},
        AnswerCase{"newer, code 1", RequestState::Success, R"({"Code":1,"Data":{"ver":"1.3.0","url":"https://cdn.example.test/r"}})", false},
        AnswerCase{"same version", RequestState::Success, R"({"Code":0,"Data":{"ver":"1.2","url":"https://cdn.example.test/r"}})", false},
        AnswerCase{"older", RequestState::Success, R"({"Code":0,"Data":{"ver":"1.1.9","url":"https://cdn.example.test/r"}})", false},
        AnswerCase{"not a number", RequestState::Success, R"({"Code":0,"Data":{"ver":"1.3.x","url":"https://cdn.example.test/r"}})", false},
        AnswerCase{"newer without an address", RequestState::Success, R"({"Code":0,"Data":{"ver":"1.3.0","url":""}})", false},
        AnswerCase{"unreadable", RequestState::Success, R"({"Code":0,"Data":{"ver":130}})", false},
        AnswerCase{"failed with a body", RequestState::Fail, R"({"Code":0,"Data":{"ver":"1.3.0","url":"https://cdn.example.test/r"}})", false},
        AnswerCase{"failed", RequestState::Fail, nullptr, false}, AnswerCase{"aborted", RequestState::Aborted, nullptr, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest allows letters, digits and underscores in a name, so "newer, code 1" becomes
        // "newer__code_1". Two rows must not end up with the same result. The cast is needed
        // because isalnum is undefined for negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The catalogue cache goes, and the stored app version moves, only when the
// stored app version differs from the running one.
TEST_F(CheckCatalogUpdateTest, an_app_update_drops_the_cached_catalogue) {
    // A stored app version, the shape of the cache on disk, and whether waking should take the
    // update path.
    struct Case {
        const char* name;
        std::optional<std::string> stored;  // the stored app version
        bool jsonIsFolder;                  // not a file: left, the other still deleted
        bool entered;
    };
    const std::string running = LogEventLogin::AppVersion();
    const Case cases[] = {
        {"nothing stored", std::nullopt, false, false},
        {"the running version", running, false, false},
        {"an earlier version", "0.0.1-old", false, true},
        {"a folder where a file was", "0.0.1-old", true, true},
    };
    const fs::path data = runtime / "data";
    // File access is pointed at the data folder once, and the folder is rebuilt under the same
    // path for each case.
    MUtil::File::SetOverlayFolder(data, running);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        fs::create_directories(data / "Caching");
        // The folder is not empty, so it cannot be deleted the way a single file is. The hash file
        // must still go and the version must still be updated.
        if (c.jsonIsFolder) fs::create_directories(data / "Caching" / "catalog_info.json" / "x");
        else std::ofstream(data / "Caching" / "catalog_info.json") << "{}";
        std::ofstream(data / "Caching" / "catalog_info.hash") << "h";
        // An unrelated file in the same folder, which shows that the folder is not simply emptied.
        std::ofstream(data / "Caching" / "other.json") << "{}";
        // A new store for each case keeps the version written by one case from being read by the
        // next.
        pk::MemoryPrefStore fresh;
        Store::SetStore(&fresh);
        if (c.stored) fresh.SetString("HotterUpdate.AppVersion", *c.stored);

        pk::ManualClock clock;
        pk::Engine engine{clock};
        // Waking does all the work, so no frame is needed before the checks.
        engine.CreateObject("GameScene").AddComponent<CheckCatalogUpdate>();
        EXPECT_EQ(fs::exists(data / "Caching" / "catalog_info.hash"), !c.entered);
        EXPECT_EQ(fs::exists(data / "Caching" / "catalog_info.json"), !c.entered || c.jsonIsFolder);
        EXPECT_TRUE(fs::exists(data / "Caching" / "other.json"));
        // With nothing stored, waking neither deletes the cache nor writes a version.
        EXPECT_EQ(fresh.HasKey("HotterUpdate.AppVersion"), c.stored.has_value());
        if (c.stored) {
            EXPECT_EQ(fresh.GetString("HotterUpdate.AppVersion"), running);
        }
        // The case's own store is destroyed at the end of this pass, so the fixture's store is put
        // back first.
        Store::SetStore(&prefs);
    }
}

} // namespace
