#pragma once

#include "game/gameplay/model/Direction.h"
#include "game/gameplay/model/Vector2Int.h"

#include <string_view>

namespace Ornix::GamePlay {

class DirectionUtility {
public:
    // One cell in the direction; (0, 0) for anything but the four directions.
    static Vector2Int GetVector(Direction direction);
    // "left", "right", "up", "down"; empty for anything else.
    static std::string_view GetDirectionName(Direction direction);
    static bool IsMoving(Direction direction);  // one of the four directions
};

} // namespace Ornix::GamePlay
