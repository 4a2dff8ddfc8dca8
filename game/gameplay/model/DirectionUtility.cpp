#include "game/gameplay/model/DirectionUtility.h"

namespace Ornix::GamePlay {

Vector2Int DirectionUtility::GetVector(Direction direction) {
    switch (direction) {
    case Direction::Left: return {-1, 0};
    case Direction::Right: return {1, 0};
    case Direction::Up: return {0, 1};
    case Direction::Down: return {0, -1};
    default: return {0, 0};
    }
}

std::string_view DirectionUtility::GetDirectionName(Direction direction) {
    switch (direction) {
    case Direction::Left: return "left";
    case Direction::Right: return "right";
    case Direction::Up: return "up";
    case Direction::Down: return "down";
    default: return "";
    }
}

bool DirectionUtility::IsMoving(Direction direction) {
    return direction == Direction::Left || direction == Direction::Right || direction == Direction::Up ||
           direction == Direction::Down;
}

} // namespace Ornix::GamePlay
