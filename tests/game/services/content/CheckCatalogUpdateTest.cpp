/*
 * Checks how the address of a catalog entry is rewritten when content is loaded: to the stored
 * server root and version, to a file shipped with the app, or not at all. The fixture builds a
 * small bundle folder on disk and plugs it, an in-memory preference store and the asset root into
 * process-wide settings. Most tests call the static rewriting rule directly with a rule of their
 * own, while the last two go through a component added to an engine. TearDown takes the store, the
 * runtime path and the installed transform out again, so that the next test starts without them.
 */
#include "game/services/content/CheckCatalogUpdate.h"

#include "game/core/data/LocalStoreOperator.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/storage/ContentCatalog.h"
#include "platform/storage/Resources.h"
#include "platform/storage/MemoryPrefStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using RemoteContent::HotterUpdate::CheckCatalogUpdate;
using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;

namespace {

constexpr const char* kBuildRoot = "https://content.example.test/plonkit";

class CheckCatalogUpdateTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes that run side by side from deleting each
    // other's files.
    fs::path runtime = fs::temp_directory_path() / ("pk_catalog_" + std::to_string(::getpid()));
    pk::MemoryPrefStore prefs;
    CheckCatalogUpdate::Rule rule{"Bundles", "1.0.0", kBuildRoot};

    void SetUp() override {
        fs::remove_all(runtime);
        fs::create_directories(runtime / "Bundles" / "ui");
        std::ofstream(runtime / "Bundles" / "ui" / "sprites.bundle") << "bundle";
        // Lies one level above the bundles folder. A key that climbs out with ".." would find a
        // real file here, so the tests on such keys cannot pass merely because nothing is there.
        std::ofstream(runtime / "outside.bundle") << "bundle";
        pk::ContentCatalog::SetRuntimePath(runtime);
        Store::SetStore(&prefs);
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    }
    void TearDown() override {
        // The store is held by pointer and prefs ends with the fixture, so the pointer must be
        // taken back first.
        Store::SetStore(nullptr);
        pk::ContentCatalog::SetRuntimePath({});
        pk::ContentCatalog::SetInternalIdTransform(nullptr);
        fs::remove_all(runtime);
    }
    // By default the entry is not a bundle, so the shipped files are left out and only the address
    // decides the result.
    std::string Redirect(const std::string& address, const std::string& key = "k", bool bundle = false) const {
        return CheckCatalogUpdate::Redirect(rule, {address, key, bundle});
    }
};

TEST_F(CheckCatalogUpdateTest, moves_build_time_addresses_to_the_stored_root_and_version) {
    const std::string built = std::string(kBuildRoot) + "/ServerData/Android/ui/sprites.bundle";
    // Nothing stored: the build-time root and the minimum version.
    EXPECT_EQ(Redirect(built), std::string(kBuildRoot) + "/Android/1.0.0/ui/sprites.bundle");

    prefs.SetString("HotterUpdate.ResourceVersion", "2.3.4");
    prefs.SetString("HotterUpdate.ResourceRootUrl", "https://cdn.example.test/r");
    // The build-time root together with "/ServerData/Android" gives way to the stored root,
    // "/Android/" and the stored version 2.3.4. What follows, "/ui/sprites.bundle", is kept.
    EXPECT_EQ(Redirect(built), "https://cdn.example.test/r/Android/2.3.4/ui/sprites.bundle");
    // The prefix is replaced wherever it occurs, so the copy inside the query changes too and not
    // just the one at the start.
    EXPECT_EQ(Redirect(built + "?from=" + std::string(kBuildRoot) + "/ServerData/Android"),
              "https://cdn.example.test/r/Android/2.3.4/ui/sprites.bundle?from=https://cdn.example.test/r/Android/2.3.4");
}

TEST_F(CheckCatalogUpdateTest, other_addresses_pass_unchanged) {
    // Another host, another scheme, another platform's folder, and an address that already has the
    // rewritten form. The last one shows that a second pass over a rewritten address changes
    // nothing.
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
    // The key, not the address, is looked up below the bundles folder. When the file exists its
    // local path replaces the address completely.
    EXPECT_EQ(Redirect(built, "ui/sprites.bundle", true), (runtime / "Bundles" / "ui" / "sprites.bundle").string());
    // Not shipped, or not a bundle: the server.
    EXPECT_EQ(Redirect(built, "ui/missing.bundle", true), std::string(kBuildRoot) + "/Android/1.0.0/ui/sprites.bundle");
    // The file for this key does exist, so the bundle flag alone sends the request to the server.
    EXPECT_EQ(Redirect(built, "ui/sprites.bundle", false), std::string(kBuildRoot) + "/Android/1.0.0/ui/sprites.bundle");
    // A key that would leave the bundles folder is never looked up.
    for (const char* key : {"../outside.bundle", "/etc/passwd", "ui/../../outside.bundle"})
        EXPECT_EQ(Redirect(built, key, true), std::string(kBuildRoot) + "/Android/1.0.0/ui/sprites.bundle") << key;
}

TEST_F(CheckCatalogUpdateTest, waking_installs_the_hook_for_the_whole_run) {
    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::SceneObject& scene = engine.CreateObject("GameScene");
    auto& component = scene.AddComponent<CheckCatalogUpdate>();
    // The shipped settings name no content server: addresses pass unchanged.
    EXPECT_TRUE(component.defaultResourceRootUrl.empty());
    // With no content server configured, the address has no prefix that could be replaced. A
    // bundle that was shipped is still found through its key.
    const std::string address = "https://content.example.test/ServerData/Android/a.bundle";
    EXPECT_EQ(pk::ContentCatalog::TransformInternalId({address, "ui/sprites.bundle", true}),
              (runtime / "Bundles" / "ui" / "sprites.bundle").string());
    // The hook must go on working after its component is gone, so it may not hold on to the object
    // that installed it. The frame lets the engine carry out the removal before the hook is asked
    // again.
    engine.Destroy(scene);
    engine.Frame();
    EXPECT_EQ(pk::ContentCatalog::TransformInternalId({address, "ui/sprites.bundle", true}),
              (runtime / "Bundles" / "ui" / "sprites.bundle").string());
    EXPECT_EQ(pk::ContentCatalog::TransformInternalId({address, "x", false}), address);
}

TEST_F(CheckCatalogUpdateTest, stored_properties_default_as_documented) {
    pk::ManualClock clock;
    pk::Engine engine{clock};
    auto& component = engine.CreateObject("GameScene").AddComponent<CheckCatalogUpdate>();
    // The shipped settings leave this empty, so the test fills it in to see the getter fall back
    // on it while nothing is stored.
    component.defaultResourceRootUrl = kBuildRoot;
    EXPECT_EQ(component.ResourceVersion(), "1.0.0");
    EXPECT_EQ(component.ResourceRootUrl(), kBuildRoot);
    EXPECT_FALSE(component.AppVersion().empty());
    component.SetResourceVersion("1.1.0");
    component.SetResourceRootUrl("https://r.example.test");
    component.SetAppVersion("9.9.9");
    // The setters write the same keys that the first test fills by hand, so a version set here is
    // the one that rewritten addresses would carry.
    EXPECT_EQ(prefs.GetString("HotterUpdate.ResourceVersion"), "1.1.0");
    EXPECT_EQ(prefs.GetString("HotterUpdate.ResourceRootUrl"), "https://r.example.test");
    EXPECT_EQ(component.AppVersion(), "9.9.9");
}

} // namespace
