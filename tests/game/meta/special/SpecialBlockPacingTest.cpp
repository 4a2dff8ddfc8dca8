/*
 * Tests how special reward blocks are paced, paid out and counted per day. Each case sets config
 * constants and a fake view of the running game, then advances live play and reports removals to
 * the manager. It reads the outcome from the board, the manager's counters, the opened dialogs and
 * the player's data. The config, the player data and the manager are shared statics, so the
 * fixture sets them before each case and detaches the manager afterwards. The last cases test the
 * daily reset with a clock set just before midnight.
 */
#include "tests/game/services/ServicesFixture.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/specialBlockReward_const.h"
#include "game/core/events/EventSubscriber.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/LevelHost.h"
#include "game/gameplay/model/NodeBlocker.h"
#include "game/meta/rewards/Global.h"
#include "game/meta/special/SpecialBlockGetReward.h"
#include "game/meta/special/SpecialBlockRewardManager.h"
#include "game/player/DB.h"
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

namespace {

using namespace Ornix::GamePlay;
using GameScene_Main::GameStatus;

// The running game as the pacing sees it, set by each case.
struct FakePlay : SpecialBlockPlay {
    GameStatus status = GameStatus::Playing;
    bool video = true;
    bool canSpawn = true;
    bool levelUp = false;
    // Not owned. The fixture holds the level and must set this again whenever it builds a new one.
    Level* level = nullptr;
    // The gold of each reward dialog opened, in order, so a case can check both the amounts and
    // that none was opened.
    std::vector<std::int32_t> dialogs;

    bool HasGame() const override { return true; }
    GameStatus Status() const override { return status; }
    Level* GetLevel() const override { return level; }
    bool CanSpawnRewardBlock() const override { return canSpawn; }
    bool IsRewardedVideoOk() const override { return video; }
    bool IsLevelUpStage() const override { return levelUp; }
    void OpenRewardDialog(std::int32_t gold) override { dialogs.push_back(gold); }
};

// 30 s of live play and 5 removals between spawns, one block at a time, two
// a level, ten a day, from level 12. Rows 1-3 pay 20, 30, 50 in turn; rows
// 4-6 (10, 11, 12) are drawn.
class SpecialBlockPacingTest : public ServicesFixture {
protected:
    using C = specialBlockReward_const;

    // The config, the player's level, the board and the play are all in place before LevelInit
    // starts the level on the manager.
    SpecialBlockPacingTest() {
        C::AssimilationBlockSwitch = true;
        C::AssimilationBlockUnlockLevel = 12;
        C::AvailableDailyLimit = 10;
        C::CreateCD = 30;
        C::CollectTimes = 5;
        C::LevelCreateLimit = 2;
        C::CoexistingLimit = 1;
        C::FixedRewardStage = 3;
        ConfigManager::cfgSpecialBlockReward = {{1, 20}, {2, 30}, {3, 50}, {4, 10}, {5, 11}, {6, 12}};
        DB::User->MaxLv(12);
        // A fixed seed makes the random draws repeat from run to run.
        pk::Random::Seed(7);
        Board(6);
        Manager().SetPlay(&play);
        Manager().LevelInit();
    }
    ~SpecialBlockPacingTest() override {
        // The manager outlives the fixture, so it must let go of the play before that member is
        // destroyed.
        Manager().SetPlay(nullptr);
        Manager().Dispose();
        Frame(0);
        level.reset();
        ConfigManager::Clear();
        pk::Random::SetEngine(nullptr);
        // The switch is static and would otherwise stay on for the tests that follow.
        C::AssimilationBlockSwitch = false;
    }

    static SpecialBlockRewardManager& Manager() { return SpecialBlockRewardManager::I(); }

    // A row of upward arrows, none blocking another; locked ones first.
    void Board(int arrows, int locked = 0) {
        // Arrow x stands in column x of row 0. Board(4, 2) gives locked arrows at 0 and 1 and free
        // ones at 2 and 3, so a case can pick a piece by its index.
        std::vector<std::unique_ptr<NodeBase>> nodes;
        for (int x = 0; x < arrows; ++x) {
            auto arrow = std::make_unique<ArrowNode>(Vector2Int{x, 0}, Direction::Up, "");
            if (x < locked) arrow->SetBlocker(std::make_unique<NodeBlocker>(3, arrow.get()));
            nodes.push_back(std::move(arrow));
        }
        // The assignment destroys the old level, so play.level has to be set again below before
        // the manager next asks for it.
        level = std::make_unique<Level>(&host);
        level->Init(1, -1);
        level->Setup(std::move(nodes));
        play.level = level.get();
    }
    // Counts on the board itself, as a check that does not depend on the manager's own counters.
    int Specials() const {
        int n = 0;
        for (NodeBase* node : level->Nodes()) n += node->IsSpecial() ? 1 : 0;
        return n;
    }
    void Removals(int n) {
        for (int i = 0; i < n; ++i) Manager().OnNormalBlockCollect();
    }
    // Live play, the clock reading the frame loop's time.
    void Play(double seconds) { Run(seconds, 0.5); }
    // Collects the first special piece on the board, as a tap would.
    void Collect() {
        // The piece and the manager are told separately. Without clearing the arrow, Specials()
        // would still count it; without the call below, the manager would still count the block as
        // standing.
        for (NodeBase* node : level->Nodes()) {
            if (auto* arrow = dynamic_cast<ArrowNode*>(node); arrow && arrow->IsSpecial()) {
                arrow->ClearSpecialStage();
                break;
            }
        }
        Manager().OnSpecialBlockCollect(nullptr, {1, 2, 0});
    }

    // Declared before the level, which is built with a pointer to it, so that it is also destroyed
    // after it.
    LevelHost host;
    std::unique_ptr<Level> level;
    FakePlay play;
};

// The removal count is already 5 when the clock reaches 30 s, yet time alone spawns nothing.
// Removals(0) makes no call at all, so it is the sixth removal that brings the block.
TEST_F(SpecialBlockPacingTest, a_block_spawns_on_the_fifth_removal_after_thirty_seconds_of_live_play) {
    Play(29.5);
    Removals(5);
    EXPECT_EQ(Specials(), 0) << "29.5 s are not enough";
    Play(0.5);
    Removals(0);
    EXPECT_EQ(Specials(), 0) << "the check runs on a removal";
    Removals(1);
    EXPECT_EQ(Specials(), 1);
    // The spawn starts both counts again.
    EXPECT_EQ(Manager().TimingStarTime(), 0);
    EXPECT_EQ(Manager().CollectCount(), 0);
    EXPECT_EQ(Manager().LevelCreateCount(), 1);
    EXPECT_EQ(Manager().CoexistingCount(), 1);
}

// 120 s is four times the wait, but it neither replaces the missing removal nor saves up further
// blocks: the fifth removal gives just one.
TEST_F(SpecialBlockPacingTest, four_removals_are_not_enough_however_long_the_play) {
    Play(120);
    Removals(4);
    EXPECT_EQ(Specials(), 0);
    Removals(1);
    EXPECT_EQ(Specials(), 1);
}

struct Hold {
    const char* name;
    void (*set)(FakePlay&);
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Hold.
// Failure messages then show the name instead of raw bytes.
void PrintTo(const Hold& h, std::ostream* out) { *out << h.name; }

// Each stands for the whole 30 s and the five removals.
const Hold kHolds[] = {
    {"paused", [](FakePlay& p) { p.status = GameStatus::Waiting; }},
    {"won", [](FakePlay& p) { p.status = GameStatus::Victory; }},
    {"no_video_ready", [](FakePlay& p) { p.video = false; }},
    {"level_forbids_reward_blocks", [](FakePlay& p) { p.canSpawn = false; }},
};

class SpecialBlockHoldTest : public SpecialBlockPacingTest, public ::testing::WithParamInterface<Hold> {};

// The hold is set before the clock starts, so it covers both the waiting and the removals. The
// board shows that no block appeared, the level count that none was charged.
TEST_P(SpecialBlockHoldTest, nothing_spawns) {
    GetParam().set(play);
    Play(30);
    Removals(5);
    EXPECT_EQ(Specials(), 0);
    EXPECT_EQ(Manager().LevelCreateCount(), 0);
}

// The hold's name becomes the end of the test's name, which is why the names are unique and use
// only letters and underscores.
INSTANTIATE_TEST_SUITE_P(Holds, SpecialBlockHoldTest, ::testing::ValuesIn(kHolds),
                         [](const ::testing::TestParamInfo<Hold>& info) { return std::string(info.param.name); });

// The wait is measured in live play: 60 s paused add nothing, and the 10 s after it read as 10,
// not 70. The tolerance allows for rounding in the summed frame times.
TEST_F(SpecialBlockPacingTest, the_clock_stands_while_paused_and_runs_on_after) {
    play.status = GameStatus::Waiting;
    Play(60);
    EXPECT_EQ(Manager().TimingStarTime(), 0);
    play.status = GameStatus::Playing;
    Play(10);
    EXPECT_NEAR(Manager().TimingStarTime(), 10, 1e-3);
}

TEST_F(SpecialBlockPacingTest, the_clock_stands_on_a_deadlocked_board) {
    // Two arrows facing each other: neither can ever move.
    std::vector<std::unique_ptr<NodeBase>> nodes;
    nodes.push_back(std::make_unique<ArrowNode>(Vector2Int{0, 0}, Direction::Right, ""));
    nodes.push_back(std::make_unique<ArrowNode>(Vector2Int{1, 0}, Direction::Left, ""));
    level = std::make_unique<Level>(&host);
    level->Init(1, -1);
    level->Setup(std::move(nodes));
    play.level = level.get();
    // The status is still Playing, so the deadlock alone must stop the clock. Were the board not
    // deadlocked, the check below would test something else.
    ASSERT_TRUE(level->IsDeadlock());
    Play(40);
    EXPECT_EQ(Manager().TimingStarTime(), 0);
}

// With a coexisting limit of 1, the second round of 30 s and 5 removals gives nothing. After the
// collection, a full round brings the second block, which also reaches the level's limit of 2.
TEST_F(SpecialBlockPacingTest, one_block_at_a_time_until_it_is_collected) {
    Play(30);
    Removals(5);
    ASSERT_EQ(Specials(), 1);
    Play(30);
    Removals(5);
    EXPECT_EQ(Specials(), 1) << "a second block while the first stands";
    Collect();
    Play(30);
    Removals(5);
    EXPECT_EQ(Specials(), 1);
    EXPECT_EQ(Manager().LevelCreateCount(), 2);
}

TEST_F(SpecialBlockPacingTest, at_most_two_a_level_and_the_next_level_starts_again) {
    // Raised above the level's limit, so that the limit of 2 is what stops the third round, not
    // the blocks still standing.
    C::CoexistingLimit = 5;
    for (int i = 0; i < 3; ++i) {
        Play(30);
        Removals(5);
    }
    EXPECT_EQ(Specials(), 2);
    Board(6);
    // LevelInit clears the level's count. Even with counts carried over from the third round,
    // these five removals can give only one block, since a spawn restarts the count and leaves
    // four at most.
    Manager().LevelInit();
    Play(30);
    Removals(5);
    EXPECT_EQ(Specials(), 1);
}

TEST_F(SpecialBlockPacingTest, the_day_allows_its_limit_of_collected_blocks) {
    DB::SpecialBlockData->AvailableDailyCount(10);
    Play(30);
    Removals(5);
    EXPECT_EQ(Specials(), 0);
    // The time and removals gathered while the day was full are kept, so at 9 of 10 a single
    // further removal is enough.
    DB::SpecialBlockData->AvailableDailyCount(9);
    Removals(1);
    EXPECT_EQ(Specials(), 1);
}

// 20 s and 10 s make the 30, 3 and 2 removals make the 5. Neither level would reach a spawn alone,
// so LevelInit must leave both counts as they are.
TEST_F(SpecialBlockPacingTest, the_clock_and_removals_carry_over_to_the_next_level) {
    Play(20);
    Removals(3);
    Board(6);
    Manager().LevelInit();
    Play(10);
    Removals(2);
    EXPECT_EQ(Specials(), 1);
}

TEST_F(SpecialBlockPacingTest, below_the_unlock_level_or_switched_off_nothing_counts) {
    for (const bool lowLevel : {true, false}) {
        SCOPED_TRACE(lowLevel ? "level 11" : "switched off");
        DB::User->MaxLv(lowLevel ? 11 : 12);
        // Each pass breaks one condition only: first level 11 with the switch on, then level 12
        // with it off. LevelInit runs again because the constructor already ran it with the blocks
        // allowed.
        C::AssimilationBlockSwitch = !lowLevel ? false : true;
        Manager().ResetCd();
        Manager().LevelInit();
        Play(30);
        Removals(5);
        EXPECT_EQ(Specials(), 0);
        EXPECT_EQ(Manager().CollectCount(), 0);
        EXPECT_EQ(Manager().TimingStarTime(), 0);
    }
}

// Pieces 0 and 1 are locked and piece 2 gets a key, which leaves piece 3 whatever the random
// choice.
TEST_F(SpecialBlockPacingTest, locked_special_and_keyed_arrows_are_passed_over) {
    Board(4, 2);
    auto* keyed = dynamic_cast<ArrowNode*>(level->Nodes()[2]);
    keyed->SetHaveKey();
    Play(30);
    Removals(5);
    ASSERT_EQ(Specials(), 1);
    EXPECT_TRUE(level->Nodes()[3]->IsSpecial()) << "the only free arrow";
}

// The counts restart only when a block is really placed. Here the time and the five removals are
// met but no piece qualifies, so both stay and nothing is charged to the level.
TEST_F(SpecialBlockPacingTest, a_board_with_no_candidate_changes_nothing) {
    // Three locked arrows and one with a key: the board can play on, but no piece may turn.
    Board(4, 3);
    dynamic_cast<ArrowNode*>(level->Nodes()[3])->SetHaveKey();
    Play(30);
    Removals(5);
    EXPECT_EQ(Specials(), 0);
    EXPECT_EQ(Manager().LevelCreateCount(), 0);
    EXPECT_EQ(Manager().CollectCount(), 5) << "the next removal tries again";
    EXPECT_GT(Manager().TimingStarTime(), 29.0f);
}

TEST_F(SpecialBlockPacingTest, the_first_three_collections_pay_rows_one_to_three_then_rows_above_are_drawn) {
    C::CoexistingLimit = 100;
    std::set<std::int32_t> drawn;
    for (int i = 0; i < 40; ++i) {
        // Each collection adds one to the day's count, so it is set back to keep all 40 below the
        // limit of ten. RewardCount is left alone and runs on to 40, past the three fixed rows.
        DB::SpecialBlockData->AvailableDailyCount(0);
        Manager().OnSpecialBlockCollect(nullptr, {});
    }
    ASSERT_EQ(play.dialogs.size(), 40u);
    EXPECT_EQ(play.dialogs[0], 20);
    EXPECT_EQ(play.dialogs[1], 30);
    EXPECT_EQ(play.dialogs[2], 50);
    // Collections 4 to 40 give 37 draws over three rows, enough for each to turn up, and the seed
    // makes the result repeatable.
    for (std::size_t i = 3; i < play.dialogs.size(); ++i) drawn.insert(play.dialogs[i]);
    EXPECT_EQ(drawn, (std::set<std::int32_t>{10, 11, 12}));
    EXPECT_EQ(DB::SpecialBlockData->RewardCount(), 40);
}

// The day's count reads 1 after one spawn and one collection, so the spawn itself does not use up
// the day. The dialog shows 20, the gold of row 1, as this is the first reward.
TEST_F(SpecialBlockPacingTest, a_collection_counts_for_the_day_and_starts_the_counts_again) {
    Play(30);
    Removals(5);
    Play(12);
    Removals(2);
    Collect();
    EXPECT_EQ(DB::SpecialBlockData->AvailableDailyCount(), 1);
    EXPECT_EQ(DB::SpecialBlockData->RewardCount(), 1);
    EXPECT_EQ(Manager().CoexistingCount(), 0);
    EXPECT_EQ(Manager().TimingStarTime(), 0);
    EXPECT_EQ(Manager().CollectCount(), 0);
    EXPECT_EQ(play.dialogs, (std::vector<std::int32_t>{20}));
}

TEST_F(SpecialBlockPacingTest, in_the_level_up_stage_the_gold_goes_straight_to_the_bag) {
    play.levelUp = true;
    std::vector<std::pair<std::int32_t, pk::Vector3>> paid;
    Tolvane::EventSystem::EventSubscriber listen;
    listen.Subscribe<SpecialBlockGetReward>(
        [&](const SpecialBlockGetReward& e) { paid.emplace_back(e.GoldCount(), e.Position()); });
    const std::int32_t before = DB::Bag->GetProp(PropID::Money);
    bool ran = false;
    // No frame runs between this call and the checks, so the payment, the event and the callback
    // all have to happen inside it. The event carries the position passed here.
    Manager().OnSpecialBlockCollect([&] { ran = true; }, {3, 4, 0});
    EXPECT_TRUE(play.dialogs.empty());
    EXPECT_EQ(DB::Bag->GetProp(PropID::Money), before + 20);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].first, 20);
    EXPECT_EQ(paid[0].second.x, 3);
    EXPECT_EQ(paid[0].second.y, 4);
    EXPECT_TRUE(ran);
    // The handler writes to a local vector, so the subscription must end before the test returns.
    listen.Dispose();
}

// No time has passed, nothing was removed and no video is ready, which would hold a paced spawn.
// The direct call skips these conditions but still raises both counters.
TEST_F(SpecialBlockPacingTest, create_spawns_at_once_and_counts_like_a_paced_spawn) {
    play.video = false;
    Manager().CreateAssimilationBlock();
    EXPECT_EQ(Specials(), 1);
    EXPECT_EQ(Manager().LevelCreateCount(), 1);
    EXPECT_EQ(Manager().CoexistingCount(), 1);
}

// The home screen's daily check against the tracked day, on the local clock.
class SpecialBlockDayTest : public ServicesFixture {
protected:
    // 2026-03-31 23:59:00 UTC; the local zone is UTC until a case moves it.
    static constexpr std::int64_t kStart = 1775001540;
    // The tracked day is the start of 31 March in local time. The count is 7 rather than 0 so that
    // a reset can be seen.
    SpecialBlockDayTest() {
        clock.SetWall(std::chrono::system_clock::time_point(std::chrono::seconds(kStart)));
        clock.SetLocalOffsetSeconds(0);
        pk::DateTime day = clock.LocalDate();
        day.hour = day.minute = day.second = day.millisecond = 0;
        DB::Track->dtCurDay = day;
        DB::SpecialBlockData->AvailableDailyCount(7);
    }
};

TEST_F(SpecialBlockDayTest, the_first_home_entry_after_midnight_resets_the_count_and_later_ones_do_not) {
    Global::CheckRefreshCfgBy12Clock();
    EXPECT_EQ(DB::SpecialBlockData->AvailableDailyCount(), 7) << "still the tracked day";
    EXPECT_EQ(Global::Get12ClockResidueTime(), 60);

    // One second past midnight. The day number falls from 31 to 1 here, so a check for a larger
    // day number would miss the change.
    clock.Advance(61);  // 1 April, past a month boundary
    EXPECT_EQ(Global::Get12ClockResidueTime(), 0) << "the tracked day is over";
    // The check clears the count and stores the new day together; the stored day is what keeps the
    // check an hour later from clearing the 3.
    Global::CheckRefreshCfgBy12Clock();
    EXPECT_EQ(DB::SpecialBlockData->AvailableDailyCount(), 0);
    EXPECT_EQ(DB::Track->dtCurDay.month, 4);
    EXPECT_EQ(DB::Track->dtCurDay.day, 1);

    DB::SpecialBlockData->AvailableDailyCount(3);
    clock.Advance(3600);
    Global::CheckRefreshCfgBy12Clock();
    EXPECT_EQ(DB::SpecialBlockData->AvailableDailyCount(), 3) << "one reset a day";
}

TEST_F(SpecialBlockDayTest, the_local_date_decides_not_the_utc_one) {
    // 01:59 local on 1 April is still 31 March in UTC: the local day has turned.
    clock.SetLocalOffsetSeconds(2 * 3600);
    Global::CheckRefreshCfgBy12Clock();
    EXPECT_EQ(DB::SpecialBlockData->AvailableDailyCount(), 0);
    EXPECT_EQ(DB::Track->dtCurDay.day, 1);
}

} // namespace
