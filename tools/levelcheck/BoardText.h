#pragma once

#include "game/gameplay/model/Direction.h"
#include "game/gameplay/model/NodeType.h"
#include "game/gameplay/model/Vector2Int.h"

#include <string>

namespace Ornix::GamePlay {
class Level;
}

namespace levelcheck {

const char* KindName(Ornix::GamePlay::NodeType type);     // "Arrow", "Saw", "Wheel", "Cube"
const char* DirectionName(Ornix::GamePlay::Direction d);  // "Left", ... or "None"
std::string CellText(Ornix::GamePlay::Vector2Int c);      // "(x, y)"

// The board as text, top row first, one character per cell (see Legend),
// followed by one line per locked piece and per cube group on the board.
class BoardText {
public:
    static std::string Draw(const Ornix::GamePlay::Level& level);
    static const char* Legend();
};

} // namespace levelcheck
