/*
 * Maps a direction to its lower-case name; None and combined values such as 3 give an empty
 * string.
 */
#include "game/gameplay/model/DirectionUtility.h"

namespace Ornix::GamePlay {

std::string_view DirectionUtility::GetDirectionName(Direction direction) {
    switch (direction) {
    case Direction::Left: return "left";
    case Direction::Right: return "right";
    case Direction::Up: return "up";
    case Direction::Down: return "down";
    default: return "";
    }
}

} // namespace Ornix::GamePlay
