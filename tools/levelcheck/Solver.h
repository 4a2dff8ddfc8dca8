#pragma once

#include "game/gameplay/model/LevelData.h"
#include "game/gameplay/model/Vector2Int.h"

#include <cstddef>
#include <vector>

namespace levelcheck {

struct SolveOptions {
    int stepLimit = -1;      // < 0: no limit
    bool challenge = false;  // a deadlock the game reports loses the level
    std::size_t maxStates = 2'000'000;
};

struct SolveResult {
    enum class Outcome { Won, NotWinnable, GaveUp };
    Outcome outcome = Outcome::NotWinnable;
    int steps = 0;                                // fewest steps, when won
    std::vector<Ornix::GamePlay::Vector2Int> taps;  // one winning tap list, when won
    std::size_t states = 0;                       // distinct boards queued
    // Boards the search could not rebuild (see BoardState::rebuildable) were
    // left out, so "not winnable" is then only as far as the search could see.
    bool skippedBoards = false;
};

// Fewest steps to win a level file, by A* over distinct boards: taps cost
// what the game's step control counts, wheel turns are free. The estimate is
// the number of arrows and cube groups that no wheel can crush: each of them
// needs a move of its own. It never overstates, so a board whose steps used
// plus estimate exceed the budget (or reach the best win so far) is dropped:
// "cannot be won within N steps" is proven, not searched out.
class Solver {
public:
    static SolveResult Solve(const Ornix::GamePlay::LevelData& level, const SolveOptions& options);
};

} // namespace levelcheck
