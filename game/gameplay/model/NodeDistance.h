#pragma once

#include "game/gameplay/model/Direction.h"
#include "game/gameplay/model/Vector2Int.h"

namespace Ornix::GamePlay {

// Cells from `from` to the piece found at `ahead` when looking in `direction`.
inline int DistanceAhead(Vector2Int from, Vector2Int ahead, Direction direction) {
    switch (direction) {
    case Direction::Left: return from.x - ahead.x;
    case Direction::Right: return ahead.x - from.x;
    case Direction::Up: return ahead.y - from.y;
    default: return from.y - ahead.y;
    }
}

} // namespace Ornix::GamePlay
