/*
 * Tests the logic behind two challenge dialogs without showing them: the box that asks before a
 * challenge is given up, and the one-time description. The box takes the reward Id from the
 * player's record, looks up the row in the reward table and returns as many rewards as there are
 * cells; Continue then moves the record on to the next challenge. The fixture sets up its own
 * tables and stands at level 15, where a challenge is pending.
 */
#include "tests/game/gameplay/control/levels/LevelsFixture.h"

#include "game/gameplay/control/ChallengeLevelDescriptionLogic.h"
#include "game/gameplay/control/ChallengeLevelMakeSureBoxLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using StringExtend::IntTable;

// Reward rows whose Ids do not match their positions: by position, row 1
// would be the one with Id 0.
class ChallengeDialogLogicTest : public LevelsFixture {
protected:
    ChallengeDialogLogicTest() {
        ConfigManager::cfgChallengeLevelRewards = {{2, "0,200"}, {0, "2,10|0,50|10,1"}, {1, "2,5"}};
        ConfigManager::cfgChallengeLevel = {Challenge(15, 90, 1), Challenge(25, 90, 2)};
        // InitData runs after the tables are filled because it chooses the pending challenge from
        // them: 15, with reward 1. Raising the level to 15 afterwards makes that challenge the
        // current one.
        ChallengeLevelManager::I().InitData();
        DB::User->MaxLv(15);
    }

    UserData::ChallengeLevel& Record() { return *DB::ChallengeLevel; }
};

TEST_F(ChallengeDialogLogicTest, box_shows_the_reward_row_found_by_id) {
    struct Case {
        const char* name;
        std::int32_t rewardId;
        std::size_t cells;
        IntTable shown;
    };
    // The number of rewards shown is the smaller of the two counts: three rewards in two cells
    // give the first two, and in five cells they give three without padding.
    const Case cases[] = {
        {"Id 1 sits at position 2", 1, 4, {{2, 5}}},
        {"Id 2 sits at position 0", 2, 4, {{0, 200}}},
        {"no more rows than cells", 0, 2, {{2, 10}, {0, 50}}},
        {"fewer rows than cells", 0, 5, {{2, 10}, {0, 50}, {10, 1}}},
        {"no cells", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record().ChallengeLevelRewardID(c.rewardId);
        ChallengeLevelMakeSureBoxLogic box;
        EXPECT_EQ(box.SetInfo(nullptr, c.cells), c.shown);
    }
    // A cell count that differs from the reward count is normal and must not be logged.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ChallengeDialogLogicTest, unusable_reward_row_shows_nothing_and_is_logged) {
    struct Case {
        const char* name;
        std::int32_t rewardId;
        const char* error;
    };
    const Case cases[] = {
        {"no row with the Id", 3, "Json/cfgChallengeLevelRewards has no row with Id 3; the challenge pays nothing"},
        {"a text that is no reward list", 4, "Json/cfgChallengeLevelRewards row 4: Rewards \"2,x\" is not a reward list"},
    };
    // The new row sits at position 3 but has the Id 4, so a search by position would wrongly find
    // something for Id 3. It is added after InitData and still found, so the table is read when
    // the box is filled.
    ConfigManager::cfgChallengeLevelRewards.push_back({4, "2,x"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record().ChallengeLevelRewardID(c.rewardId);
        // The log is emptied for each case, so the message found must come from this SetInfo.
        log.Clear();
        ChallengeLevelMakeSureBoxLogic box;
        EXPECT_TRUE(box.SetInfo(nullptr, 4).empty());
        EXPECT_TRUE(log.Contains(c.error, pk::LogLevel::Error));
    }
}

// Confirming gives the challenge up before the caller's action runs, so the
// action (home, or the next level) already sees the next challenge.
TEST_F(ChallengeDialogLogicTest, continue_gives_up_then_runs_the_action) {
    ASSERT_TRUE(ChallengeLevelManager::I().IsChallengeLevel());
    std::vector<std::int32_t> seen;
    ChallengeLevelMakeSureBoxLogic box;
    // The action notes which challenge it sees. It must see 25; a 15 would mean it ran before the
    // challenge was given up.
    box.SetInfo([&] { seen.push_back(Record().ChallengeLevelID()); }, 4);
    box.Continue();
    EXPECT_EQ(seen, std::vector<std::int32_t>{25});
    EXPECT_EQ(Record().ChallengeLevelRewardID(), 2);
    EXPECT_EQ(DB::User->MaxLv(), 15) << "giving up does not raise the level";
    // The next challenge waits at 25 while the player is still at 15, so level 15 is now played as
    // a normal level.
    EXPECT_FALSE(ChallengeLevelManager::I().IsChallengeLevel());
}

TEST_F(ChallengeDialogLogicTest, continue_without_an_action_still_gives_up) {
    ChallengeLevelMakeSureBoxLogic box;
    // An empty action must be passed over, not called.
    box.SetInfo(nullptr, 4);
    box.Continue();
    EXPECT_EQ(Record().ChallengeLevelID(), 25);
}

TEST_F(ChallengeDialogLogicTest, description_opens_once_on_a_challenge_level) {
    EXPECT_TRUE(ChallengeLevelDescriptionLogic::ShouldOpen());
    // Opening the dialog sets the flag in the player's record, and that is what keeps it from
    // opening again.
    ChallengeLevelDescriptionLogic::OnAwake();
    EXPECT_TRUE(Record().IsChellangeGudie());
    EXPECT_FALSE(ChallengeLevelDescriptionLogic::ShouldOpen());

    // The flag is cleared so that the level alone decides: 16 is not the pending challenge's
    // level.
    Record().IsChellangeGudie(false);
    DB::User->MaxLv(16);
    EXPECT_FALSE(ChallengeLevelDescriptionLogic::ShouldOpen()) << "not on a normal level";
}

} // namespace
