/*
 * Gives each language test its own temporary folder with a three-row list and three small tables,
 * and points the process-wide resource root, overlay folder and preference store at the test's own
 * data. The destructor clears the language hook and the store, sets the resource root back and
 * deletes the folder. Tests replace files through the Write helpers, which has to happen before
 * the manager loads them.
 */
#pragma once

#include "game/core/data/LocalStoreOperator.h"
#include "game/core/util/MUtilFile.h"
#include "game/ui/language/LanguageManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/storage/MemoryPrefStore.h"
#include "platform/storage/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Language tables of the test's own, a preference store in memory and a
// headless engine.
class LanguageFixture : public ::testing::Test {
protected:
    using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;

    LanguageFixture() {
        std::filesystem::create_directories(root);
        pk::Resources::SetRoot(root);
        MUtil::File::SetOverlayFolder(root / "data", "1.0.0");
        Store::SetStore(&prefs);
        WriteConfig(R"([
            {"index": 0, "name": "English", "describe": "English"},
            {"index": 1, "name": "German", "describe": "Deutsch"},
            {"index": 2, "name": "Spanish", "describe": "Español"}
        ])");
        // The raw string keeps both backslashes, so JSON parsing yields a backslash followed by n,
        // two characters that the manager itself has to turn into a line break.
        WriteTable("English", R"({"hello": "Hello", "lines": "one\\ntwo", "wide": "a\\u3000b"})");
        WriteTable("German", R"({"hello": "Hallo"})");
        WriteTable("Spanish", R"({"hello": "Hola"})");
    }
    ~LanguageFixture() override {
        LanguageManager::SystemLanguage = nullptr;
        // prefs is destroyed after this body, so the static pointer to it must be dropped here.
        Store::SetStore(nullptr);
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void Write(const std::string& relative, const std::string& text) {
        const auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void WriteConfig(const std::string& json) { Write("Json/Other/Languages/LanguageConfig.json", json); }
    void WriteTable(const std::string& name, const std::string& json) {
        Write("Json/Other/Languages/" + name + ".json", json);
    }

    // Process id and test name keep parallel runs apart: test "x" in process 41 uses pk_lang_41_x.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("pk_lang_" + std::to_string(::getpid()) + "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::MemoryPrefStore prefs;
};
