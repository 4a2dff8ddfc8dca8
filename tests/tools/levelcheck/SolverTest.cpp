#include "LevelBuilder.h"

#include "tools/levelcheck/CheckedBoard.h"
#include "tools/levelcheck/Solver.h"

#include <gtest/gtest.h>

#include <functional>

using namespace checktest;
using levelcheck::CheckedBoard;
using levelcheck::CheckerHost;
using levelcheck::SolveOptions;
using levelcheck::SolveResult;
using levelcheck::Solver;
using Outcome = SolveResult::Outcome;

namespace {

// Plays a solution on a fresh board from the file and returns the steps it
// cost, or -1 when it does not end in a victory.
int PlayOut(const LevelData& level, const std::vector<Vector2Int>& taps, bool challenge) {
    CheckedBoard board(level, challenge);
    board.BuildFromFile();
    int steps = 0;
    for (std::size_t i = 0; i < taps.size(); ++i) {
        const auto r = board.Tap(taps[i]);
        steps += r.steps;
        if (r.status == CheckerHost::GameStatus::Failure) return -1;
        if (r.status == CheckerHost::GameStatus::Victory) return i + 1 == taps.size() ? steps : -1;
    }
    return -1;
}

struct SolveCase {
    const char* name;
    std::function<LevelBuilder()> level;
    Outcome outcome;
    int steps = 0;
    int limit = -1;
    bool challenge = false;
};

} // namespace

TEST(SolverTest, fewest_steps_and_a_winning_tap_list) {
    const SolveCase cases[] = {
        {"a row peeled from its open end",
         [] { return LevelBuilder().Arrow(0, 0, R).Arrow(1, 0, R).Arrow(2, 0, R); }, Outcome::Won, 3},
        {"two arrows facing each other never move",
         [] { return LevelBuilder().Arrow(0, 0, R).Arrow(1, 0, L).Arrow(3, 3, U); }, Outcome::NotWinnable},
        {"a ring of four is broken by one slide, which costs a step of its own",
         [] { return LevelBuilder().Arrow(0, 0, R).Arrow(3, 0, U).Arrow(3, 3, L).Arrow(0, 3, D); }, Outcome::Won, 5},
        {"a saw ahead kills: a slide into it and a blocked tap next to it cost one step each",
         [] { return LevelBuilder().Arrow(0, 0, R).Saw(3, 0).Arrow(4, 1, L).Saw(3, 1); }, Outcome::Won, 2},
        {"a locked saw only stops the arrow: it must leave another way",
         [] { return LevelBuilder().Arrow(0, 0, R).Saw(3, 0, 5); }, Outcome::NotWinnable},
        {"a lock opens after moves elsewhere",
         [] { return LevelBuilder().Arrow(0, 0, L, 2).Arrow(2, 2, U).Arrow(3, 2, U); }, Outcome::Won, 3},
        {"a lock that can never open",
         [] { return LevelBuilder().Arrow(0, 0, L, 3).Arrow(2, 2, U); }, Outcome::NotWinnable},
        {"a budget one short of the fewest steps",
         [] { return LevelBuilder().Arrow(0, 0, R).Arrow(1, 0, R).Arrow(2, 0, R); }, Outcome::NotWinnable, 0, 2},
        {"a budget of exactly the fewest steps",
         [] { return LevelBuilder().Arrow(0, 0, R).Arrow(1, 0, R).Arrow(2, 0, R); }, Outcome::Won, 3, 3},
        {"a cube group leaves as one move once the arrow in its way is gone",
         [] { return LevelBuilder().Cube(0, 0, R, "a").Cube(0, 1, R, "a").Arrow(2, 1, U).Arrow(3, 3, U); },
         Outcome::Won, 3},
        {"a wheel turn is free and frees both arrows",
         [] {
             return LevelBuilder().WheelAt(2, 2, Wheel{1, 1, 0, 0}).Arrow(3, 2, U).Arrow(3, 3, D).Arrow(2, 3, L).Arrow(
                 1, 3, R);
         },
         Outcome::Won, 4},
        {"a free wheel turn crushes an arrow: a budget of exactly the fewest steps still wins",
         // The saw on the up arm lands on the stuck arrow right of the wheel; only the other arrow costs a step.
         [] { return LevelBuilder().WheelAt(2, 2, Wheel{0, 1, 0, 0}).Saw(2, 3).Arrow(3, 2, L).Arrow(0, 0, D); },
         Outcome::Won, 1, 1},
        {"a free wheel turn lands a cube cell on an arrow, within the budget",
         [] {
             return LevelBuilder().WheelAt(2, 2, Wheel{0, 1, 0, 0}).Cube(2, 3, U, "c").Arrow(3, 2, L).Saw(4, 4);
         },
         Outcome::Won, 1, 1},
        {"under the deadlock rule a plain board wins as before",
         [] { return LevelBuilder().Arrow(0, 0, R).Arrow(1, 0, R).Saw(2, 2); }, Outcome::Won, 2, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelData level = c.level().Data();
        SolveOptions options;
        options.stepLimit = c.limit;
        options.challenge = c.challenge;
        const SolveResult r = Solver::Solve(level, options);
        ASSERT_EQ(r.outcome, c.outcome);
        if (c.outcome != Outcome::Won) continue;
        EXPECT_EQ(r.steps, c.steps);
        EXPECT_EQ(PlayOut(level, r.taps, c.challenge), c.steps);
    }
}

TEST(SolverTest, the_deadlock_rule_loses_on_a_board_the_game_calls_deadlocked) {
    // The arrow slides up to the cube and the cube faces it back: nothing but
    // the wheel can act, and the board's test does not count a carried cube.
    const LevelData level = LevelBuilder()
                                .Arrow(0, 3, R)
                                .Cube(2, 3, L, "c")
                                .WheelAt(2, 2, Wheel{0, 1, 0, 0})
                                .Saw(4, 0)  // room for the arm to turn right
                                .Data();
    for (bool challenge : {false, true}) {
        SCOPED_TRACE(challenge ? "challenge" : "normal");
        CheckedBoard board(level, challenge);
        board.BuildFromFile();
        const auto r = board.Tap({0, 3});
        EXPECT_EQ(r.steps, 1);
        EXPECT_EQ(r.status, challenge ? CheckerHost::GameStatus::Failure : CheckerHost::GameStatus::Playing);
    }
    // Turning first avoids that board, so both rules win in two steps.
    for (bool challenge : {false, true}) {
        SolveOptions options;
        options.challenge = challenge;
        const SolveResult r = Solver::Solve(level, options);
        ASSERT_EQ(r.outcome, Outcome::Won);
        EXPECT_EQ(r.steps, 2);
        EXPECT_EQ(PlayOut(level, r.taps, challenge), 2);
    }
}

TEST(SolverTest, a_board_of_obstacles_only_is_won_by_the_first_tap) {
    const SolveResult r = Solver::Solve(LevelBuilder().Saw(1, 1).Data(), {});
    ASSERT_EQ(r.outcome, Outcome::Won);
    EXPECT_EQ(r.steps, 0);
    EXPECT_EQ(r.taps.size(), 1u);
}

TEST(SolverTest, gives_up_at_the_board_limit) {
    LevelBuilder b;
    for (int x = 0; x < 6; ++x) b.Arrow(x, 0, U).Arrow(x, 2, D);  // pairs that can only slide
    b.Arrow(7, 5, U);
    SolveOptions options;
    options.maxStates = 3;
    EXPECT_EQ(Solver::Solve(b.Data(), options).outcome, Outcome::GaveUp);
}

TEST(SolverTest, a_budget_below_the_bound_is_proven_short_without_a_search) {
    // Thirteen arrows need thirteen steps at least: a budget of twelve is
    // refused at the first board, far below a board limit that would give up.
    LevelBuilder b;
    for (int x = 0; x < 6; ++x) b.Arrow(x, 0, U).Arrow(x, 2, D);
    b.Arrow(7, 5, U);
    SolveOptions options;
    options.stepLimit = 12;
    options.maxStates = 3;
    const SolveResult r = Solver::Solve(b.Data(), options);
    EXPECT_EQ(r.outcome, Outcome::NotWinnable);
    EXPECT_EQ(r.states, 1u);
}

TEST(SolverTest, a_budget_search_ends_when_no_board_left_fits_it) {
    // Every arrow of the ring can leave only after one of them slid: five
    // steps at least, though the bound says four. A budget of four searches
    // the boards whose bound still fits and proves the level short.
    const LevelData level = LevelBuilder().Arrow(0, 0, R).Arrow(3, 0, U).Arrow(3, 3, L).Arrow(0, 3, D).Data();
    SolveOptions options;
    options.stepLimit = 4;
    options.maxStates = 50;
    EXPECT_EQ(Solver::Solve(level, options).outcome, Outcome::NotWinnable);
    options.stepLimit = 5;
    EXPECT_EQ(Solver::Solve(level, options).outcome, Outcome::Won);
}
