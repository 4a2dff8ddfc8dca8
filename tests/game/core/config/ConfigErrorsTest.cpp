/*
 * Breaks the built-in configuration files one at a time and checks that loading stops with a
 * ConfigError that tells where the fault lies. ConfigTestRoot supplies a set of files the test may
 * change; a file is replaced, edited or removed there, and then ConfigManager::Initialized loads
 * the set. The message must hold the path of the file and the field, written as a path such as
 * '[3].LevelSteps'. The root has to be prepared before the loading starts. Further tests cover
 * files that cannot be read whole, the logged warning, a loader called directly and the parser's
 * check for repeated members.
 */
#include "game/core/config/ConfigError.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/config/cfgLevelShapeConfig.h"
#include "platform/engine/Log.h"
#include "tests/game/core/config/ConfigTestRoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {
using Json = nlohmann::json;

// One broken file. If text is set it replaces the file; otherwise edit is applied to the shipped
// copy; with neither, the file is removed.
struct Case {
    const char* name;
    // Without the .json ending, in the form in which the error message names the file.
    const char* path;
    // The broken file: replaced text, an edit of the shipped copy, or removed.
    std::optional<std::string> text;
    // Changes the parsed table in place, so the rest of it stays as shipped and the one edit is
    // what the loader has to object to.
    std::function<void(Json&)> edit;
    const char* field;  // what the message must name besides the file
};

// Breaks the file as the case asks, loads the whole configuration and hands back the error text.
// If nothing is thrown, the text "(no error)" matches neither path nor field, so the caller's
// checks fail with a readable line. An exception of another type is not caught here and fails the
// test.
std::string Message(const ConfigTestRoot& root, const Case& c) {
    // What counts is whether the text is present, not what it holds: "[]" is a valid file with an
    // empty list and is written like any other.
    if (c.text) root.WriteBuiltIn(c.path, *c.text);
    else if (c.edit) root.WriteBuiltIn(c.path, root.Edited(c.path, c.edit));
    else root.RemoveBuiltIn(c.path);
    try {
        ConfigManager::Initialized();
    } catch (const ConfigError& e) {
        return e.what();
    }
    return "(no error)";
}
} // namespace

// Fields are named by where they sit: '[0].Id' is a member of the first row of a list, '1.Reward'
// a member under key 1 of a map, and a constant has its bare name. Where no single field is at
// fault, the expected text is a word of the reason instead, such as "missing" or "byte". Values
// assigned in braces become JSON arrays, so {200} is a list of one number and fails where a pair
// is needed.
TEST(ConfigErrorsTest, a_malformed_built_in_file_is_an_error_naming_file_and_field) {
    // The numbers sit beyond particular limits. 3000000000 is above 2147483647, the largest 32-bit
    // int, and 4294967296 is 2^32, which would wrap to key 0 if it were cut to 32 bits.
    // -2147483648 does fit an int but is still refused as a reward count. 1e300 fits a double but
    // not a float, whose largest value is about 3.4e38, and 1e999 does not even fit a double. The
    // keys "1" and "01" differ as text but give the same integer, so a check on the raw names
    // alone would miss them.
    const Case cases[] = {
        {"missing file", "Json/cfgStores", std::nullopt, nullptr, "missing"},
        {"missing chest table", "Json/Chest/cfgLevelChest", std::nullopt, nullptr, "missing"},
        {"missing constants", "Json/Const/level_const", std::nullopt, nullptr, "missing"},
        {"bad JSON", "Json/cfgGift", "[{\"id\": 1", nullptr, "byte"},
        {"list where a map belongs", "Json/cfgSkinDetail", "[]", nullptr, "expected an object"},
        {"wrong kind in a row", "Json/cfgLevelData", std::nullopt, [](Json& j) { j[3]["LevelSteps"] = "ten"; }, "[3].LevelSteps"},
        {"wrong kind of constant", "Json/Const/base_const", std::nullopt, [](Json& j) { j["EnergyGoldBuyData"] = 5; }, "EnergyGoldBuyData"},
        {"text that is no number", "Json/Const/base_const", std::nullopt, [](Json& j) { j["MaxEnergy"] = "lots"; }, "MaxEnergy"},
        {"fractional int in a row", "Json/cfgUserLevel", std::nullopt, [](Json& j) { j[0]["needScore"] = 10.5; }, "[0].needScore"},
        {"fractional int constant", "Json/Const/base_const", std::nullopt, [](Json& j) { j["MaxEnergy"] = 2.5; }, "MaxEnergy"},
        {"out-of-range int", "Json/cfgLevelData", std::nullopt, [](Json& j) { j[0]["Id"] = 3000000000LL; }, "[0].Id"},
        {"out-of-range constant", "Json/Const/level_const", std::nullopt, [](Json& j) { j["ReviveNeedGold"] = -3000000000LL; }, "ReviveNeedGold"},
        {"out-of-range map key", "Json/cfgLevelFixed", std::nullopt, [](Json& j) { j["4294967296"] = Json::object(); }, "4294967296"},
        {"empty loop-stage pool", "Json/cfgLevelLoopStage", std::nullopt, [](Json& j) { j[1]["PoolIds"] = Json::array(); }, "[1].PoolIds"},
        {"loop-stage pool without levels", "Json/cfgLevelLoopStage", std::nullopt, [](Json& j) { j[0]["PoolIds"] = {77}; }, "[0].PoolIds"},
        {"no loop stage", "Json/cfgLevelLoopStage", "[]", nullptr, "loop stage"},
        {"empty challenge pool", "Json/Const/challenge_const", std::nullopt, [](Json& j) { j["CyclePool"] = Json::array(); }, "CyclePool"},
        {"empty challenge rewards", "Json/Const/challenge_const", std::nullopt, [](Json& j) { j["CycleRewardPool"] = Json::array(); }, "CycleRewardPool"},
        {"zero recovery period", "Json/Const/base_const", std::nullopt, [](Json& j) { j["EnergyAutoRecoveryTime"] = 0; }, "EnergyAutoRecoveryTime"},
        {"negative recovery period", "Json/Const/base_const", std::nullopt, [](Json& j) { j["EnergyAutoRecoveryTime"] = -600; }, "EnergyAutoRecoveryTime"},
        {"energy price not a pair", "Json/Const/base_const", std::nullopt, [](Json& j) { j["EnergyGoldBuyData"] = {200}; }, "EnergyGoldBuyData"},
        {"zero needScore", "Json/cfgUserLevel", std::nullopt, [](Json& j) { j[4]["needScore"] = 0; }, "[4].needScore"},
        {"no repeating player level", "Json/cfgUserLevel", std::nullopt,
         [](Json& j) { for (auto& row : j) row["userLevelId"] = 1; }, "userLevelId"},
        {"duplicate map key", "Json/cfgSkinDetail", R"({"1": {"Reward": "0,1"}, "1": {"Reward": "0,2"}})", nullptr, "'1'"},
        {"same key written twice", "Json/cfgSkinDetail", R"({"1": {"Reward": "0,1"}, "01": {"Reward": "0,2"}})", nullptr, "duplicate key 1"},
        {"duplicate constant map key", "Json/Const/ads_const", R"({"PropWatchAdsData": {"1": 2, "1": 3}})", nullptr, "PropWatchAdsData.1"},
        {"key that is no integer", "Json/cfgSkinColor", std::nullopt, [](Json& j) { j["red"] = Json::object(); }, "red"},
        {"no reward group", "Json/cfgResultKeyReward", "[]", nullptr, "GtoupIdevelId"},
        {"negative reward weight", "Json/cfgResultKeyReward", std::nullopt, [](Json& j) { j[2]["FreeRewardsWeightScore"] = -1; }, "[2].FreeRewardsWeightScore"},
        {"zero key interval", "Json/Const/resultKeyReward_const", std::nullopt, [](Json& j) { j["ResultKeyRandomLevelinterval"] = 0; }, "ResultKeyRandomLevelinterval"},
        {"key counts upside down", "Json/Const/resultKeyReward_const", std::nullopt, [](Json& j) { j["ResultKeyAppearNum"] = {3, 1}; }, "ResultKeyAppearNum"},
        {"no skin", "Json/cfgSkinDetail", "{}", nullptr, "skin"},
        {"skin without colour", "Json/cfgSkinColor", R"({"1": {"SkinID": 1, "SkinIndex": "red"}})", nullptr, "'2'"},
        {"colour key twice in a skin", "Json/cfgSkinColor", std::nullopt, [](Json& j) { j["2"]["SkinIndex"] = j["1"]["SkinIndex"]; }, "2.SkinIndex"},
        {"no repeating level chest", "Json/Chest/cfgLevelChest", "[]", nullptr, "row 0"},
        {"zero chest span", "Json/Chest/cfgLevelChest", std::nullopt, [](Json& j) { j[0]["LevelId"] = 0; }, "[0].LevelId"},
        {"chest goals not rising", "Json/Chest/cfgLevelChest", std::nullopt, [](Json& j) { j[3]["LevelId"] = j[2]["LevelId"]; }, "[3].LevelId"},
        {"nothing for the special block to draw", "Json/cfgSpecialBlockReward", R"([{"id": 1, "goldCount": 20}])", nullptr, "FixedRewardStage"},
        {"ragged integer table", "Json/Const/level_const", std::nullopt, [](Json& j) { j["ElementGuide"] = {{1, 2}, {3}}; }, "ElementGuide[1]"},
        {"prop price not a pair", "Json/Const/level_const", std::nullopt, [](Json& j) { j["PropGoldBuyData"]["10"] = {300}; }, "PropGoldBuyData.10"},
        // Reward lists: a product that would take money for nothing, counts a grant cannot hold.
        {"store reward that does not parse", "Json/cfgStores", std::nullopt, [](Json& j) { j[1]["item"] = "0,abc"; }, "[1].item"},
        {"store reward of an item never granted", "Json/cfgStores", std::nullopt, [](Json& j) { j[2]["item"] = "0,100|32,1"; }, "[2].item"},
        {"store reward of an unknown item", "Json/cfgStores", std::nullopt, [](Json& j) { j[3]["item"] = "150,1"; }, "item 150"},
        {"store reward count out of range", "Json/cfgStores", std::nullopt, [](Json& j) { j[0]["item"] = "0,-2147483648"; }, "[0].item"},
        {"player-level reward count out of range", "Json/cfgUserLevel", std::nullopt, [](Json& j) { j[0]["rewards"] = "0,-2147483648"; }, "[0].rewards"},
        {"chest reward count past 32 bits", "Json/Chest/cfgLevelChest", std::nullopt, [](Json& j) { j[1]["Rewards"] = "0,3000000000"; }, "[1].Rewards"},
        {"challenge reward count out of range", "Json/cfgChallengeLevelRewards", std::nullopt, [](Json& j) { j[0]["Rewards"] = "10,-2147483648"; }, "[0].Rewards"},
        {"chest-room reward that does not parse", "Json/cfgResultKeyReward", std::nullopt, [](Json& j) { j[0]["Rewards"] = "10"; }, "[0].Rewards"},
        {"skin reward count out of range", "Json/cfgSkinDetail", std::nullopt, [](Json& j) { j["1"]["Reward"] = "0,-2147483648"; }, "1.Reward"},
        // Hostile numbers.
        {"number too large for JSON in a row", "Json/cfgLevelData", R"([{"Id":1e999}])", nullptr, "field '[0].Id'"},
        {"number too large for JSON in a map", "Json/cfgSkinDetail", R"({"1": {"Reward": -1e999}})", nullptr, "field '1.Reward'"},
        {"constant too large for JSON", "Json/Const/base_const", R"({"MaxEnergy": 1e999})", nullptr, "field 'MaxEnergy'"},
        {"float out of range in a row", "Json/cfgStores", std::nullopt, [](Json& j) { j[0]["usd"] = 1e300; }, "field '[0].usd': number out of range"},
        {"float constant out of range", "Json/Const/level_const", std::nullopt, [](Json& j) { j["ReviveKeepTime"] = -1e300; }, "field 'ReviveKeepTime': number out of range"},
        {"float constant text out of range", "Json/Const/level_const", std::nullopt, [](Json& j) { j["ReviveKeepTime"] = "1e300"; }, "ReviveKeepTime"},
        {"integer too large for JSON as a float", "Json/cfgUserLevel", R"([{"id": 1, "needScore": 1e300}])", nullptr, "field '[0].needScore': integer out of range"},
    };
    for (const auto& c : cases) {
        // A new root for each case, so that damage done by one case cannot cause the error
        // expected in the next.
        ConfigTestRoot root("errors");
        // Takes in what is logged while loading; a missing file, for one, logs a warning besides
        // throwing.
        pk::Log::Capture quiet;
        const std::string message = Message(root, c);
        // Path and field are searched separately, which leaves the wording between them free.
        // Failures do not stop the loop, and c.name tells which case it was.
        EXPECT_NE(message.find(c.path), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << c.name << ": " << message;
    }
}

// Here the file exists but must be turned down before its content is parsed. The reason is part of
// the message, so a folder and a file that is too large can be told apart.
TEST(ConfigErrorsTest, a_built_in_file_that_cannot_be_read_whole_is_an_error_naming_it) {
    enum class Kind { Folder, OverCap };
    // Hides the Case at the top within this test; the file is damaged on disk here, so neither
    // text nor edit is needed.
    struct Case {
        const char* name;
        const char* path;
        Kind kind;
        const char* what;
    };
    const Case cases[] = {
        {"table that is a folder", "Json/cfgGift", Kind::Folder, "cfgGift.json: cannot be read: it is a folder"},
        {"constants that are a folder", "Json/Const/gift_const", Kind::Folder, "gift_const.json: cannot be read: it is a folder"},
        {"table over the cap", "Json/cfgLevelData", Kind::OverCap, "cfgLevelData.json: cannot be read: larger than 16777216 bytes"},
        {"constants over the cap", "Json/Const/level_const", Kind::OverCap, "level_const.json: cannot be read: larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigTestRoot root("unreadable");
        const auto file = root.Assets() / (std::string(c.path) + ".json");
        if (c.kind == Kind::Folder) {
            // A folder cannot be made under a name that a file still holds, so the file goes
            // first.
            std::filesystem::remove(file);
            std::filesystem::create_directory(file);
        } else {
            // One byte more than the cap is the smallest size that is refused. The file keeps its
            // valid beginning and is padded with zero bytes, so a loader that parsed it first
            // would report a JSON error and not the size.
            std::filesystem::resize_file(file, pk::MaxDataFileBytes + 1);  // sparse: costs no disk
        }
        pk::Log::Capture quiet;
        try {
            ConfigManager::Initialized();
            // ADD_FAILURE records the failure without returning, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ConfigError& e) {
            // File() gives the path as the loader was asked for it, without .json, whereas the
            // text of the message shows the name with its ending.
            EXPECT_EQ(e.File(), c.path);
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
}

TEST(ConfigErrorsTest, a_missing_built_in_file_is_also_logged_as_the_engine_warning) {
    ConfigTestRoot root("missing");
    root.RemoveBuiltIn("Json/cfgGift");
    // Has to exist before the loading starts, since the warning is looked up in it after the
    // exception has passed.
    pk::Log::Capture capture;
    // Both are required: the exception stops the loading, and the warning keeps the text the
    // engine logs for a missing asset.
    EXPECT_THROW(ConfigManager::Initialized(), ConfigError);
    EXPECT_TRUE(capture.Contains("load text asset error !!!  path:Json/cfgGift", pk::LogLevel::Warning));
}

TEST(ConfigErrorsTest, the_shape_table_loader_reports_like_the_others) {
    ConfigTestRoot root("shape");
    // The text "up" stands where a number belongs, two levels down: key 1, then InitialAngle, then
    // x. The expected field joins these three with dots.
    root.WriteBuiltIn("Json/cfgLevelShape", R"({"1": {"InitialAngle": {"x": "up"}}})");
    try {
        // Called directly and not through ConfigManager::Initialized, so the error comes from this
        // loader alone; the table does not occur among the cases above.
        cfgLevelShapeConfig::Deserialize();
        FAIL() << "no error";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("Json/cfgLevelShape: field '1.InitialAngle.x'"), std::string::npos) << e.what();
    }
}

TEST(ConfigErrorsTest, a_repeated_member_is_named_by_its_path) {
    // The path is built from the containers still open at the repeated name. In the second text
    // that is row 1, member b, entry 2, which gives '[1].b[2].c'. In the third, m and the first
    // two lists in n are closed again before the repeat, so they must leave no trace except the
    // index 2.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a": 1, "a": 2})", "field 'a'"},
        {R"([{"x": 1}, {"b": [1, 2, {"c": 1, "c": 2}]}])", "field '[1].b[2].c'"},
        {R"({"m": {"1": [], "2": {}}, "n": [[0], [1], {"k": 0, "k": 0}]})", "field 'n[2].k'"},
    };
    for (const auto& [text, field] : cases) {
        try {
            // The second argument is only a name for the message here; the text parsed is the
            // first one, and no file is involved.
            ConfigFile::Parse(text, "Json/x");
            ADD_FAILURE() << "no error: " << text;
        } catch (const ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("Json/x: ") + field), std::string::npos) << e.what();
        }
    }
    // A name may come back in another object: in two rows of a list, or in a nested object and
    // again in the one around it. The last row closes an inner "a" before the outer one, which
    // fails if the names seen are not kept apart for each open object.
    EXPECT_NO_THROW(ConfigFile::Parse(R"([{"a": 1}, {"a": 2}, {"b": {"a": 1}, "a": 3}])", "Json/x"));
}
