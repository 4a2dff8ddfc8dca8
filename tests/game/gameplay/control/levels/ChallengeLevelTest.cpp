/*
 * Tests how a challenge level is chosen, which board it plays and what happens when its tables
 * cannot supply one. ChallengeLevelManager writes the pending challenge's level and reward into
 * the player's record; LevelManager plays a challenge board while that level equals the player's
 * highest level, and the normal row otherwise. Boards are drawn with the level as seed, so they
 * repeat. Cycle pools and rewards use unseeded draws, which the tests supply through the fixture's
 * draws queue.
 */
#include "tests/game/gameplay/control/levels/LevelsFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <set>
#include <string>

namespace {

// Fixed challenges at 15, 25 and 45 (listed out of level order) on pools 90
// and 91; cycle challenges from level 65 on levels ending in 0 or 5.
class ChallengeLevelTest : public LevelsFixture {
protected:
    ChallengeLevelTest() {
        // The second number of a row is its pool. Pool 90 has three rows, so a draw matters there,
        // while pool 91 has one and gives a known result.
        ConfigManager::cfgLevelData = {Row(1, 0), Row(150, 15), Row(900, 90), Row(901, 90), Row(902, 90), Row(910, 91)};
        ConfigManager::cfgLevelFixed[15] = {150, 0, "gold"};
        ConfigManager::cfgLevelLoopStage = {Stage(1, 16, 1, {15})};
        ConfigManager::cfgChallengeLevel = {Challenge(45, 90, 5), Challenge(15, 90, 3), Challenge(25, 91, 4)};
        challenge_const::CycleTailNumbers = {0, 5};
        challenge_const::CycleStartLevel = 65;
        challenge_const::CyclePool = {90, 91};
        challenge_const::CycleRewardPool = {7, 8, 9};
    }

    ChallengeLevelManager& Challenges() { return ChallengeLevelManager::I(); }
    UserData::ChallengeLevel& Record() { return *DB::ChallengeLevel; }
    // Sets level and reward together, as they describe one challenge. Call it after InitData,
    // which chooses a challenge itself.
    void Pending(std::int32_t id, std::int32_t reward) {
        Record().ChallengeLevelID(id);
        Record().ChallengeLevelRewardID(reward);
    }
};

TEST_F(ChallengeLevelTest, choosing_the_pending_challenge) {
    struct Case {
        const char* name;
        std::int32_t stored;  // challengeLevelID before
        std::int32_t maxLv;
        bool isInit, getNext;
        std::deque<int> draws;  // unseeded draws offered
        std::int32_t id, reward;
    };
    // Fixed rows are searched first, from the highest level or, with getNext, from the one above
    // it: at 15 a won challenge looks from 16 and finds 25. Once no row is left the cycle rule
    // applies: 64 with getNext looks at 65, which ends in 5 and has reached the start, so draw 0
    // picks reward 7. A level of 60 ends in 0 but lies below 65 and gets none.
    const Case cases[] = {
        {"start-up keeps a stored challenge", 7, 30, true, false, {}, 7, 1},
        {"start-up without one: the first at or above", -1, 1, true, false, {}, 15, 3},
        {"the smallest LevelId, whatever the file order", -1, 16, false, false, {}, 25, 4},
        {"a row at the level itself", -1, 15, false, false, {}, 15, 3},
        {"won challenge: the next one above", 15, 15, false, true, {}, 25, 4},
        {"rows below the target are skipped", -1, 26, false, false, {}, 45, 5},
        {"no rows left, tail digit not listed: none", 45, 46, false, false, {}, -1, 1},
        {"listed digit below the cycle start: none", -1, 60, false, false, {}, -1, 1},
        {"listed digit at the cycle start: reward drawn unseeded", -1, 64, false, true, {0}, 65, 7},
        {"cycle level past the start", -1, 70, false, false, {2}, 70, 9},
        {"unlisted digit past the start: none", 70, 70, false, true, {}, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each case, so nothing chosen for the previous one is carried over.
        ChallengeLevelManager::Dispose();
        Challenges().InitData();
        // The reward 1 belongs to no challenge or cycle reward in these tables, so finding it
        // afterwards shows that the stored reward was left alone.
        Pending(c.stored, 1);
        DB::User->MaxLv(c.maxLv);
        draws = c.draws;
        Challenges().UpdateChallengeLevelInfo(c.isInit, c.getNext);
        EXPECT_EQ(Record().ChallengeLevelID(), c.id);
        EXPECT_EQ(Record().ChallengeLevelRewardID(), c.reward);
        // A leftover draw would mean that the code took fewer random numbers than the case allows
        // for.
        EXPECT_TRUE(draws.empty()) << "every offered draw taken";
        // Back to a fresh record for the next start-up.
        Pending(-1, 0);
        DB::User->MaxLv(1);
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ChallengeLevelTest, pending_challenge_is_played_before_the_normal_level) {
    Challenges().InitData();
    DB::User->MaxLv(14);
    auto& levels = LevelManager::I();

    // A normal win at 14 raises the level to 15, where a challenge stands.
    DB::User->MaxLv(15);
    // Neither start-up nor a won challenge: the search begins at level 15 itself and so finds the
    // challenge standing there.
    Challenges().UpdateChallengeLevelInfo(false, false);
    ASSERT_TRUE(Challenges().IsChallengeLevel());
    const std::int32_t pool90[] = {900, 901, 902};
    auto info = levels.ChooseLevelData();
    EXPECT_EQ(info->data.Id, pool90[FirstDraw(15, 3)]);
    // Only the board comes from the challenge pool; the colour is still that of the fixed row for
    // level 15.
    EXPECT_EQ(info->color, "gold") << "the normal level's colour";
    EXPECT_EQ(levels.ChooseLevelData()->data.Id, info->data.Id) << "every rebuild plays the same challenge board";

    // Won: the level stays 15 and its normal board follows.
    Challenges().UpdateChallengeLevelInfo(false, true);
    EXPECT_FALSE(Challenges().IsChallengeLevel());
    EXPECT_EQ(Record().ChallengeLevelID(), 25);
    EXPECT_EQ(DB::User->MaxLv(), 15);
    // 150 is the fixed row of level 15, which the challenge had put off and not replaced.
    EXPECT_EQ(levels.ChooseLevelData()->data.Id, 150);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ChallengeLevelTest, challenge_row_is_seeded_with_the_highest_level) {
    const std::int32_t pool90[] = {900, 901, 902};
    std::set<std::int32_t> seen;
    // Twelve levels are enough for the seeded draw to reach all three rows of the pool, which the
    // check on the set confirms; a choice that ignored the level would give a single row.
    for (std::int32_t lv = 1; lv <= 12; ++lv) {
        SCOPED_TRACE("level " + std::to_string(lv));
        DB::User->MaxLv(lv);
        const auto expected = pool90[FirstDraw(lv, 3)];
        EXPECT_EQ(LevelManager::I().GetLevelDataConfigOnChallenge(90)->Id, expected);
        // Asked a second time, the same level must give the same row, so no state is carried from
        // one call to the next.
        EXPECT_EQ(LevelManager::I().GetLevelDataConfigOnChallenge(90)->Id, expected);
        seen.insert(expected);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(LevelManager::I().GetLevelDataConfigOnChallenge(91)->Id, 910);
    // No row belongs to pool 55, so the result is empty; callers have to check it before use.
    EXPECT_FALSE(LevelManager::I().GetLevelDataConfigOnChallenge(55));
    EXPECT_TRUE(draws.empty()) << "no unseeded draw";
}

TEST_F(ChallengeLevelTest, pool_of_the_pending_challenge) {
    Challenges().InitData();
    Pending(25, 4);
    EXPECT_EQ(Challenges().GetLevelDateID(), 91) << "fixed row: its LevelConfig";

    Pending(70, 7);
    // The draws are positions in CyclePool {90, 91}: 1 gives 91, then 0 gives 90. The pool is not
    // remembered between calls, so a caller that needs one pool throughout has to keep the answer.
    draws = {1, 0};
    EXPECT_EQ(Challenges().GetLevelDateID(), 91) << "cycle: drawn unseeded";
    EXPECT_EQ(Challenges().GetLevelDateID(), 90) << "and drawn again at every ask";
}

TEST_F(ChallengeLevelTest, duplicate_challenge_level_keeps_the_first_row) {
    // Both rows claim level 15 with different pools and rewards, so pool 90 and reward 3 can come
    // only from the first.
    ConfigManager::cfgChallengeLevel = {{1, 15, 90, 3}, {2, 15, 91, 4}};
    Challenges().InitData();
    EXPECT_EQ(Challenges().GetLevelDateID(), 90);
    EXPECT_EQ(Record().ChallengeLevelRewardID(), 3);
    EXPECT_TRUE(log.Contains("Json/cfgChallengeLevel: row 2 repeats LevelId 15", pk::LogLevel::Error));
}

// The same tables under a suite name of its own, for the cases where those tables are broken on
// purpose.
class ChallengeFallbackTest : public ChallengeLevelTest {};

TEST_F(ChallengeFallbackTest, challenge_without_a_board_plays_the_normal_row) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::int32_t pending;
        const char* error;
    };
    // The first case points level 16 at a pool without rows. In the second no fixed row exists for
    // 16, so its pool would have to come from the cycle list, which is empty.
    const Case cases[] = {
        {"fixed challenge on an empty pool", [] { ConfigManager::cfgChallengeLevel = {Challenge(16, 55, 3)}; }, 16,
         "challenge level 16: pool 55 holds no row of Json/cfgLevelData; playing the normal row"},
        {"cycle challenge with an empty CyclePool", [] { challenge_const::CyclePool.clear(); }, 16,
         "challenge level 16: Json/Const/challenge_const has an empty CyclePool; playing the normal row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round restores the tables before spoiling them, so one case cannot cause the
        // failure expected in the next.
        ConfigManager::cfgChallengeLevel = {Challenge(15, 90, 3)};
        challenge_const::CyclePool = {90, 91};
        // This has to come before InitData, which reads the fixed challenges.
        c.spoil();
        ChallengeLevelManager::Dispose();
        Challenges().InitData();
        Pending(c.pending, 3);
        DB::User->MaxLv(c.pending);
        log.Clear();
        const auto info = LevelManager::I().ChooseLevelData();
        ASSERT_TRUE(info);
        // The player still gets a level to play: pool 15, which serves level 16, holds only row
        // 150.
        EXPECT_EQ(info->data.Id, 150) << "the pooled row of level 16";
        EXPECT_TRUE(log.Contains(c.error, pk::LogLevel::Error));
    }
}

TEST_F(ChallengeFallbackTest, empty_cycle_list_sets_no_challenge) {
    struct Case {
        const char* name;
        std::vector<std::int32_t>* emptied;
        const char* error;
    };
    // Each case points at the list it empties, so both run through the same steps.
    const Case cases[] = {
        {"no reward rows", &challenge_const::CycleRewardPool,
         "level 70: Json/Const/challenge_const has an empty CycleRewardPool; no challenge is set"},
        {"no pools", &challenge_const::CyclePool,
         "level 70: Json/Const/challenge_const has an empty CyclePool; no challenge is set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without fixed rows, level 70 is left to the cycle rule; it ends in 0 and is past 65, so
        // only the empty list stands in the way.
        ConfigManager::cfgChallengeLevel.clear();
        challenge_const::CyclePool = {90, 91};
        challenge_const::CycleRewardPool = {7, 8, 9};
        c.emptied->clear();
        Challenges().InitData();
        // An older challenge is stored on purpose: the failed choice has to clear it to -1 and not
        // leave 60 behind.
        Pending(60, 1);
        DB::User->MaxLv(70);
        log.Clear();
        Challenges().UpdateChallengeLevelInfo(false, false);
        EXPECT_EQ(Record().ChallengeLevelID(), -1);
        EXPECT_FALSE(Challenges().IsChallengeLevel());
        EXPECT_TRUE(log.Contains(c.error, pk::LogLevel::Error));
    }
}

} // namespace
