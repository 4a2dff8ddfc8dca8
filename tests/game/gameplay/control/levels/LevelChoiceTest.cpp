#include "tests/game/gameplay/control/levels/LevelsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

// Fixed levels 1, 2 and 12; a stage of three boards from level 10 whose rows
// are listed out of LoopOrder; a later one-board stage from level 20 listed
// first; a two-pool stage from level 30 whose rows are spread over the file.
class LevelChoiceTest : public LevelsFixture {
protected:
    LevelChoiceTest() {
        ConfigManager::cfgLevelData = {Row(1, 0),   Row(2, 0),   Row(5, 0),   Row(100, 10), Row(110, 11),
                                       Row(120, 12), Row(200, 20), Row(310, 31), Row(300, 30), Row(301, 30)};
        ConfigManager::cfgLevelFixed[1] = {1, 0, "blue"};
        ConfigManager::cfgLevelFixed[2] = {2, 1, ""};
        ConfigManager::cfgLevelFixed[12] = {5, 0, "gold"};
        ConfigManager::cfgLevelLoopStage = {Stage(4, 20, 1, {20}), Stage(3, 10, 3, {12}), Stage(1, 10, 1, {10}),
                                            Stage(2, 10, 2, {11}), Stage(5, 30, 1, {30, 31})};
    }

    std::optional<LevelManager::LevelInfo> ChooseAt(std::int32_t lv) {
        DB::User->MaxLv(lv);
        return LevelManager::I().GetLevelInfo();
    }
};

TEST_F(LevelChoiceTest, level_numbers_choose_their_rows) {
    struct Case {
        std::int32_t lv;
        std::int32_t id;
        const char* color;
    };
    const Case cases[] = {
        {1, 1, "blue"},   // fixed table
        {2, 2, ""},       // fixed, no colour
        {9, 1, ""},       // below every stage, no fixed row: fallback (see FallbackTest)
        {10, 100, ""},    // first level of the stage: LoopOrder 1
        {11, 110, ""},    // LoopOrder 2
        {12, 5, "gold"},  // a fixed row wins over the stage
        {13, 100, ""},    // a + 3 wraps to LoopOrder 1
        {19, 100, ""},    // (19 - 10) % 3 == 0
        {20, 200, ""},    // the later stage, though listed first in the file
        {29, 200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.lv));
        const auto info = ChooseAt(c.lv);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->data.Id, c.id);
        EXPECT_EQ(info->color, c.color);
        EXPECT_EQ(DB::User->CurLv(), c.lv);
    }
}

// Level 30 on collects pool 30 (300, 301) and then pool 31 (310), in that
// order whatever the file order, and picks with the level number as seed.
TEST_F(LevelChoiceTest, pool_pick_is_seeded_with_the_level_number) {
    const std::int32_t collected[] = {300, 301, 310};
    std::set<std::int32_t> seen;
    for (std::int32_t lv = 30; lv < 60; ++lv) {
        SCOPED_TRACE("level " + std::to_string(lv));
        const auto expected = collected[FirstDraw(lv, 3)];
        EXPECT_EQ(ChooseAt(lv)->data.Id, expected);
        // Again, and from a manager made anew: the same board.
        EXPECT_EQ(ChooseAt(lv)->data.Id, expected);
        LevelManager::Dispose();
        EXPECT_EQ(ChooseAt(lv)->data.Id, expected);
        seen.insert(expected);
    }
    EXPECT_EQ(seen.size(), 3u) << "every row of the pools is reachable";
    EXPECT_TRUE(draws.empty()) << "no unseeded draw";
}

TEST_F(LevelChoiceTest, loop_stage_lookup) {
    const auto& levels = LevelManager::I();
    EXPECT_FALSE(levels.GetRandomLevelConfig(9));
    EXPECT_EQ(levels.GetRandomLevelConfig(12)->Id, 3);
    EXPECT_EQ(levels.GetRandomLevelConfig(1000)->Id, 5);
    EXPECT_EQ(levels.GetLevelDataConfig(120)->Pools, 12);
    EXPECT_FALSE(levels.GetLevelDataConfig(999));
}

// Tables taken by the manager stay its own until InitData reads them again.
TEST_F(LevelChoiceTest, init_data_rereads_the_stages) {
    auto& levels = LevelManager::I();
    ConfigManager::cfgLevelLoopStage = {Stage(9, 10, 1, {20})};
    EXPECT_EQ(ChooseAt(10)->data.Id, 100);
    levels.InitData();
    EXPECT_EQ(ChooseAt(10)->data.Id, 200);
}

class FallbackTest : public LevelChoiceTest {};

TEST_F(FallbackTest, unusable_rows_fall_back_with_a_logged_error) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::int32_t lv;
        std::int32_t id;
        const char* color;
        const char* error;
    };
    const Case cases[] = {
        {"fixed row names a missing level row: pooled choice, fixed colour",
         [] { ConfigManager::cfgLevelFixed[11] = {99, 0, "red"}; }, 11, 110, "red",
         "level 11: Json/cfgLevelFixed names level data 99, which Json/cfgLevelData lacks"},
        {"missing fixed row and no stage: first level row", [] { ConfigManager::cfgLevelFixed[3] = {99, 0, ""}; }, 3,
         1, "", "level 3: no stage of Json/cfgLevelLoopStage starts at or below it"},
        {"no fixed row, below every stage: first level row", [] {}, 9, 1, "",
         "level 9: no stage of Json/cfgLevelLoopStage starts at or below it"},
        {"stage pools without rows: first level row",
         [] { ConfigManager::cfgLevelLoopStage.push_back(Stage(7, 40, 1, {77, 78})); }, 41, 1, "",
         "level 41: the pools 77, 78 of loop stage 7 hold no row of Json/cfgLevelData"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelManager::Dispose();
        c.spoil();
        log.Clear();
        const auto info = ChooseAt(c.lv);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->data.Id, c.id);
        EXPECT_EQ(info->color, c.color);
        EXPECT_TRUE(log.Contains(c.error, pk::LogLevel::Error));
    }
}

TEST_F(FallbackTest, empty_level_table_builds_nothing) {
    ConfigManager::cfgLevelData.clear();
    EXPECT_FALSE(ChooseAt(1));
    EXPECT_TRUE(log.Contains("Json/cfgLevelData is empty; no level can be built", pk::LogLevel::Error));
}

TEST_F(FallbackTest, a_sound_choice_logs_nothing) {
    for (std::int32_t lv : {1, 10, 20, 35}) ChooseAt(lv);
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
