/*
 * Puts the same kinds of broken file in front of each reader of language data, and checks that the
 * reader falls back and logs an error naming both the file and the cause. Break writes one bad
 * file below the fixture's root, then a new manager or a reset Lang is asked for a text while a
 * log capture is open. The capture has to be open before the load, because the checks see only
 * what it collected.
 */
#include "game/ui/language/Lang.h"
#include "platform/engine/Log.h"
#include "tests/game/ui/language/LanguageFixture.h"

#include <gtest/gtest.h>

namespace {

enum class Kind { Text, Folder, OverCap };

struct Hostile {
    const char* what;
    Kind kind;
    const char* text;
    const char* message;  // besides the file's name
};

// Each reader of language files meets the same hostile files.
const Hostile kHostile[] = {
    {"number too large for JSON", Kind::Text, R"([{"id": 1e999}])", "field '[0].id': not valid JSON"},
    {"cut short", Kind::Text, R"([{"id": )", "not valid JSON at byte"},
    {"a folder", Kind::Folder, nullptr, "cannot be read: it is a folder"},
    {"over the cap", Kind::OverCap, "[]", "cannot be read: larger than 16777216 bytes"},
};

class LanguageFilesTest : public LanguageFixture {
protected:
    void Break(const std::string& relative, const Hostile& h) {
        const auto file = root / relative;
        // The previous case may have left a folder at this path, and an output stream cannot open
        // a directory, so the path is emptied first.
        std::filesystem::remove_all(file);
        if (h.kind == Kind::Folder) {
            std::filesystem::create_directories(file);
            return;
        }
        Write(relative, h.text);
        if (h.kind == Kind::OverCap) std::filesystem::resize_file(file, pk::MaxDataFileBytes + 1);  // sparse
    }
};

TEST_F(LanguageFilesTest, a_language_list_or_table_that_cannot_be_used_is_reported_naming_it) {
    struct Reader {
        const char* file;
        const char* report;
        const char* hello;  // without the list English still loads; without its table keys show themselves
    };
    const Reader readers[] = {
        {"Json/Other/Languages/LanguageConfig", "language list unusable", "Hello"},
        {"Json/Other/Languages/English", "language table unusable", "hello"},
    };
    for (const Reader& r : readers) {
        for (const Hostile& h : kHostile) {
            SCOPED_TRACE(std::string(r.file) + ": " + h.what);
            Break(std::string(r.file) + ".json", h);
            pk::Log::Capture log;
            LanguageManager manager;
            EXPECT_EQ(manager.Language(), "English");
            EXPECT_EQ(manager.GetTextOrKey("hello"), r.hello);
            EXPECT_TRUE(log.Contains(r.report, pk::LogLevel::Error));
            EXPECT_TRUE(log.Contains(r.file, pk::LogLevel::Error));
            EXPECT_TRUE(log.Contains(h.message, pk::LogLevel::Error));
        }
        // The list stays missing once its own cases are done, so the second reader's cases also
        // need English to be chosen without a list.
        std::filesystem::remove_all(root / (std::string(r.file) + ".json"));
    }
}

TEST_F(LanguageFilesTest, a_numeric_table_that_cannot_be_used_is_reported_and_ids_are_unknown) {
    for (const Hostile& h : kHostile) {
        SCOPED_TRACE(h.what);
        Break(std::string(Lang::PATH) + ".json", h);
        // Forgets the table from the previous case; without this, Get could answer without
        // touching the file just broken.
        Lang::Reset();
        pk::Log::Capture log;
        EXPECT_EQ(Lang::Get(1), "CFG NO ID:1");
        EXPECT_TRUE(log.Contains("Lang: ", pk::LogLevel::Error));
        EXPECT_TRUE(log.Contains(std::string(Lang::PATH), pk::LogLevel::Error));
        EXPECT_TRUE(log.Contains(h.message, pk::LogLevel::Error));
    }
    // Lang's state is static and outlives the fixture, so the failed load must not reach the next
    // test.
    Lang::Reset();
}

} // namespace
