/*
 * Tests what starts and ends the hint stage: idle time, repeated blocked taps, moves, deadlocks
 * and a cut by a saw. Each test builds a tiny board, starts the idle wait with ResetTimeLeft(),
 * then clicks or lets time pass and compares the trail. The host stands in for the game and
 * supplies its status to the board.
 */
#include "GuidanceFixture.h"

namespace {

using namespace guidancetest;
using GameScene_Main::GameStatus;
using Lines = std::vector<std::string>;

// A movable arrow at (1, 0) and an arrow at (0, 0) that it blocks.
class HintManagerTest : public GuidanceFixture {
protected:
    void StartLevel() {
        HintManager::I().InitData();
        // The arrow at (0, 0) points right into its neighbour and is blocked, while the one at (1,
        // 0) points up with nothing in its way.
        level = Board().Arrow({0, 0}, Direction::Right).Arrow({1, 0}, Direction::Up).Build(&host);
        HintManager::I().ResetTimeLeft();
        // Clears what the setup wrote, so the first line a test sees comes from its own actions.
        trail.Take();
    }
    void BlockedTap() { level->OnNodeClick({0, 0}); }

    struct Host : LevelHost {
        GameStatus status = GameStatus::Playing;
        GameStatus Status() const override { return status; }
    } host;
    std::unique_ptr<Level> level;
};

TEST_F(HintManagerTest, idle_time_starts_the_hint_and_a_move_ends_it_and_restarts_the_wait) {
    StartLevel();
    // The limit is 5 s: 4.9 s stays just below it, and the 0.2 s that follow pass it at 5.1 s.
    Run(4.9);
    EXPECT_TRUE(trail.lines.empty());
    Run(0.2);
    EXPECT_EQ(trail.Take(), Lines{"hint on"});
    EXPECT_TRUE(HintManager::I().IsHintStage());

    level->OnNodeClick({1, 0});  // flies out
    EXPECT_EQ(trail.Take(), Lines{"hint off"});
    EXPECT_FALSE(HintManager::I().IsHintStage());
    Run(4.9);
    EXPECT_TRUE(trail.lines.empty()) << "the wait starts again from the move";
    Run(0.2);
    EXPECT_EQ(trail.Take(), Lines{"hint on"});
}

TEST_F(HintManagerTest, fourth_blocked_tap_starts_the_hint_and_fifth_ends_it) {
    StartLevel();
    Lines seen;
    // With a setting of 3, taps 1 to 3 are only counted, tap 4 goes past it and starts the stage,
    // and tap 5 ends it. The tap number is put before each line to pin down the moment.
    for (int tap = 1; tap <= 5; ++tap) {
        BlockedTap();
        for (const auto& line : trail.Take()) seen.push_back(std::to_string(tap) + ": " + line);
    }
    EXPECT_EQ(seen, (Lines{"4: hint on", "5: hint off"}));
    EXPECT_EQ(HintManager::I().WorryStep(), 0) << "the end clears the count";

    Run(5.1);
    EXPECT_EQ(trail.Take(), Lines{"hint on"}) << "the fifth tap restarted the idle wait";
}

TEST_F(HintManagerTest, blocked_taps_stop_the_idle_wait_once_the_hint_started) {
    StartLevel();
    for (int tap = 0; tap < 4; ++tap) BlockedTap();
    EXPECT_EQ(trail.Take(), Lines{"hint on"});
    Run(6);
    EXPECT_TRUE(trail.lines.empty()) << "no second start from the cancelled timer";
}

TEST_F(HintManagerTest, no_hint_on_tutorial_levels_nor_past_the_hint_levels) {
    struct Case {
        const char* name;
        int level;
    };
    const Case cases[] = {{"first level", 1}, {"wheel tutorial", 6}, {"cube tutorial", 8}, {"past the hint levels", 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevel(c.level);
        StartLevel();
        // Six taps and six seconds are past both limits, so either way of starting would show if
        // the level allowed hints.
        for (int tap = 0; tap < 6; ++tap) BlockedTap();
        Run(6);
        for (const auto& line : trail.Take()) EXPECT_NE(line, "hint on");
        // The manager is thrown away, so the next case does not inherit this one's count or timer.
        HintManager::I().Destroy();
        HintManager::Dispose();
    }
}

TEST_F(HintManagerTest, idle_wait_runs_only_while_playing) {
    // The status is read through a callback, so changing host.status later takes effect without
    // setting the source again.
    HintManager::I().SetStatusSource([this] { return host.status; });
    host.status = GameStatus::Waiting;
    StartLevel();
    Run(6);
    EXPECT_TRUE(trail.Take().empty());
    host.status = GameStatus::Playing;
    HintManager::I().ResetTimeLeft();
    Run(5.1);
    EXPECT_EQ(trail.Take(), Lines{"hint on"});
}

// The report outlives the board: a restart waits only after a live report.
TEST_F(HintManagerTest, deadlock_stops_the_idle_wait_until_a_live_report) {
    StartLevel();
    Run(2);
    level->CleanUp();
    // The two arrows point at each other, so neither can ever leave: a deadlock for
    // CheckDeadlock() to report.
    level = Board().Arrow({0, 0}, Direction::Right).Arrow({1, 0}, Direction::Left).Build(&host);
    level->CheckDeadlock();
    Run(6);
    EXPECT_TRUE(trail.Take().empty());

    level = Board().Arrow({0, 0}, Direction::Right).Arrow({1, 0}, Direction::Left).Build(&host);
    HintManager::I().ResetTimeLeft();
    Run(6);
    EXPECT_TRUE(trail.Take().empty()) << "no new report yet: still dead";
    for (int tap = 0; tap < 5; ++tap) BlockedTap();
    EXPECT_TRUE(trail.Take().empty()) << "blocked taps on a dead board give no hint";

    // The same board with the second arrow turned up can be played again, but the wait restarts
    // only once CheckDeadlock() has reported it.
    level = Board().Arrow({0, 0}, Direction::Right).Arrow({1, 0}, Direction::Up).Build(&host);
    level->CheckDeadlock();
    HintManager::I().ResetTimeLeft();
    Run(5.1);
    EXPECT_EQ(trail.Take(), Lines{"hint on"});
}

// A blocked arrow next to a saw is cut by it: the tap counts, the cut ends the stage.
TEST_F(HintManagerTest, saw_kill_ends_the_stage_but_keeps_the_count_and_the_wait) {
    HintManager::I().InitData();
    level = Board().Arrow({0, 0}, Direction::Right).Arrow({1, 0}, Direction::Up).Arrow({0, 1}, Direction::Up).Saw({0, 2})
                .Build(&host);
    HintManager::I().ResetTimeLeft();
    BlockedTap();
    BlockedTap();
    trail.Take();
    // The arrow at (0, 1) points up at the saw. This is the third blocked tap after the two above,
    // so the count reaches 3 and stays there, one short of starting the stage.
    level->OnNodeClick({0, 1});
    EXPECT_EQ(trail.Take(), Lines{"hint off"});
    EXPECT_EQ(HintManager::I().WorryStep(), 3);
    // Timed from the ResetTimeLeft() above, since neither the taps nor the cut restarted the wait.
    Run(5.1);
    EXPECT_EQ(trail.Take(), Lines{"hint on"}) << "the idle wait of the level build still runs";
}

} // namespace
