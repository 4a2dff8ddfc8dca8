#pragma once

#include "game/gameplay/model/LevelData.h"
#include "game/gameplay/model/Vector2Int.h"

#include <array>
#include <string>
#include <vector>

namespace levelcheck {

// What a board is, as far as later taps can tell: for each piece of the level
// file, whether it is on the board, its cell, its remaining lock and, for a
// wheel, its arm lengths. Lock counts at or below 0 are all "open".
struct PieceState {
    bool on = false;
    Ornix::GamePlay::Vector2Int cell;
    int lock = 0;
    std::array<int, 4> arms{};  // Up, Right, Down, Left, the order wheels walk them
};

struct BoardState {
    std::vector<PieceState> pieces;  // one per piece record, in file order
    // False when a wheel crushed part of a cube group: the rest of the group
    // keeps the lost cells in its registry, which a rebuild cannot reproduce.
    bool rebuildable = true;

    // Equal keys for equal boards; FromKey reads one back.
    std::string Key(const std::vector<Ornix::GamePlay::NodeData>& records) const;
    static BoardState FromKey(const std::string& key, const std::vector<Ornix::GamePlay::NodeData>& records);
};

} // namespace levelcheck
