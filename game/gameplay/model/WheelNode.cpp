/*
 * Works out a wheel's arms, turns them on a tap and turns them back on undo. UpdateWheelInfo has
 * to fill the arms first, because the turn test and the turn both read them. A tap opens a history
 * slot, collects the new arms and the carried pieces in two caches, lets the board move the pieces
 * and then adopts the new arms. Undo computes nothing in reverse; it restores what the slot
 * recorded.
 */
#include "game/gameplay/model/WheelNode.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/Witness.h"
#include "game/gameplay/model/DirectionUtility.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Level.h"

namespace Ornix::GamePlay {

using GameScene_Main::GameStatus;
using Tolvane::EventSystem::EventDispatcher;
using Tolvane::EventSystem::Witness;

void WheelNode::UpdateWheelInfo() {
    _allLockedPoint.Clear();
    Level* level = GetLevel();
    if (level == nullptr || !_wheel) return;
    const std::pair<Direction, int> lengths[] = {
        {Direction::Up, _wheel->Up}, {Direction::Right, _wheel->Right},
        {Direction::Down, _wheel->Down}, {Direction::Left, _wheel->Left}};
    for (auto [direction, fileLength] : lengths) {
        // A file length of 4 with the farthest piece at distance 3 gives 4 - 1 = 3 cells, even if
        // the two nearer ones are empty.
        const int length = fileLength - level->GetWheelManager().GetOutOfBoundCount(Index(), direction, fileLength, true);
        auto& cells = _allLockedPoint[direction];
        const Vector2Int step = DirectionUtility::GetVector(direction);
        for (int i = 0; i < length; ++i) cells.push_back(Index() + step * (1 + i));
    }
}

bool WheelNode::CanBeRotate() {
    Level* level = GetLevel();
    return level != nullptr && level->GetWheelManager().CheckPossibleToRotate(_allLockedPoint, Index());
}

void WheelNode::OnNodeClick() {
    Level* level = GetLevel();
    if (level == nullptr || level->Host().Status() != GameStatus::Playing) return;
    const bool allowed = CanBeRotate();
    // Raised for a refused tap as well, with false.
    EventDispatcher::DispatchEvent(*this, Witness<NodeRotateStateEvent>::_, allowed);
    if (!allowed) return;
    // Must precede the turn: the slot copies the arms as they are now, and undo puts that copy
    // back.
    level->GetWheelManager().RotateWheel(*this);
    RotateToDirection();
    EventDispatcher::DispatchEvent(*this, Witness<ClickWheelNodeEvent>::_, static_cast<NodeBase*>(this));
    level->CheckDeadlock();
}

void WheelNode::RotateToDirection() {
    Level& level = *GetLevel();
    _nodesCache.clear();
    _allLockedPointCache.Clear();
    // The new arms go to a cache because writing them in place would change arms that are still to
    // be read.
    UpdateVector(false);
    level.UpdateMapInfo(_nodesCache);
    _allLockedPoint = _allLockedPointCache;
    EventDispatcher::DispatchEvent(*this, Witness<NodeWillRotateEvent>::_, static_cast<NodeBase*>(this), false);
}

void WheelNode::UpdateVector(bool opposite) {
    for (const WheelArm& arm : _allLockedPoint)
        if (!arm.cells.empty()) RecordCacheData(arm.direction, opposite);
}

void WheelNode::RecordCacheData(Direction originalDirection, bool opposite) {
    const Level& level = *GetLevel();
    const Direction target = WheelManager::GetTargetRotate(originalDirection, opposite);
    const auto& cells = _allLockedPoint[originalDirection];
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Vector2Int to = WheelManager::GetIndexByDirection(Index(), target, static_cast<int>(i));
        // An empty cell adds no piece but still adds its target, so the arm keeps its length. With
        // the wheel at (4, 4) and Up cells (4, 5) and (4, 6), a piece on (4, 6) goes to (6, 4),
        // and the Right arm becomes (5, 4), (6, 4).
        if (NodeBase* piece = level.GetNode(cells[i])) _nodesCache.emplace_back(piece, to);
        _allLockedPointCache[target].push_back(to);
    }
}

void WheelNode::RotateOppositeDirection(const WheelTurn& turn) {
    Level* level = GetLevel();
    if (level == nullptr) return;
    // Pieces and arms are both restored before the events, so handlers see the wheel as it was
    // before the turn.
    level->RestoreMapInfo(turn);
    _allLockedPoint = turn.armsBefore;
    EventDispatcher::DispatchEvent(*this, Witness<NodeWillRotateEvent>::_, static_cast<NodeBase*>(this), true);
    EventDispatcher::DispatchEvent(*this, Witness<ClickWheelNodeEvent>::_, static_cast<NodeBase*>(this));
}

} // namespace Ornix::GamePlay
