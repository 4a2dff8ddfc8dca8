#pragma once

#include <filesystem>
#include <ostream>

namespace levelcheck {

// Checks the shipped level tables: every row of cfgLevelData can be won within
// its LevelSteps; every row of a challenge pool (cfgChallengeLevel's
// LevelConfig and challenge_const's CyclePool) also under the deadlock rule;
// every file the missing-file fallback can pick (Level2..Level60 but 36 and
// 44) can be won at all.
class TableCheck {
public:
    // Returns the exit status: 0 all good, 1 some check failed, 2 the tables
    // cannot be read.
    static int Run(const std::filesystem::path& assets, std::ostream& out, std::ostream& err);
};

} // namespace levelcheck
