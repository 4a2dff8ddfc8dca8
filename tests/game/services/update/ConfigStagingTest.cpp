/*
 * Checks how a set of config files is staged, installed and recorded, using real files in a temp
 * folder of each test's own. Stage puts a download in the staging folder and notes its version
 * there; Install then unpacks archives, moves the set into the version folder and updates the
 * caller's manifest. Pending and Effective decide from manifests alone what still has to be
 * fetched. Archives are plain text read by a fake extractor, so a test can make one break halfway.
 * That extractor is set through a static call, so the fixture sets it before each test and clears
 * it afterwards.
 */
#include "game/services/update/ConfigStaging.h"

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using pk::test::Put;
using pk::test::Slurp;

namespace {

VersionInfo Manifest(std::map<std::string, std::string> cfgs) { return VersionInfo{std::move(cfgs)}; }

// A stand-in archive reader: the archive's text is "name=content;..." and a
// name "FAIL" makes the extraction fail after writing what came before.
bool FakeExtract(const fs::path& archive, const fs::path& folder, std::string& error) {
    std::stringstream entries(Slurp(archive));
    std::string entry;
    // A closing ';' adds no further entry, and an empty archive runs no turn and counts as a
    // success.
    while (std::getline(entries, entry, ';')) {
        const auto eq = entry.find('=');
        if (entry.substr(0, eq) == "FAIL") {
            error = "broken entry";
            return false;
        }
        // Written at once, not after the whole text was read: "packed.json={};FAIL=x" leaves
        // packed.json on disk before the failure, which is what the clean-up test relies on.
        Put(folder / entry.substr(0, eq), entry.substr(eq + 1));
    }
    return true;
}

class ConfigStagingTest : public ::testing::Test {
protected:
    // Process id and test name keep parallel runs apart. The members below are built from this one
    // in order of declaration, so root has to stay first and staging last.
    fs::path root = fs::temp_directory_path() /
                    ("pk_staging_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path temp = root / "Temp";
    fs::path src = temp / "1.2.3";
    fs::path dest = root / "1.2.3";
    ConfigStaging staging{temp, src, dest};

    void SetUp() override {
        // A crashed run that had the same process id may have left files here, and these would
        // show up as staged or installed ones.
        fs::remove_all(root);
        fs::create_directories(root);
        // Install reads the tables of a set over the built-in ones.
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        ConfigStaging::SetExtractor(FakeExtract);
    }
    void TearDown() override {
        ConfigStaging::SetExtractor(nullptr);
        fs::remove_all(root);
    }
};

TEST_F(ConfigStagingTest, pending_compares_versions_as_texts) {
    // "10" sorts before "2" as text and "1.0" equals "1" as a number, yet both are pending: a
    // version counts as new when its text differs, not when it is higher. gone.json, known only
    // locally, is not pending.
    const VersionInfo online = Manifest({{"a.json", "10"}, {"b.json", "1"}, {"c.json", "1.0"}, {"new.json", "1"}});
    const VersionInfo local = Manifest({{"a.json", "2"}, {"b.json", "1"}, {"c.json", "1"}, {"gone.json", "1"}});
    const auto pending = ConfigStaging::Pending(online, local);
    EXPECT_EQ(pending, (std::map<std::string, std::string>{{"a.json", "10"}, {"c.json", "1.0"}, {"new.json", "1"}}));
    EXPECT_TRUE(ConfigStaging::Pending(local, local).empty());
}

TEST_F(ConfigStagingTest, staged_versions_count_over_the_local_ones) {
    const VersionInfo local = Manifest({{"a.json", "1"}, {"b.json", "1"}});
    const VersionInfo staged = Manifest({{"a.json", "2"}});
    EXPECT_EQ(ConfigStaging::Effective(local, staged), Manifest({{"a.json", "2"}, {"b.json", "1"}}));
}

TEST_F(ConfigStagingTest, stages_bytes_whole_and_records_them_apart) {
    // The length is given because the text holds a zero byte: without it the string would end
    // after 7 of its 12 bytes. The bytes are no valid JSON either, which is accepted for a .zip
    // name.
    const std::string bytes("{\"a\":\"\xff\x00\r\n\"}", 12);
    ASSERT_TRUE(staging.Stage("Json/a.json", "2", R"({"a": 1})"));
    ASSERT_TRUE(staging.Stage("Json/b.zip", "3", bytes));
    EXPECT_EQ(Slurp(src / "Json/a.json"), R"({"a": 1})");
    EXPECT_EQ(Slurp(src / "Json/b.zip"), bytes);
    EXPECT_EQ(staging.Staged(), Manifest({{"Json/a.json", "2"}, {"Json/b.zip", "3"}}));
    // The device's manifest knows nothing until the set has been moved.
    EXPECT_FALSE(fs::exists(dest));
    EXPECT_FALSE(fs::exists(temp / ".incoming" / "a.json.part"));
}

TEST_F(ConfigStagingTest, refuses_downloads_that_cannot_be_used) {
    // The first two have usable names and bodies that are not JSON: a web page and a cut-off
    // object. The other three are refused for their names: one climbs out, one is absolute, one
    // holds a backslash.
    struct Case {
        const char* name;
        std::string body;
    };
    for (const Case& c : {Case{"Json/a.json", "<html><body>Not found</body></html>"}, Case{"Json/b.json", R"({"a": )"},
                          Case{"../x.json", "{}"}, Case{"/etc/x", "x"}, Case{"a\\b", "x"}}) {
        pk::Log::Capture capture;
        EXPECT_FALSE(staging.Stage(c.name, "1", c.body)) << c.name;
    }
    EXPECT_TRUE(staging.Staged().cfgs.empty());
    EXPECT_FALSE(fs::exists(root / "x.json"));
    EXPECT_FALSE(fs::exists(src / "Json/a.json"));
}

TEST_F(ConfigStagingTest, install_moves_the_set_and_records_it) {
    // keep.json is not in the staged set, so it shows that Install merges into the folder instead
    // of replacing it, while a.json shows that an old file is overwritten.
    Put(dest / "Json/keep.json", "old keep");
    Put(dest / "Json/a.json", "old a");
    ASSERT_TRUE(staging.Stage("Json/a.json", "2", "{\"new\": 1}"));
    ASSERT_TRUE(staging.Stage("Json/Sub/c.json", "1", "{}"));
    // Install changes this manifest in place: a.json goes from 1 to 2, c.json is added and
    // keep.json stays at 1.
    VersionInfo local = Manifest({{"Json/a.json", "1"}, {"Json/keep.json", "1"}});

    ASSERT_TRUE(staging.Install(local));
    EXPECT_EQ(local, Manifest({{"Json/a.json", "2"}, {"Json/Sub/c.json", "1"}, {"Json/keep.json", "1"}}));
    EXPECT_EQ(Slurp(dest / "Json/a.json"), "{\"new\": 1}");
    EXPECT_EQ(Slurp(dest / "Json/Sub/c.json"), "{}");
    EXPECT_EQ(Slurp(dest / "Json/keep.json"), "old keep");
    // The staging manifest is not part of the set, and the download folder goes.
    EXPECT_FALSE(fs::exists(dest / "version_manifest.json"));
    EXPECT_FALSE(fs::exists(temp));
}

TEST_F(ConfigStagingTest, install_without_a_staging_folder_changes_nothing) {
    VersionInfo local = Manifest({{"a.json", "1"}});
    // Nothing staged counts as success, so a caller need not check for the folder first.
    EXPECT_TRUE(staging.Install(local));
    EXPECT_EQ(local, Manifest({{"a.json", "1"}}));
    EXPECT_FALSE(fs::exists(dest));
}

TEST_F(ConfigStagingTest, archives_unpack_beside_themselves_and_go) {
    // Entry names are relative to the folder of the archive: Deep/x.json inside Json/tables.zip
    // ends up as Json/Deep/x.json. The second archive has no .zip extension and lies at the top,
    // so its entry does too.
    ASSERT_TRUE(staging.Stage("Json/tables.zip", "1", "packed.json={\"g\":1};Deep/x.json={}"));
    ASSERT_TRUE(staging.Stage("rawzip", "1", "top.json={}"));
    VersionInfo local;
    ASSERT_TRUE(staging.Install(local));
    EXPECT_EQ(Slurp(dest / "Json/packed.json"), "{\"g\":1}");
    EXPECT_TRUE(fs::exists(dest / "Json/Deep/x.json"));
    EXPECT_TRUE(fs::exists(dest / "top.json"));
    EXPECT_FALSE(fs::exists(dest / "Json/tables.zip"));
    EXPECT_FALSE(fs::exists(dest / "rawzip"));
    // The manifest records the archives and not what came out of them, since versions are compared
    // by the published names.
    EXPECT_EQ(local, Manifest({{"Json/tables.zip", "1"}, {"rawzip", "1"}}));
}

TEST_F(ConfigStagingTest, a_failed_extraction_installs_nothing_and_is_fetched_again) {
    ASSERT_TRUE(staging.Stage("Json/a.json", "2", "{}"));
    // The first entry is written before the second one fails, so Install has a half-unpacked file
    // to remove from the staging folder.
    ASSERT_TRUE(staging.Stage("Json/tables.zip", "1", "packed.json={};FAIL=x"));
    VersionInfo local = Manifest({{"Json/a.json", "1"}});
    {
        pk::Log::Capture capture;
        EXPECT_FALSE(staging.Install(local));
        EXPECT_TRUE(capture.Contains("did not unpack", pk::LogLevel::Error));
    }
    EXPECT_EQ(local, Manifest({{"Json/a.json", "1"}}));
    EXPECT_FALSE(fs::exists(dest));
    EXPECT_FALSE(fs::exists(src / "Json/packed.json"));
    // The good file waits; the archive is missing again, so it is downloaded next time.
    EXPECT_EQ(staging.Staged(), Manifest({{"Json/a.json", "2"}}));
    // Local has a.json at 1 and the staged 2 counts over it, so a.json matches the online manifest
    // and only the archive is left to fetch.
    EXPECT_EQ(ConfigStaging::Pending(Manifest({{"Json/a.json", "2"}, {"Json/tables.zip", "1"}}),
                                     ConfigStaging::Effective(local, staging.Staged())),
              (std::map<std::string, std::string>{{"Json/tables.zip", "1"}}));

    // The version is the same as that of the broken archive. Install then moves the new archive's
    // content together with the a.json that was waiting, which is not staged again.
    ASSERT_TRUE(staging.Stage("Json/tables.zip", "1", "packed.json={\"ok\":1}"));
    ASSERT_TRUE(staging.Install(local));
    EXPECT_EQ(local, Manifest({{"Json/a.json", "2"}, {"Json/tables.zip", "1"}}));
    EXPECT_EQ(Slurp(dest / "Json/packed.json"), "{\"ok\":1}");
}

TEST_F(ConfigStagingTest, manifest_files_are_replaced_whole_and_bad_ones_read_as_empty) {
    const fs::path file = dest / "version_manifest.json";
    // SetUp creates only the root, so this write has to create the version folder as well.
    ASSERT_TRUE(ConfigStaging::WriteManifest(file, Manifest({{"a.json", "1"}})));
    EXPECT_EQ(ConfigStaging::ReadManifest(file), Manifest({{"a.json", "1"}}));
    // One entry means that no helper file of the write stays beside the manifest.
    EXPECT_EQ(std::distance(fs::directory_iterator(dest), fs::directory_iterator()), 1);

    EXPECT_TRUE(ConfigStaging::ReadManifest(dest / "missing.json").cfgs.empty());
    // The last text is valid JSON, but one bad name makes the whole manifest read as empty. Empty
    // means that every online file is pending again.
    for (const char* text : {"", "{\"cfgs\": ", "<html></html>", "{\"cfgs\": {\"../x\": \"1\"}}"}) {
        Put(file, text);
        pk::Log::Capture capture;
        EXPECT_TRUE(ConfigStaging::ReadManifest(file).cfgs.empty()) << text;
        EXPECT_TRUE(capture.Contains("unreadable", pk::LogLevel::Error)) << text;
    }
}

} // namespace
