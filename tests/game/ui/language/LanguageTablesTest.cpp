// The shipped language list and tables, read as the game reads them.
#include "LanguageFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <set>

namespace {

class LanguageTablesTest : public LanguageFixture {
protected:
    // The base fixture's constructor has already run here and the test body has not, so a
    // LanguageManager built in a test reads from this asset root.
    LanguageTablesTest() { pk::Resources::SetRoot(PLONKIT_ASSETS_DIR); }

    // The result is a set, so order and repeats do not count: "{1} of {0}, {1}" gives {0} and {1}.
    // Only digits between the braces match; "{}" and "{name}" are ignored.
    static std::set<std::string> Placeholders(const std::string& text) {
        static const std::regex placeholder(R"(\{[0-9]+\})");
        std::set<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    }
};

TEST_F(LanguageTablesTest, every_table_holds_every_english_key_with_the_same_placeholders) {
    LanguageManager manager;
    ASSERT_EQ(manager.Language(), "English");
    const auto keys = manager.GetLanguageDataKeys();
    std::map<std::string, std::string> english;
    // The optional is dereferenced unchecked because each key was just listed by the same manager
    // in the same language.
    for (const auto& key : keys) english[key] = *manager.GetLanguageDataByKey(key);

    const auto names = manager.GetLanguagesName();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.front(), "English");
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        manager.Language(name);
        // Read back before anything is compared, so a switch that did not take cannot pass by
        // checking the former language's table again.
        ASSERT_EQ(manager.Language(), name) << "the list's name has a table";
        // The whole key list is compared, so a key that only the translation has fails as well as
        // a missing one.
        EXPECT_EQ(manager.GetLanguageDataKeys(), keys);
        for (const auto& [key, text] : english) {
            SCOPED_TRACE(key);
            auto translated = manager.GetLanguageDataByKey(key);
            ASSERT_TRUE(translated.has_value());
            EXPECT_FALSE(translated->empty());
            EXPECT_EQ(Placeholders(*translated), Placeholders(text));
        }
        EXPECT_FALSE(manager.Cfgs().Find(name)->describe.empty());
    }
}

TEST_F(LanguageTablesTest, the_keys_the_game_asks_for_are_in_the_english_table) {
    LanguageManager manager;
    for (const char* key : {"Tip1", "Tip2", "Language20", "Gamesetting4", "Gamesetting5", "Language38",
                            "Language32", "Goldpig4", "LevelNumber", "VersionNumber", "PlayerLevelUp"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(manager.GetLanguageDataByKey(key).has_value());
    }
    EXPECT_NE(manager.GetLanguageDataByKey("Tip2")->find('\n'), std::string::npos) << "shown on two lines";
}

// One table is enough here: the first test already requires every listed language to hold the
// English keys.
TEST_F(LanguageTablesTest, every_product_name_of_the_store_table_is_a_key_so_each_language_names_it) {
    LanguageManager manager;
    std::ifstream in(std::string(PLONKIT_ASSETS_DIR) + "/Json/cfgStores.json");
    const auto rows = nlohmann::json::parse(in);
    // With no rows the loop would check nothing and the test would pass.
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        // A row without a name, or with one that is not a string, throws here, which GoogleTest
        // reports as a failure.
        const std::string name = row.at("name");
        EXPECT_TRUE(manager.GetLanguageDataByKey(name).has_value()) << name;
    }
}

} // namespace
