// The chest room's rules on the shipped tables with set constants: keys per
// level, the daily video allowance in UTC, the videos of one room, the reward
// groups and the weighted draw.
#include "tests/game/gameplay/GameSceneWorld.h"

#include "game/core/config/resultKeyReward_const.h"
#include "game/core/util/DateTimeExtend.h"
#include "game/core/util/MMath.h"
#include "game/meta/chests/ChestRoomManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

namespace {

// The manager is a singleton and the tables and constants are static, so each test sets them up in
// the constructor, and the destructor disposes the manager and clears the tables before the next
// test. InitData runs after the table edits; a test that changes the reward table later has to
// call it again.
class ChestRoomRulesTest : public ::testing::Test, protected GameSceneWorld {
protected:
    // The expected key counts rest on these numbers: unlock at level 8, fixed rows of 2 keys at
    // level 10 and 0 keys at level 11, then random levels at 61, 64, 67 and so on in steps of 3.
    ChestRoomRulesTest() {
        LoadTables();
        resultKeyReward_const::ResultKeyUnlockLevel = 8;
        resultKeyReward_const::ResultKeyAppearNum = {1, 2};
        resultKeyReward_const::ResultKeyRandomStartLevel = 61;
        resultKeyReward_const::ResultKeyRandomLevelinterval = 3;
        ConfigManager::cfgLevelFixed.clear();
        ConfigManager::cfgLevelFixed[10] = {10, 2, ""};
        ConfigManager::cfgLevelFixed[11] = {11, 0, ""};
        ChestRoomManager::I().InitData();
    }
    ~ChestRoomRulesTest() override {
        ChestRoomManager::Dispose();
        ConfigManager::Clear();
        Store::SetStore(nullptr);
    }
    ChestRoomManager& Manager() { return ChestRoomManager::I(); }
    void SetUtc(int year, int month, int day, int hour, int minute) {
        const auto seconds = DateTimeExtend::TotalSeconds(DateTimeExtend::Make(year, month, day, hour, minute));
        clock.SetWall(pk::WallClock::time_point{} + std::chrono::seconds(seconds));
    }
    // Uses the same seconds as SetUtc, so a stored stamp can be compared exactly with the time a
    // refill writes.
    static std::int64_t Stamp(int year, int month, int day, int hour, int minute) {
        return DateTimeExtend::TotalSeconds(DateTimeExtend::Make(year, month, day, hour, minute));
    }
};

TEST_F(ChestRoomRulesTest, keys_per_level_follow_the_unlock_the_fixed_rows_the_random_levels_and_the_three_key_cap) {
    struct Case {
        const char* name;
        int level, held, lastKeyLevel;
        int expected;  // -1: 1 or 2 (a random count)
    } cases[] = {
        {"below the unlock level", 7, 0, 0, 0},
        {"fixed row of 2 keys", 10, 0, 0, 2},
        {"fixed row while holding 2 keys places 1", 10, 2, 0, 1},
        {"fixed row while holding 3 keys places none", 10, 3, 0, 0},
        {"a level where a key was collected already", 10, 0, 10, 0},
        {"an earlier level than the last key's", 10, 0, 12, 0},
        {"fixed row of 0 keys", 11, 0, 0, 0},
        {"no fixed row before the random levels", 60, 0, 0, 0},
        {"the first random level", 61, 0, 0, -1},
        {"between two random levels", 62, 0, 0, 0},
        {"a random level interval later", 64, 0, 0, -1},
        {"a random level while holding 3", 64, 3, 0, 0},
    };
    for (const Case& c : cases) {
        DB::User->CurLv(c.level);
        DB::KeyChest->KeyCount(c.held);
        DB::KeyChest->LastGetKeyLevel(c.lastKeyLevel);
        // Repeated draws matter for the random rows, and they also show that a fixed row gives the
        // same count each time. At level 10 with 2 keys held, the fixed 2 is cut to 3 - 2 = 1; at
        // level 64, 61 + 3 hits a random level, while 62 does not.
        for (int draw = 0; draw < 20; ++draw) {
            const int keys = Manager().GetCurrentKeyCount();
            if (c.expected >= 0) {
                EXPECT_EQ(keys, c.expected) << c.name;
            } else {
                EXPECT_TRUE(keys == 1 || keys == 2) << c.name << ": " << keys;
            }
        }
    }
}

TEST_F(ChestRoomRulesTest, a_random_level_holding_two_keys_never_places_more_than_one) {
    DB::User->CurLv(61);
    DB::KeyChest->KeyCount(2);
    // The configured counts are 1 and 2, but only one slot is free. Without the cap, a 2 would
    // almost surely turn up among 50 draws and enter the set.
    std::set<int> seen;
    for (int draw = 0; draw < 50; ++draw) seen.insert(Manager().GetCurrentKeyCount());
    EXPECT_EQ(seen, std::set<int>{1});
}

// The whole date has to be compared, not the day number: 5 December to 5 January and 14 March to
// 14 March a year later both refill. Elapsed time does not count either, since one minute across
// midnight refills and almost 24 hours within a date do not.
TEST_F(ChestRoomRulesTest, the_days_videos_refill_once_per_utc_date) {
    resultKeyReward_const::ResultKeyRewardADNum = 4;
    struct Case {
        const char* name;
        std::int64_t last;  // stored stamp
        int year, month, day, hour, minute;
        bool refilled;
    } cases[] = {
        {"later on the same day", Stamp(2026, 3, 14, 0, 1), 2026, 3, 14, 23, 59, false},
        {"a minute past midnight", Stamp(2026, 3, 14, 23, 59), 2026, 3, 15, 0, 0, true},
        {"across a month boundary", Stamp(2026, 1, 31, 22, 0), 2026, 2, 1, 1, 0, true},
        {"the same day of the month a month later", Stamp(2025, 12, 5, 10, 0), 2026, 1, 5, 10, 0, true},
        {"the same day of the month a year later", Stamp(2025, 3, 14, 10, 0), 2026, 3, 14, 10, 0, true},
        {"the first visit ever, on the 1st", 0, 2026, 3, 1, 12, 0, true},
    };
    for (const Case& c : cases) {
        DB::User->LoginTimestamp(c.last);
        // One video left differs from both empty and the full 4, so a refill and a missing refill
        // give different counts.
        DB::KeyChest->AdGetCount(1);
        SetUtc(c.year, c.month, c.day, c.hour, c.minute);
        Manager().CheckAdCount();
        EXPECT_EQ(DB::KeyChest->AdGetCount(), c.refilled ? 4 : 1) << c.name;
        // The stamp moves to the current time only with a refill; otherwise the stored one stays
        // as it was.
        EXPECT_EQ(DB::User->LoginTimestamp(), c.refilled ? Stamp(c.year, c.month, c.day, c.hour, c.minute) : c.last) << c.name;
    }
}

// The result is the smaller of what is left today and the room limit, and -1 means no limit. With
// {4, 2, 1} one video is left, so 1; with {-1, 2, 0} the day has no limit, so the 0 left is
// ignored and the room gives 2; with both at -1 the answer is -1 itself.
TEST_F(ChestRoomRulesTest, videos_of_a_room_are_the_days_allowance_within_the_room_limit) {
    struct Case {
        int dayLimit, roomLimit, leftToday, expected;
    } cases[] = {
        {2, 1, 2, 1}, {2, 1, 0, 0}, {4, 2, 1, 1}, {4, -1, 3, 3}, {-1, 2, 0, 2}, {-1, -1, 0, -1}, {4, 0, 4, 0},
    };
    for (const Case& c : cases) {
        resultKeyReward_const::ResultKeyRewardADNum = c.dayLimit;
        resultKeyReward_const::ResultKeyRewardadditionalAder = c.roomLimit;
        DB::KeyChest->AdGetCount(c.leftToday);
        EXPECT_EQ(Manager().GetWatchAdCount(), c.expected) << c.dayLimit << " a day, " << c.roomLimit << " a room, " << c.leftToday << " left";
    }
}

TEST_F(ChestRoomRulesTest, each_room_takes_a_group_other_than_the_last_and_a_lone_group_repeats_with_a_warning) {
    // Excluding the last group needs a second one to choose from.
    ASSERT_GE(Manager().RewardInfo().size(), 2u);
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        pk::Random::Seed(seed);
        // Read before the draw, because GetRewardsInfo overwrites the record with the group it
        // picks.
        const int last = DB::KeyChest->LastRewardGroup();
        const auto rows = Manager().GetRewardsInfo();
        ASSERT_FALSE(rows.empty());
        EXPECT_NE(rows.front().GtoupIdevelId, last) << "seed " << seed;
        EXPECT_EQ(DB::KeyChest->LastRewardGroup(), rows.front().GtoupIdevelId);
        for (const auto& row : rows) EXPECT_EQ(row.GtoupIdevelId, rows.front().GtoupIdevelId);
    }
    // With every row in group 7 and 7 recorded as the last group, no other choice exists. The
    // whole table comes back and a warning is logged, instead of an empty room.
    for (auto& row : ConfigManager::cfgResultKeyReward) row.GtoupIdevelId = 7;
    Manager().InitData();
    DB::KeyChest->LastRewardGroup(7);
    // The capture has to exist before the draw to see its warning.
    pk::Log::Capture log;
    const auto rows = Manager().GetRewardsInfo();
    EXPECT_EQ(rows.size(), ConfigManager::cfgResultKeyReward.size());
    EXPECT_TRUE(log.Contains("one reward group", pk::LogLevel::Warning));
}

// Builds rows of one group that differ only in id and weight, so an expected index depends on the
// weights alone.
ChestRoomManager::Rows Weights(std::initializer_list<int> weights) {
    ChestRoomManager::Rows rows;
    int id = 0;
    for (int w : weights) rows.push_back({++id, 1, "0,1", w, 0});
    return rows;
}

// The draw scales r by the weight sum and finds the row holding that point. Weights 5, 30, 25 sum
// to 60 with edges at 5, 35 and 60: point 4.99 is row 0 and point 5 is already row 1. In 5, 0, 25
// the middle row has an empty range, so point 5 goes to row 2. With four zero weights r splits
// evenly: 0.6 * 4 = 2.4 gives row 2.
TEST_F(ChestRoomRulesTest, the_weighted_draw_walks_the_rows_and_all_zero_weights_draw_uniformly) {
    struct Case {
        const char* name;
        ChestRoomManager::Rows rows;
        double r;
        int expected;
    } cases[] = {
        {"the first row's share", Weights({5, 30, 25}), 0.0, 0},
        {"just inside the first row", Weights({5, 30, 25}), 4.99 / 60, 0},
        {"the edge goes to the next row", Weights({5, 30, 25}), 5.0 / 60, 1},
        {"the last row's share", Weights({5, 30, 25}), 59.9 / 60, 2},
        {"a row of weight 0 is never drawn", Weights({5, 0, 25}), 5.0 / 30, 2},
        {"all 0: the first quarter", Weights({0, 0, 0, 0}), 0.1, 0},
        {"all 0: the third quarter", Weights({0, 0, 0, 0}), 0.6, 2},
        {"all 0: the very end", Weights({0, 0, 0, 0}), 0.999999, 3},
        {"one row", Weights({9}), 0.7, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ChestRoomManager::WeightedIndex(c.rows, c.r), c.expected) << c.name;
    // No rows give -1, which is not a valid index, so a caller has to check before using it.
    EXPECT_EQ(ChestRoomManager::WeightedIndex({}, 0.5), -1);
}

} // namespace
