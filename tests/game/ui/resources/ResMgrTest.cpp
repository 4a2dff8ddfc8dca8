/*
 * Checks where ResMgr finds tables, texts, sprites and templates, and what it does when they are
 * missing or unusable. ResMgrTest builds a downloaded overlay and a built-in assets folder under
 * the temporary directory and points pk::Resources and MUtil::File at them; its tests write files
 * and load them back by path. The overlay is tried first and the assets serve as the fallback.
 * ResMgrTemplateTest uses an engine with one registered template instead of files, and the last
 * test checks the real font table against the fonts installed on the machine.
 */
#include "game/ui/resources/ResMgr.h"

#include "game/core/config/ConfigError.h"
#include "game/core/util/MUtilFile.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/JsonMap.h"
#include "platform/storage/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Table = std::map<std::string, std::string>;

// Built-in resources and a persistent folder of the test's own, with the
// running version "2.0.0".
class ResMgrTest : public ::testing::Test {
protected:
    ResMgrTest() {
        fs::create_directories(assets);
        fs::create_directories(version);
        pk::Resources::SetRoot(assets);
        MUtil::File::SetOverlayFolder(data, "2.0.0");
    }
    // The resource root outlives the fixture, so the real assets folder is put back for later
    // tests. Passing an error code keeps remove_all from throwing out of the destructor.
    ~ResMgrTest() override {
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        std::error_code ec;
        fs::remove_all(base, ec);
    }

    // The unnamed stream is closed at the end of its statement, so a load that follows sees the
    // whole text. Missing parent folders are created first, since ofstream does not make them.
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Must stay ahead of the folders below, which are built from it: members are initialised in
    // the order of their declaration. The process id and the test's name keep tests that run at
    // the same time out of each other's files.
    const fs::path base = fs::temp_directory_path() /
                          ("pk_res_" + std::to_string(::getpid()) + "_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    const fs::path assets = base / "assets";
    const fs::path data = base / "data";
    const fs::path version = data / "2.0.0";
};

TEST_F(ResMgrTest, overlay_of_the_running_version_replaces_the_built_in_table) {
    Write(assets / "Json/Other/cfgAudio.json", R"({"from":"built-in"})");
    Write(version / "Json/Other/cfgAudio.json", R"({"from":"overlay"})");
    Write(data / "1.0.0/Json/Other/Languages/English.json", R"({"from":"old version"})");
    Write(assets / "Json/Other/Languages/English.json", R"({"from":"built-in"})");

    EXPECT_EQ(ResMgr::LoadJson<Table>("Json/Other/cfgAudio")->at("from"), "overlay");
    EXPECT_EQ(ResMgr::LoadJson<Table>("Json/Other/Languages/English")->at("from"), "built-in")
        << "a file left by another version is ignored";
}

TEST_F(ResMgrTest, downloaded_table_that_does_not_parse_gives_way_to_the_built_in_one) {
    struct Case {
        const char* what;
        const char* overlay;
    };
    const Case cases[] = {
        {"syntax error", R"({"from": )"},
        {"wrong kind of value", R"({"from": 3})"},
        {"member twice", R"({"from":"a","from":"b"})"},
        {"not an object", R"(["from"])"},
        {"empty file", ""},
        {"number too large for JSON", R"({"from": 1e999})"},
        {"nested without end", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["},
    };
    Write(assets / "Json/Other/cfgAudio.json", R"({"from":"built-in"})");
    // Every case must end with the same built-in value and an error in the log. A bad download is
    // never passed on to the caller, and it does not hide the table shipped with the game.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(version / "Json/Other/cfgAudio.json", c.overlay);
        pk::Log::Capture log;
        auto table = ResMgr::LoadJson<Table>("Json/Other/cfgAudio");
        ASSERT_TRUE(table.has_value());
        EXPECT_EQ(table->at("from"), "built-in");
        EXPECT_TRUE(log.Contains("downloaded file refused", pk::LogLevel::Error));
    }

    // A download far larger than any table is refused before it is read; a
    // folder in a file's place is reported too.
    const fs::path overlay = version / "Json/Other/cfgAudio.json";
    for (bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "over the cap");
        // Clears whatever the previous step left, because a file and a folder cannot share this
        // path.
        fs::remove_all(overlay);
        if (folder) {
            fs::create_directories(overlay);
        } else {
            // resize_file works only on a file that exists, so a small valid one is written first
            // and then stretched to one byte over the cap.
            Write(overlay, "{}");
            fs::resize_file(overlay, pk::MaxDataFileBytes + 1);  // sparse: costs no disk
        }
        pk::Log::Capture log;
        EXPECT_EQ(ResMgr::LoadJson<Table>("Json/Other/cfgAudio")->at("from"), "built-in");
        // LoadText does not parse, yet it falls back in the same way when the overlay cannot be
        // read.
        EXPECT_EQ(ResMgr::LoadText("Json/Other/cfgAudio", ".json"), R"({"from":"built-in"})");
        EXPECT_TRUE(log.Contains(folder ? "cfgAudio.json: cannot be read: it is a folder"
                                        : "cfgAudio.json: cannot be read: larger than",
                                 pk::LogLevel::Error));
    }
}

TEST_F(ResMgrTest, built_in_table_that_cannot_be_used_is_an_error_naming_the_file) {
    enum class Kind { Text, Folder, OverCap };
    struct Case {
        const char* what;
        Kind kind;
        const char* text;
        // Looked for anywhere inside the exception's text, so it needs to hold only the part that
        // matters.
        const char* message;
    };
    const Case cases[] = {
        {"wrong kind of value", Kind::Text, R"({"from": 3})", "Json/Other/cfgAudio: field 'from': expected a text"},
        {"number too large for JSON", Kind::Text, R"({"a": "b", "from": 1e999})", "Json/Other/cfgAudio: field 'from': not valid JSON"},
        {"cut short", Kind::Text, R"({"from": "x)", "Json/Other/cfgAudio: not valid JSON at byte"},
        {"a folder", Kind::Folder, nullptr, "cfgAudio.json: cannot be read: it is a folder"},
        {"over the cap", Kind::OverCap, nullptr, "cfgAudio.json: cannot be read: larger than 16777216 bytes"},
    };
    const fs::path file = assets / "Json/Other/cfgAudio.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        if (c.kind == Kind::Folder) fs::create_directories(file);
        else Write(file, c.text ? c.text : "{}");
        if (c.kind == Kind::OverCap) fs::resize_file(file, pk::MaxDataFileBytes + 1);
        try {
            // Behind a built-in table there is nothing left to fall back on, so LoadJson throws a
            // ConfigError instead of returning none. Reaching the line after this one means that
            // it did not throw.
            ResMgr::LoadJson<Table>("Json/Other/cfgAudio");
            ADD_FAILURE() << "no error";
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.File(), "Json/Other/cfgAudio");
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        pk::Log::Capture log;
        // Fails only if text comes back for the folder or the oversized file. In the Text cases
        // either outcome passes, because text that is bad JSON can still be read as text.
        EXPECT_FALSE(ResMgr::LoadText("Json/Other/cfgAudio", ".json").has_value() && c.kind != Kind::Text);
    }
}

// A table that exists nowhere is an ordinary outcome, reported as none; only one that exists but
// cannot be used throws.
TEST_F(ResMgrTest, missing_table_gives_none) {
    EXPECT_FALSE(ResMgr::LoadJson<Table>("Json/Other/cfgAudio").has_value());
    EXPECT_FALSE(ResMgr::LoadText("Json/Other/cfgAudio", ".json").has_value());
}

TEST_F(ResMgrTest, text_with_empty_type_looks_for_exactly_that_name) {
    Write(assets / "version_manifest.json", "built-in manifest");
    // Without a second argument no extension is added, so the name has to carry its own.
    EXPECT_EQ(ResMgr::LoadText("version_manifest.json"), "built-in manifest");
    Write(version / "version_manifest.json", "downloaded manifest");
    EXPECT_EQ(ResMgr::LoadText("version_manifest.json"), "downloaded manifest");
}

TEST_F(ResMgrTest, paths_that_leave_their_folder_are_refused) {
    // Files a bad name would reach from the overlay folder or the assets.
    Write(data / "secret.json", R"({"from":"outside the version folder"})");
    // These files make the bad paths real: from the version folder "../secret" is the file in data
    // and "../../secret" this one, while from the assets "../secret" is this one. A loader that
    // followed such a path would return a table and fail the test.
    Write(base / "secret.json", R"({"from":"outside the assets"})");
    const char* paths[] = {"../secret", "../../secret", "/etc/passwd", "Json\\secret", "Json//secret", ""};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        pk::Log::Capture log;
        EXPECT_FALSE(ResMgr::LoadJson<Table>(path).has_value());
        EXPECT_FALSE(ResMgr::LoadText(path, ".json").has_value());
        EXPECT_TRUE(log.Contains("refused", pk::LogLevel::Error));
    }
    pk::Log::Capture log;
    // The explicit length of 8 keeps the zero byte in the name. A plain C string would end there
    // and ask for "Json/a", which is why this case cannot sit in the array above.
    EXPECT_FALSE(ResMgr::LoadJson<Table>(std::string("Json/a\0b", 8)).has_value());
    EXPECT_TRUE(log.Contains("refused", pk::LogLevel::Error));
}

TEST_F(ResMgrTest, sprite_is_found_by_path_without_extension) {
    Write(assets / "Props/Prop10.svg", "<svg/>");
    // The result is the path as it was asked for, without the extension of the file that was
    // found.
    EXPECT_EQ(ResMgr::LoadSprite("Props/Prop10"), "Props/Prop10");
    EXPECT_FALSE(ResMgr::LoadAssetSprite("Props/Prop99").has_value());
}

// Two empty component types: the registered template adds Marker and not Other, so asking for
// Other tests a copy that lacks the wanted component.
class Marker : public pk::Component {};
class Other : public pk::Component {};

class ResMgrTemplateTest : public ::testing::Test {
protected:
    ResMgrTemplateTest() {
        // The builder runs for each copy, on a root object that already exists. That root takes
        // its name from the last part of the path, here "VictoryDialog".
        engine.Templates().Register("Victory/VictoryDialog", [](pk::SceneObject& root) {
            root.AddComponent<Marker>();
            root.GetEngine().CreateObject("Panel", &root);
        });
    }

    pk::ManualClock clock;
    // Declared after the clock because it is constructed from it.
    pk::Engine engine{clock};
};

TEST_F(ResMgrTemplateTest, asset_template_is_instantiated_through_the_registry) {
    pk::Log::Capture log;
    Marker* marker = ResMgr::LoadAssetTemplate<Marker>("Victory/VictoryDialog");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Owner().Name(), "VictoryDialog");
    EXPECT_NE(marker->Owner().Find("Panel"), nullptr);

    // A null result has two causes: the template exists but its copy has no such component, or, as
    // on the next line, no template is registered under that path. Neither is logged, while
    // LoadRes does log a missing resource.
    EXPECT_EQ(ResMgr::LoadAssetTemplate<Other>("Victory/VictoryDialog"), nullptr) << "the copy has no such component";
    EXPECT_EQ(ResMgr::LoadAssetTemplate<Marker>("Failure/FailureDialog"), nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "a missing template is not logged here";
}

TEST_F(ResMgrTemplateTest, missing_resource_is_logged_once_by_load_res) {
    pk::Log::Capture log;
    EXPECT_EQ(ResMgr::LoadRes("MainScene"), nullptr);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "load res error file:MainScene");

    pk::SceneObject* copy = ResMgr::LoadRes("Victory/VictoryDialog");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "VictoryDialog");
}

// The font table maps the font paths the game asks for to files of a Debian
// package; nothing is copied into the assets.
TEST(FontTableAsset, every_font_path_maps_to_an_installed_file) {
    auto text = pk::ReadFileText(fs::path(PLONKIT_ASSETS_DIR) / "Fonts/FontTable.json");
    ASSERT_TRUE(text.has_value());
    const auto document = pk::ParseJsonText(*text, "Fonts/FontTable");
    const fs::path folder = document.at("folder").get<std::string>();
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(document.at("fonts").empty());
    for (const auto& font : document.at("fonts")) {
        const std::string path = font.at("path").get<std::string>();
        SCOPED_TRACE(path);
        EXPECT_TRUE(path.starts_with("_Fonts/"));
        EXPECT_TRUE(fs::is_regular_file(folder / font.at("regular").get<std::string>()));
        EXPECT_TRUE(fs::is_regular_file(folder / font.at("bold").get<std::string>()));
    }
    for (const auto& entry : fs::directory_iterator(fs::path(PLONKIT_ASSETS_DIR) / "Fonts"))
        EXPECT_NE(entry.path().extension(), ".ttf") << "no font files are shipped";
}

} // namespace
