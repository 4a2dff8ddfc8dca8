/*
 * Runs the config loader against files written under a temporary root and checks which copy wins:
 * the built-in assets, the overlay folder of the running version, or a staged download. A test
 * arranges files, calls ConfigManager::Initialized, then reads the loaded tables and constants and
 * the captured log. Those tables and constants are static, so they outlive a test and each test
 * loads before it judges them. Expected sizes mostly come from the asset files themselves, which
 * lets the shipped tables grow without edits here. CheckDownloaded is covered apart, as a trial
 * that must leave the loaded state alone.
 */
#include "game/core/config/ConfigManager.h"
#include "game/core/config/base_const.h"
#include "game/core/config/userLevel_const.h"
#include "platform/engine/Log.h"
#include "tests/game/core/config/ConfigTestRoot.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
class ConfigOverlayTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so files and captured log lines do not carry
    // over between tests, but they do between the cases of one test unless cleared.
    ConfigTestRoot root{"overlay"};
    pk::Log::Capture capture;

    // Counts the rows in the asset file at the time of the call, so a test that changes that file
    // would also change the expected number.
    std::size_t BuiltInGifts() const { return ConfigTestRoot::Read(root.Assets(), "Json/cfgGift").size(); }
};
} // namespace

TEST_F(ConfigOverlayTest, an_overlay_file_of_the_running_version_wins) {
    // A single row with an id of its own: a size of 1 later shows that the overlay replaces the
    // built-in table and is not merged into it.
    root.WriteOverlay("Json/cfgGift", R"([{"id": 999, "storeIndex": "14"}])");
    // Starts from the built-in constants and changes one member, so the rest of the file stays
    // valid.
    root.WriteOverlay("Json/Const/base_const", root.Edited("Json/Const/base_const", [](auto& j) { j["MaxEnergy"] = 42; }));
    // An empty list in the folder of another version: were it read, cfgStores would come out
    // empty.
    ConfigTestRoot::Write(root.Base() / "data" / "1.1.0", "Json/cfgStores", "[]");

    ConfigManager::Initialized(root.Overlay());

    ASSERT_EQ(ConfigManager::cfgGift.size(), 1u);
    EXPECT_EQ(ConfigManager::cfgGift[0].id, 999);
    EXPECT_EQ(base_const::MaxEnergy, 42);
    EXPECT_FALSE(ConfigManager::cfgStores.empty()) << "another version's folder is not read";
    EXPECT_FALSE(capture.Contains("", pk::LogLevel::Error));
}

TEST_F(ConfigOverlayTest, a_broken_overlay_file_gives_way_to_the_built_in_copy) {
    // The path serves twice, to place the file and, with .json added, as the name that the error
    // log must mention.
    struct Case {
        const char* path;
        std::string text;
    };
    // The base_const cases put a valid MaxEnergy of 7 in front of a bad member. A loader that
    // applied members while reading would leave 7 behind and fail the MaxEnergy check in the loop.
    const Case cases[] = {
        {"Json/cfgGift", "[{\"id\": 1,"},                                   // cut short by the download
        {"Json/cfgGift", R"([{"id": "one"}])"},                             // wrong kind
        {"Json/cfgGift", R"([{"id": 1.5}])"},                               // fractional integer
        {"Json/cfgGift", R"({"1": {"id": 1}})"},                            // map where a list belongs
        {"Json/cfgGift", R"([{"id": 1, "id": 2}])"},                        // repeated member
        {"Json/cfgUserLevel", R"([{"id": 1, "userLevelId": -1, "needScore": 0}])"},  // outside the limits
        {"Json/Const/base_const", R"({"MaxEnergy": 7, "EnergyAutoRecoveryTime": 0})"},
        {"Json/Const/base_const", R"({"MaxEnergy": 7, "EnergyGoldBuyData": [1, "x"]})"},
        {"Json/cfgGift", R"([{"id": 1e999}])"},                             // too large for JSON
        {"Json/Const/base_const", R"({"MaxEnergy": 1e999})"},
        {"Json/cfgStores", R"([{"id": 1, "usd": 1e300}])"},                 // too large for a float
        {"Json/cfgGift", std::string(64, '[')},                             // cut short deep down
        {"Json/cfgStores", R"([{"id": "a|b", "item": "0,abc"}])"},          // a product that grants nothing
        {"Json/cfgStores", R"([{"id": "a|b", "item": "32,1"}])"},
        {"Json/cfgUserLevel", R"([{"id": 1, "userLevelId": -1, "needScore": 5, "rewards": "0,-2147483648"}])"},
    };
    // The expected values are read once before the loop, since this test spoils overlay files and
    // leaves the built-in ones as they are.
    const auto builtInUserLevels = ConfigTestRoot::Read(root.Assets(), "Json/cfgUserLevel").size();
    const auto builtInStores = ConfigTestRoot::Read(root.Assets(), "Json/cfgStores").size();
    const auto builtInMaxEnergy = ConfigTestRoot::Read(root.Assets(), "Json/Const/base_const")["MaxEnergy"].get<int>();
    for (const auto& c : cases) {
        // Clears away the file of the case before. Otherwise a broken cfgGift would still lie
        // beside a broken cfgUserLevel, and the log could not be tied to one case.
        std::filesystem::remove_all(root.Overlay());
        root.WriteOverlay(c.path, c.text);
        // Several cases share a path, so an error left from an earlier one would satisfy the log
        // checks below.
        capture.Clear();

        ASSERT_NO_THROW(ConfigManager::Initialized(root.Overlay())) << c.text;

        // Tables are compared whichever file was broken, because a bad file must not disturb its
        // neighbours either.
        EXPECT_EQ(ConfigManager::cfgGift.size(), BuiltInGifts()) << c.text;
        EXPECT_EQ(ConfigManager::cfgUserLevel.size(), builtInUserLevels) << c.text;
        EXPECT_EQ(ConfigManager::cfgStores.size(), builtInStores) << c.text;
        EXPECT_EQ(base_const::MaxEnergy, builtInMaxEnergy) << "applied whole or not at all: " << c.text;
        EXPECT_TRUE(capture.Contains(std::string(c.path) + ".json", pk::LogLevel::Error)) << c.text;
        EXPECT_TRUE(capture.Contains("using the built-in copy", pk::LogLevel::Error)) << c.text;
    }

    // A download far larger than any table is refused before it is read; a
    // folder in a file's place is reported too.
    const auto gift = root.Overlay() / "Json/cfgGift.json";
    // First pass: a file one byte over the limit. Second pass: a folder that bears the file's
    // name.
    for (bool folder : {false, true}) {
        std::filesystem::remove_all(root.Overlay());
        if (folder) {
            std::filesystem::create_directories(gift);
        } else {
            // The file has to exist first, because resize_file changes an existing file and
            // creates none.
            root.WriteOverlay("Json/cfgGift", "[]");
            std::filesystem::resize_file(gift, pk::MaxDataFileBytes + 1);  // sparse: costs no disk
        }
        capture.Clear();
        ASSERT_NO_THROW(ConfigManager::Initialized(root.Overlay()));
        EXPECT_EQ(ConfigManager::cfgGift.size(), BuiltInGifts());
        // The two reasons have different texts, so a folder reported as an oversized file would
        // fail here.
        EXPECT_TRUE(capture.Contains(folder ? "cfgGift.json: cannot be read: it is a folder"
                                            : "cfgGift.json: cannot be read: larger than",
                                     pk::LogLevel::Error));
        EXPECT_TRUE(capture.Contains("using the built-in copy", pk::LogLevel::Error));
    }
}

TEST_F(ConfigOverlayTest, overlay_files_that_do_not_fit_together_give_way_to_the_built_in_set) {
    // Each file is sound alone, but skin 2 is left without a colour.
    root.WriteOverlay("Json/cfgSkinColor", R"({"1": {"SkinID": 1, "SkinIndex": "red"}})");
    root.WriteOverlay("Json/cfgGift", R"([{"id": 999}])");
    // This file and cfgGift have no part in the skin mismatch. They are here to show that one
    // misfit drops the whole overlay set, not just the tables that disagree.
    root.WriteOverlay("Json/Const/userLevel_const", R"({"NormalScore": 77})");

    ConfigManager::Initialized(root.Overlay());

    EXPECT_EQ(ConfigManager::cfgSkinColor.size(), ConfigTestRoot::Read(root.Assets(), "Json/cfgSkinColor").size());
    EXPECT_EQ(ConfigManager::cfgGift.size(), BuiltInGifts());
    EXPECT_NE(userLevel_const::NormalScore, 77);
    // The log names the table whose reference finds no partner, although the overlay file that
    // caused it is cfgSkinColor.
    EXPECT_TRUE(capture.Contains("Json/cfgSkinDetail", pk::LogLevel::Error));
}

TEST_F(ConfigOverlayTest, a_downloaded_set_is_checked_over_the_version_folder_as_the_next_start_reads_it) {
    // Kept apart from the overlay folder, as a download is before it is put in place.
    const auto staged = root.Base() / "staged";
    // The arrange step runs inside the loop, after the normal load, so the damage it does is seen
    // by the check and not by that load. The refusal is a part of the expected message, not all of
    // it.
    struct Case {
        const char* label;
        std::function<void()> arrange;
        std::string refusal;  // empty: the set loads
    };
    const Case cases[] = {
        {"a good table", [&] { ConfigTestRoot::Write(staged, "Json/cfgGift", R"([{"id": 999}])"); }, ""},
        {"a table of wrong types", [&] { ConfigTestRoot::Write(staged, "Json/cfgGift", R"([{"id": "one"}])"); },
         (staged / "Json/cfgGift.json").string() + ": field '[0].id'"},
        {"a constant file cut short", [&] { ConfigTestRoot::Write(staged, "Json/Const/level_const", R"({"a": )"); },
         (staged / "Json/Const/level_const.json").string()},
        {"tables that do not fit together",
         [&] { ConfigTestRoot::Write(staged, "Json/cfgSkinColor", R"({"1": {"SkinID": 1, "SkinIndex": "red"}})"); },
         "Json/cfgSkinDetail"},
        // A stale file of the version folder gives way at start as always; it is not the set's.
        {"a good set over a stale bad file",
         [&] {
             // The staged table is good and the bad one belongs to the version folder, so the
             // check must not blame the set for it.
             ConfigTestRoot::Write(staged, "Json/cfgGift", R"([{"id": 999}])");
             root.WriteOverlay("Json/cfgUserLevel", R"([{"id": "x"}])");
         },
         ""},
        {"the built-in files broken, the set not read",
         [&] {
             // With a built-in constant file gone the check cannot tell anything against the set,
             // and a set is refused for its own mistakes alone.
             ConfigTestRoot::Write(staged, "Json/cfgGift", R"([{"id": 999}])");
             root.RemoveBuiltIn("Json/Const/ads_const");
         },
         ""},
        {"a built-in file broken after a file of the set was read",
         [&] {
             // Same outcome when the built-in trouble shows up later, once a staged file has
             // already been read.
             ConfigTestRoot::Write(staged, "Json/cfgGift", R"([{"id": 999}])");
             root.WriteBuiltIn("Json/cfgUserLevel", R"([{"id": "x"}])");
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(staged);
        std::filesystem::remove_all(root.Overlay());
        // Restores the built-in files, because the last cases remove or overwrite some. Without
        // this copy a case would start from the damage of the one before it.
        std::filesystem::copy(std::filesystem::path(PLONKIT_ASSETS_DIR) / "Json", root.Assets() / "Json",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        // Loads the normal state first. The gift count and energy taken from it are the baseline
        // that the check must not move.
        ConfigManager::Initialized(root.Overlay());
        const auto gifts = ConfigManager::cfgGift.size();
        const int energy = base_const::MaxEnergy;
        c.arrange();

        const auto refusal = ConfigManager::CheckDownloaded(staged, root.Overlay());
        // Printing the refusal shows why a set was turned down when none was expected.
        EXPECT_EQ(refusal.has_value(), !c.refusal.empty()) << refusal.value_or("");
        if (refusal) {
            EXPECT_NE(refusal->find(c.refusal), std::string::npos) << *refusal;
        }
        // The check is a dry run. In the first case the staged table has one row, so applying it
        // would change the gift count. The overlay path and the candidate must also be back as
        // they were.
        EXPECT_EQ(ConfigManager::cfgGift.size(), gifts);
        EXPECT_EQ(base_const::MaxEnergy, energy);
        EXPECT_EQ(ConfigFile::Overlay(), root.Overlay());
        EXPECT_FALSE(ConfigFile::Candidate());
    }
}

TEST_F(ConfigOverlayTest, an_overlay_path_never_leaves_its_folder) {
    // The file really exists one level above the overlay, so "../secret" with .json added would
    // find it. A missing result therefore comes from the refusal and not from an absent file.
    ConfigTestRoot::Write(root.Overlay().parent_path(), "secret", R"({"leaked": true})");
    ConfigTestRoot::Write(root.Assets(), "inside", R"({"inside": true})");
    ConfigManager::Initialized(root.Overlay());

    // Covers a direct climb, a climb hidden behind a subfolder, an absolute path and backslashes,
    // which separate folders on Windows.
    for (const char* path : {"../secret", "Json/../../secret", "/etc/passwd", "Json\\..\\..\\secret"}) {
        capture.Clear();
        EXPECT_FALSE(ConfigManager::LoadTextAsset(path, ".json")) << path;
        EXPECT_TRUE(capture.Contains("refused", pk::LogLevel::Error)) << path;
    }
    // The loop has left refusals in the log, and one of them could satisfy the check below.
    capture.Clear();
    // Nor can the type lead out: the overlay is refused and the built-in copy read.
    EXPECT_EQ(ConfigManager::LoadTextAsset("inside", "/../../secret.json"), R"({"inside": true})");
    // Joined, the name and type give "inside/../../secret.json": the first step up returns to the
    // overlay folder and the second leaves it.
    EXPECT_TRUE(capture.Contains("refused overlay path", pk::LogLevel::Error));
    EXPECT_EQ(ConfigManager::LoadTextAsset("inside", ".json"), R"({"inside": true})");
    // An asset found nowhere gives no value and a warning, a milder level than the error for a
    // refused path.
    EXPECT_FALSE(ConfigManager::LoadTextAsset("absent", ".json"));
    EXPECT_TRUE(capture.Contains("load text asset error !!!  path:absent", pk::LogLevel::Warning));
}

// Constant files map member by exact name; integers also come as texts.
TEST_F(ConfigOverlayTest, constants_take_only_the_members_they_name) {
    // A marker value set by hand. The file below does not name this member, so 123 must survive
    // the load.
    userLevel_const::OtherGoldNumber = 123;
    root.WriteBuiltIn("Json/Const/userLevel_const",
                      R"({"FunctionStage": "7", "normalScore": 99, "NormalScore": 10, "LevelUpInterstitialCD": 30, "Unknown": 1})");

    // No overlay folder is passed, so the built-in file written above is the one under test.
    ConfigManager::Initialized();

    // The text "7" arrives as the integer 7. It also shows that the member named Unknown does not
    // cause the file to be rejected.
    EXPECT_EQ(userLevel_const::FunctionStage, 7);
    EXPECT_EQ(userLevel_const::NormalScore, 10) << "a name that differs in case is not applied";
    EXPECT_EQ(userLevel_const::OtherGoldNumber, 123) << "a missing member keeps the field";
}
