#pragma once

#include "game/gameplay/model/LevelData.h"
#include "tools/levelcheck/TapList.h"

#include <ostream>
#include <vector>

namespace levelcheck {

// Plays a tap list on one board and prints, after each action, the gameplay
// events in order, the board, the steps left and the status.
class Replay {
public:
    // steps < 0: no step limit. Returns the program's exit status.
    static int Run(const Ornix::GamePlay::LevelData& level, const std::vector<Action>& actions, bool challenge,
                   int steps, std::ostream& out);
};

} // namespace levelcheck
