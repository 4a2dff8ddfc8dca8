#pragma once

#include "game/gameplay/model/Direction.h"
#include "game/gameplay/model/Vector2Int.h"

#include <string_view>

namespace Ornix::GamePlay {

class DirectionUtility {
public:
    // One cell in the direction; (0, 0) for anything but the four directions.
    // Here, not in the source file: every look-ahead of a tap calls it.
    static constexpr Vector2Int GetVector(Direction direction) {
        switch (direction) {
        case Direction::Left: return {-1, 0};
        case Direction::Right: return {1, 0};
        case Direction::Up: return {0, 1};
        case Direction::Down: return {0, -1};
        default: return {0, 0};
        }
    }
    // "left", "right", "up", "down"; empty for anything else.
    static std::string_view GetDirectionName(Direction direction);
    static constexpr bool IsMoving(Direction direction) {  // one of the four directions
        return direction == Direction::Left || direction == Direction::Right || direction == Direction::Up ||
               direction == Direction::Down;
    }
};

} // namespace Ornix::GamePlay
