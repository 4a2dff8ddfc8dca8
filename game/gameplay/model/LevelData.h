#pragma once

#include "game/gameplay/model/Direction.h"
#include "game/gameplay/model/Index2.h"
#include "game/gameplay/model/NodeType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Ornix::GamePlay {

// Arm lengths of a wheel, as the level file stores them.
struct Wheel {
    std::int32_t Right = 0;
    std::int32_t Up = 0;
    std::int32_t Down = 0;
    std::int32_t Left = 0;
};

// One piece record of a level file.
struct NodeData {
    std::vector<Index2> pos;  // only the first entry is the piece's cell
    Direction dir = Direction::None;
    std::string color;
    NodeType type = NodeType::Arrow;
    std::int32_t blockCount = 0;
    std::optional<Wheel> wheel;
    std::string cubeGroup;
};

// The root record of a level file.
struct LevelData {
    std::int64_t time = 0;
    std::int32_t sizeX = 0;  // feeds only the board scale; the board size comes from the cells
    std::int32_t sizeY = 0;
    std::vector<NodeData> nodeDataArray;
};

} // namespace Ornix::GamePlay
