/*
 * Decides whether a wheel may turn and keeps the history that lets turns be undone. The test
 * compares each arm with the one it turns onto, since only the part that sticks out beyond that
 * arm lands on cells the wheel does not vacate itself. For a turn, RotateWheel opens a slot, the
 * two Cache methods fill it, and GetRestoreNode later hands it back. All of them find the slot
 * through _rotateCount, the number of turns not yet undone.
 */
#include "game/gameplay/model/WheelManager.h"

#include "game/gameplay/model/DirectionUtility.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/WheelNode.h"

#include <algorithm>

namespace Ornix::GamePlay {

int WheelManager::GetOutOfBoundCount(Vector2Int index, Direction director, int count, bool checkMax) const {
    const Vector2Int step = DirectionUtility::GetVector(director);
    int invalid = 0;
    int distance = count;
    // Cells farther than the board is long are off it; count them without walking
    // (a level file may give any arm length).
    const int reach = std::max(_level.MapSize().x, _level.MapSize().y);
    if (distance > reach) {
        invalid += distance - reach;
        distance = reach;
    }
    // With checkMax on, take an arm of 6 on a board 4 long, the edge after 3 cells and one piece
    // at distance 1. Two cells are counted above, distance 4 is off the board, 3 and 2 are empty,
    // so the result is 5 and one cell remains. Walking inward keeps gaps between the wheel and its
    // farthest piece.
    for (; distance >= 1; --distance) {
        if (CheckVector2IntValid(index + step * distance, checkMax))
            checkMax = false;
        else
            ++invalid;
    }
    return invalid;
}

bool WheelManager::CheckVector2IntValid(Vector2Int index, bool isMaxValue) const {
    if (!_level.CheckIndexValid(index)) return false;
    return !isMaxValue || _level.GetNode(index) != nullptr;
}

bool WheelManager::CheckPossibleToRotate(const WheelArms& allLockedPoint, Vector2Int index) {
    for (const WheelArm& arm : allLockedPoint) {
        const int s = static_cast<int>(arm.cells.size());
        const Direction target = GetTargetRotate(arm.direction, false);
        const int t = static_cast<int>(allLockedPoint[target].size());
        // The whole arm must fit on the board, empty cells included.
        if (GetOutOfBoundCount(index, target, s, false) > 0) return false;
        if (t >= s) continue;
        _nodeCache.clear();
        // An arm of 3 turning onto an arm of 1 caches cells [1] and [2], which land at distances 2
        // and 3. Cell [0] lands where the shorter arm moves away, so it needs no test.
        for (int i = t; i < s; ++i) _nodeCache.push_back(_level.GetNode(arm.cells[static_cast<std::size_t>(i)]));
        if (HasObstacleInRotateIndex(index, target, t)) return false;
    }
    return true;
}

bool WheelManager::HasObstacleInRotateIndex(Vector2Int index, Direction direction, int count) const {
    for (std::size_t k = 0; k < _nodeCache.size(); ++k) {
        const NodeBase* landing = _level.GetNode(GetIndexByDirection(index, direction, count + static_cast<int>(k)));
        if (CheckHasObstacle(landing, _nodeCache[k])) return true;
    }
    return false;
}

// The arguments are not interchangeable: a standing wheel stops any arriving piece, while an
// arriving unlocked wheel is stopped only by a locked piece or another wheel. Unlocked pieces of
// different types otherwise do not prevent the turn.
bool WheelManager::CheckHasObstacle(const NodeBase* node1, const NodeBase* node2) {
    if (node1 == nullptr || node2 == nullptr) return false;
    if (node1->Blocked() || node2->Blocked()) return true;
    if (node1->Type() == NodeType::Wheel) return true;
    return node1->Type() == node2->Type();
}

Direction WheelManager::GetTargetRotate(Direction direction, bool opposite) {
    switch (direction) {
    case Direction::Left: return opposite ? Direction::Down : Direction::Up;
    case Direction::Up: return opposite ? Direction::Left : Direction::Right;
    case Direction::Right: return opposite ? Direction::Up : Direction::Down;
    case Direction::Down: return opposite ? Direction::Right : Direction::Left;
    default: return Direction::Up;
    }
}

Vector2Int WheelManager::GetIndexByDirection(Vector2Int currentIndex, Direction direction, int count) {
    if (!DirectionUtility::IsMoving(direction)) return {0, 0};
    return currentIndex + DirectionUtility::GetVector(direction) * (count + 1);
}

void WheelManager::RotateWheel(WheelNode& wheelNode) {
    ++_rotateCount;
    // After three turns and one undo the count was 2 with 3 slots kept, so the next turn reuses
    // slot [2]. Growing the vector can move the slots, which ends the life of earlier turn
    // pointers.
    if (_destroyInfoCache.size() < static_cast<std::size_t>(_rotateCount)) _destroyInfoCache.emplace_back();
    WheelTurn& turn = _destroyInfoCache[static_cast<std::size_t>(_rotateCount - 1)];
    turn.wheel = &wheelNode;
    turn.armsBefore = wheelNode.AllLockedPoint();
    turn.carried.clear();
    turn.destroyed.clear();
}

WheelTurn* WheelManager::CurrentTurn() {
    return _rotateCount > 0 ? &_destroyInfoCache[static_cast<std::size_t>(_rotateCount - 1)] : nullptr;
}

void WheelManager::CacheDestroyNodeByRotate(NodeBase& nodeBase) {
    // The record goes to the newest turn not yet undone; with an empty history it is dropped.
    if (WheelTurn* turn = CurrentTurn()) turn->destroyed.push_back(&nodeBase);
}

void WheelManager::CacheCarriedNode(NodeBase& nodeBase, Vector2Int from, Vector2Int to) {
    if (WheelTurn* turn = CurrentTurn()) turn->carried.push_back({&nodeBase, from, to});
}

const WheelTurn* WheelManager::GetRestoreNode() {
    if (_rotateCount <= 0) return nullptr;
    const WheelTurn* turn = &_destroyInfoCache[static_cast<std::size_t>(_rotateCount - 1)];
    --_rotateCount;
    return turn;
}

void WheelManager::ClearData() {
    _rotateCount = 0;
    _destroyInfoCache.clear();
}

} // namespace Ornix::GamePlay
