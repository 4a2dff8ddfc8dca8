/*
 * Checks the configuration files the game ships with, as opposed to the loader's handling of
 * broken ones. The fixture loads the real assets once, and its tests then follow the links between
 * tables: levels to rows and pools, gifts to store products, rewards to skins. The final test goes
 * round the loaded tables and compares the member names in the raw files with those of the
 * classes. A change to the shipped data that breaks a link or a limit the screens rely on should
 * fail here.
 */
#include "game/core/config/ConfigManager.h"
#include "game/core/config/ConstReader.h"
#include "game/core/config/ads_const.h"
#include "game/core/config/base_const.h"
#include "game/core/config/cfgLevelShapeConfig.h"
#include "game/core/config/challenge_const.h"
#include "game/core/config/gift_const.h"
#include "game/core/config/level_const.h"
#include "game/core/config/resultKeyReward_const.h"
#include "game/core/config/specialBlockReward_const.h"
#include "game/core/config/userLevel_const.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "tests/game/core/config/ConfigTestRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace {
// Empty parts in the middle are kept, but one after a final separator is not: 'a||b' gives three
// parts and 'a|' gives one. An empty text gives no parts at all.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::stringstream s(text);
    for (std::string part; std::getline(s, part, sep);) parts.push_back(part);
    return parts;
}
// "id,count|id,count" as pairs, for cross-checking the shipped content.
std::vector<std::pair<int, int>> Rewards(const std::string& text) {
    // A row without exactly two cells becomes (-1, -1) instead of being left out, so that a check
    // on the id notices it: '0,5|7' gives (0, 5) and (-1, -1).
    std::vector<std::pair<int, int>> rows;
    for (const auto& row : Split(text, '|')) {
        auto cells = Split(row, ',');
        if (cells.size() == 2) rows.emplace_back(std::stoi(cells[0]), std::stoi(cells[1]));
        else rows.emplace_back(-1, -1);
    }
    return rows;
}
// Every part must begin with a number, as std::stoi throws on anything else and so fails the test.
std::vector<int> Ints(const std::string& text, char sep) {
    std::vector<int> out;
    for (const auto& part : Split(text, sep)) out.push_back(std::stoi(part));
    return out;
}

class ConfigShippedTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The tests share the loaded tables and must
    // only read them.
    static void SetUpTestSuite() {
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        pk::Log::Capture capture;
        ConfigManager::Initialized();
        errors = 0;
        // Counts warnings as well as errors, that is, each entry above plain information.
        for (const auto& e : capture.Entries()) errors += e.level != pk::LogLevel::Info;
    }
    static inline int errors = 0;
};

// For a reward with this id the second number is not an amount but the id of a skin.
constexpr int kSkin = 20;
} // namespace

TEST_F(ConfigShippedTest, loads_every_table_without_a_warning) {
    EXPECT_EQ(errors, 0);
    struct Case {
        const char* table;
        std::size_t size;
        std::size_t atLeast;
    };
    // The third number is the least number of rows, not the exact one, so tables can grow without
    // a change here.
    const Case cases[] = {
        {"cfgBullionCollectRewards", ConfigManager::cfgBullionCollectRewards.size(), 1},
        {"cfgChallengeLevel", ConfigManager::cfgChallengeLevel.size(), 1},
        {"cfgChallengeLevelRewards", ConfigManager::cfgChallengeLevelRewards.size(), 1},
        {"cfgGift", ConfigManager::cfgGift.size(), 1},
        {"cfgGiftStalls", ConfigManager::cfgGiftStalls.size(), 1},
        {"cfgLevelChest", ConfigManager::cfgLevelChest.size(), 2},
        {"cfgLevelData", ConfigManager::cfgLevelData.size(), 60},
        {"cfgLevelFixed", ConfigManager::cfgLevelFixed.size(), 60},
        {"cfgLevelLoopStage", ConfigManager::cfgLevelLoopStage.size(), 1},
        {"cfgResultKeyReward", ConfigManager::cfgResultKeyReward.size(), 18},
        {"cfgSkinColor", ConfigManager::cfgSkinColor.size(), 1},
        {"cfgSkinDetail", ConfigManager::cfgSkinDetail.size(), 1},
        {"cfgSpecialBlockReward", ConfigManager::cfgSpecialBlockReward.size(), 4},
        {"cfgStores", ConfigManager::cfgStores.size(), 1},
        {"cfgUserLevel", ConfigManager::cfgUserLevel.size(), 2},
        {"cfgVictoryFixedRewards", ConfigManager::cfgVictoryFixedRewards.size(), 1},
    };
    for (const auto& c : cases) EXPECT_GE(c.size, c.atLeast) << c.table;
}

TEST_F(ConfigShippedTest, levels_one_to_sixty_are_fixed_and_the_pools_take_over_after) {
    const auto& data = ConfigManager::cfgLevelData;
    // Finds a row by its Id, since its position in the list need not match; gives end() if there
    // is none.
    auto row = [&](int id) { return std::find_if(data.begin(), data.end(), [id](const auto& r) { return r.Id == id; }); };
    // The pools begin at the lowest StartLevel of the loop stages, whatever their order. The
    // levels below that, 1 to 60, must come from the fixed table.
    int firstStage = INT32_MAX;
    for (const auto& s : ConfigManager::cfgLevelLoopStage) firstStage = std::min(firstStage, s.StartLevel);
    EXPECT_EQ(firstStage, 61);
    for (int lv = 1; lv < firstStage; ++lv) {
        // Follows one level through both tables: its number is the key in cfgLevelFixed, whose
        // LevelId is the Id of a row in cfgLevelData, and that row must show the shape with the
        // level's own number. The ASSERTs stop the test before an end iterator is used.
        auto fixed = ConfigManager::cfgLevelFixed.find(lv);
        ASSERT_NE(fixed, ConfigManager::cfgLevelFixed.end()) << "level " << lv;
        auto it = row(fixed->second.LevelId);
        ASSERT_NE(it, data.end()) << "level " << lv;
        EXPECT_EQ(it->LevelShape, lv);
        // Zero would mean no moves at all. Negative is allowed here, as it stands for no limit.
        EXPECT_NE(it->LevelSteps, 0) << "level " << lv;
    }
    EXPECT_LT(row(1)->LevelSteps, 0) << "the first level has no step limit";

    // A pool is not a table of its own but the set of level rows that carry its number, so it
    // exists if at least one row does.
    auto poolHasRows = [&](int pool) {
        return std::any_of(data.begin(), data.end(), [pool](const auto& r) { return r.Pools == pool; });
    };
    // Challenge rewards are found by the reward row's Id, not by position.
    auto rewardExists = [](int id) {
        const auto& rewards = ConfigManager::cfgChallengeLevelRewards;
        return std::any_of(rewards.begin(), rewards.end(), [id](const auto& r) { return r.Id == id; });
    };
    // LevelConfig holds a pool number and Reward the Id of a reward row; both must lead somewhere.
    for (const auto& c : ConfigManager::cfgChallengeLevel) {
        EXPECT_TRUE(poolHasRows(c.LevelConfig)) << "challenge " << c.Id;
        EXPECT_TRUE(rewardExists(c.Reward)) << "challenge " << c.Id;
    }
    for (int pool : challenge_const::CyclePool) EXPECT_TRUE(poolHasRows(pool)) << pool;
    for (int id : challenge_const::CycleRewardPool) EXPECT_TRUE(rewardExists(id)) << id;
    // Pools play the generated levels after the fixed ones, never a fixed level again.
    for (const auto& r : data) {
        // Rows with pool 0 belong to no pool, so the fixed levels are left out of this check.
        if (r.Pools != 0) {
            EXPECT_GT(r.LevelShape, 60) << "row " << r.Id;
        }
    }
}

TEST_F(ConfigShippedTest, economy_values_the_screens_rely_on) {
    EXPECT_GT(base_const::EnergyAutoRecoveryTime, 0);
    EXPECT_GE(base_const::MaxEnergy, base_const::EnergyAutoRecoveryUpLimit);
    // The two values of the energy price are read by position. at() throws if one is absent, so a
    // short list fails the test too.
    EXPECT_GT(base_const::EnergyGoldBuyData.at(0), 0);
    EXPECT_GT(base_const::EnergyGoldBuyData.at(1), 0);
    for (int prop : {1, 10, 11}) EXPECT_GT(ads_const::PropWatchAdsData.count(prop), 0u) << "video count of " << prop;
    for (int prop : {10, 11}) EXPECT_EQ(level_const::PropGoldBuyData.at(prop).size(), 2u) << prop;
    EXPECT_GT(level_const::ReviveNeedGold, 0);
    EXPECT_GT(userLevel_const::NormalScore, 0);
    EXPECT_GE(level_const::UnlockBackPropLevel, 1);
    EXPECT_TRUE(specialBlockReward_const::AssimilationBlockSwitch);
    EXPECT_EQ(resultKeyReward_const::ResultKeyAppearNum.size(), 2u);

    const auto& stores = ConfigManager::cfgStores;
    EXPECT_EQ(std::count_if(stores.begin(), stores.end(), [](const auto& s) { return s.gType == 2; }), 1)
        << "one remove-ads product";
    // Collects the store indexes while checking that none occurs twice; the gifts below are then
    // looked up in it.
    std::set<int> indexes;
    for (const auto& s : stores) {
        EXPECT_TRUE(indexes.insert(s.index).second) << "store index " << s.index;
        EXPECT_NE(s.id.find('|'), std::string::npos) << s.id;
        EXPECT_TRUE(s.price.empty()) << "prices come from the store";
        EXPECT_GT(s.usd, 0.0f);
        EXPECT_FALSE(Rewards(s.item).empty());
        // Catches the (-1, -1) that Rewards gives for a malformed row.
        for (auto [id, count] : Rewards(s.item)) EXPECT_GE(id, 0) << s.item;
    }
    for (const auto& g : ConfigManager::cfgGift) {
        // The store indexes of a gift are separated by commas, whereas the gift ids of a stall
        // further down are separated by '|'.
        for (int index : Ints(g.storeIndex, ',')) EXPECT_TRUE(indexes.count(index)) << "gift " << g.id;
    }
    std::set<int> gifts;
    for (const auto& g : ConfigManager::cfgGift) gifts.insert(g.id);
    // Every tier from the lowest to the highest needs a row for each of the four trigger types,
    // and the gifts it lists must exist.
    for (int tier = gift_const::giftStallsMin; tier <= gift_const::giftStallsMax; ++tier) {
        for (int type : {1, 2, 20, 21}) {
            auto it = std::find_if(ConfigManager::cfgGiftStalls.begin(), ConfigManager::cfgGiftStalls.end(),
                                   [&](const auto& s) { return s.stalls == tier && s.triggerType == type; });
            ASSERT_NE(it, ConfigManager::cfgGiftStalls.end()) << "tier " << tier << " type " << type;
            for (int id : Ints(it->giftIds, '|')) EXPECT_TRUE(gifts.count(id)) << "gift " << id;
        }
    }
    // One part per tier, counted up to the highest: with a maximum of 4 the text needs four parts,
    // such as '10|20|30|40'.
    EXPECT_EQ(Split(gift_const::giftStallsDownTime, '|').size(), static_cast<std::size_t>(gift_const::giftStallsMax));
}

TEST_F(ConfigShippedTest, rewards_name_skins_that_exist) {
    const auto& skins = ConfigManager::cfgSkinDetail;
    EXPECT_TRUE(skins.count(base_const::DefaultSkinID));
    // The chest rows must go in first, because the loop below skips index 0 as the first chest
    // row. Result key rewards put ahead of them would lose a check, and the gold range would be
    // read as a reward.
    std::vector<std::string> lists;
    for (const auto& c : ConfigManager::cfgLevelChest) lists.push_back(c.Rewards);
    for (const auto& r : ConfigManager::cfgResultKeyReward) lists.push_back(r.Rewards);
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (i == 0) continue;  // row 0 of the level chest is a gold range
        for (auto [id, count] : Rewards(lists[i]))
            if (id == kSkin) {
                // For '20,2' the id is 20 and the count 2, so skin 2 has to exist.
                EXPECT_TRUE(skins.count(count)) << lists[i];
            }
    }
    // A skin can be won when the player already has it, so each one needs a reward to give in its
    // place.
    for (const auto& [id, skin] : skins) EXPECT_FALSE(skin.Reward.empty()) << "skin " << id << " won again";
}

TEST_F(ConfigShippedTest, spelled_fields_and_the_chest_folder) {
    std::set<int> groups;
    // The member is spelled this way in both the data and the class; correcting only one of them
    // would break the match.
    for (const auto& r : ConfigManager::cfgResultKeyReward) groups.insert(r.GtoupIdevelId);
    EXPECT_EQ(groups, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(ConfigManager::cfgLevelChest.front().Index, 0);
    EXPECT_TRUE(pk::Resources::Resolve("Json/Chest/cfgLevelChest", ".json"));
    EXPECT_EQ(ConfigManager::cfgSkinColor.at(1).SkinIndex, "red");
    EXPECT_FALSE(ConfigManager::cfgSkinColor.at(1).trailColor.empty());
    EXPECT_EQ(ConfigManager::cfgLevelFixed.at(10).KeyCount, 1);
    EXPECT_FLOAT_EQ(level_const::ReviveKeepTime, 10.0f);

    // The shape table is not read from ConfigManager here but loaded by its own call, which
    // returns the rows by key.
    const auto shapes = cfgLevelShapeConfig::Deserialize();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes.at(2).ShapeTemplate, "Shapes/Tilted");
    EXPECT_FLOAT_EQ(shapes.at(2).InitialAngle.x, 20.0f);
}

// Every row and constant file names exactly the fields of its class: a member
// misspelt in the data (or in the code) would otherwise be silently dropped.
namespace {
// Compares the members of each row with the field names of the class. The sets must be equal, so
// an extra member in the file fails just as a missing one does. Keyed says whether the file is an
// object of rows by key or a plain list of rows.
template <class Row>
void ExpectRowMembers(const std::string& path, bool keyed) {
    const auto names = ConfigRowNames<Row>();
    const std::set<std::string> expected(names.begin(), names.end());
    const auto file = ConfigTestRoot::Read(PLONKIT_ASSETS_DIR, path);
    std::vector<nlohmann::json> rows;
    // Iterating gives the values in both forms, so the keys of a keyed table are not taken for
    // members.
    for (auto it = file.begin(); it != file.end(); ++it) rows.push_back(*it);
    ASSERT_EQ(file.is_object(), keyed) << path;
    for (const auto& row : rows) {
        std::set<std::string> members;
        for (auto it = row.begin(); it != row.end(); ++it) members.insert(it.key());
        EXPECT_EQ(members, expected) << path << ": " << row.dump();
    }
}
// The same comparison for a constant file, which is a single object: its top-level names are the
// fields. The class itself supplies the path.
template <class C>
void ExpectConstMembers() {
    const auto names = ConstValues::Names<C>();
    const std::set<std::string> expected(names.begin(), names.end());
    const auto file = ConfigTestRoot::Read(PLONKIT_ASSETS_DIR, std::string(C::File));
    std::set<std::string> members;
    for (auto it = file.begin(); it != file.end(); ++it) members.insert(it.key());
    EXPECT_EQ(members, expected) << C::File;
}
} // namespace

// Reads the files directly, so it needs neither the fixture nor a load. A new table or constant
// class has to be added here by hand to be covered.
TEST(ConfigShippedFilesTest, name_exactly_the_fields_of_their_classes) {
    ExpectRowMembers<cfgBullionCollectRewards>("Json/cfgBullionCollectRewards", false);
    ExpectRowMembers<cfgChallengeLevel>("Json/cfgChallengeLevel", false);
    ExpectRowMembers<cfgChallengeLevelRewards>("Json/cfgChallengeLevelRewards", false);
    ExpectRowMembers<cfgGift>("Json/cfgGift", false);
    ExpectRowMembers<cfgGiftStalls>("Json/cfgGiftStalls", false);
    ExpectRowMembers<cfgLevelChest>("Json/Chest/cfgLevelChest", false);
    ExpectRowMembers<cfgLevelData>("Json/cfgLevelData", false);
    ExpectRowMembers<cfgLevelFixed>("Json/cfgLevelFixed", true);
    ExpectRowMembers<cfgLevelLoopStage>("Json/cfgLevelLoopStage", false);
    ExpectRowMembers<cfgResultKeyReward>("Json/cfgResultKeyReward", false);
    ExpectRowMembers<cfgSkinColor>("Json/cfgSkinColor", true);
    ExpectRowMembers<cfgSkinDetail>("Json/cfgSkinDetail", true);
    ExpectRowMembers<cfgSpecialBlockReward>("Json/cfgSpecialBlockReward", false);
    ExpectRowMembers<cfgStores>("Json/cfgStores", false);
    ExpectRowMembers<cfgUserLevel>("Json/cfgUserLevel", false);
    ExpectRowMembers<cfgVictoryFixedRewards>("Json/cfgVictoryFixedRewards", false);
    ExpectRowMembers<cfgLevelShape>("Json/cfgLevelShape", true);

    ExpectConstMembers<ads_const>();
    ExpectConstMembers<base_const>();
    ExpectConstMembers<challenge_const>();
    ExpectConstMembers<gift_const>();
    ExpectConstMembers<level_const>();
    ExpectConstMembers<resultKeyReward_const>();
    ExpectConstMembers<specialBlockReward_const>();
    ExpectConstMembers<userLevel_const>();
}
