/*
 * Decides what a tap or a hammer does to a single arrow: it stays blocked, slides, leaves the
 * board or is collected. CanMove looks ahead and leaves its findings in _foundHit and _minOffset,
 * which Move then reads to choose the case. Each outcome is announced by its own event, and other
 * code such as the step counter works from those events.
 */
#include "game/gameplay/model/ArrowNode.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/Witness.h"
#include "game/gameplay/model/DirectionUtility.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/NodeDistance.h"

#include <algorithm>

namespace Ornix::GamePlay {

using Tolvane::EventSystem::EventDispatcher;
using Tolvane::EventSystem::Witness;

bool ArrowNode::CanMove() {
    _foundHit = false;
    _minOffset = INT_MAX;
    const Level* level = GetLevel();
    if (level == nullptr) return false;
    for (const Vector2Int& edge : FindEdges()) {
        Vector2Int next;
        if (!level->GetNextNode(edge, _direction, next)) continue;
        _foundHit = true;
        _minOffset = std::min(_minOffset, DistanceAhead(edge, next, _direction));
    }
    return !_foundHit || _minOffset > 1;
}

// CanMove is called for its side effect, since the two fields may be stale from an earlier board
// state. With the nearest piece 4 cells to the right the offset is (3, 0), so the arrow stops
// right beside it; at distance 1 it is blocked.
void ArrowNode::Move() {
    if (GetLevel() == nullptr) return;
    Level& level = *GetLevel();
    CanMove();
    if (_foundHit && _minOffset <= 1) {
        EventDispatcher::DispatchEvent(*this, Witness<NodeMoveBlockedEvent>::_, this, _direction);
    } else if (_foundHit) {
        const Vector2Int offset = DirectionUtility::GetVector(_direction) * (_minOffset - 1);
        level.MoveNode(*this, offset);
        EventDispatcher::DispatchEvent(*this, Witness<NodeMovedEvent>::_, this, offset);
    } else {
        // Sent before the removal, so handlers still find the arrow on the board.
        EventDispatcher::DispatchEvent(*this, Witness<NodeWillMoveOutEvent>::_, this);
        level.RemoveNode(*this);
    }
}

void ArrowNode::OnNodeClick() {
    Level* level = GetLevel();
    if (level == nullptr) return;
    if (!_isSpecial) {
        Move();
        return;
    }
    // A special arrow never moves: a tap takes it whatever stands ahead.
    level->Host().HideView(*this);
    level->Host().OnSpecialBlockCollect(*this);
    // The event goes out while the arrow is still on the board; the deadlock test comes last,
    // because taking a piece can change its answer.
    EventDispatcher::DispatchEvent(*this, Witness<SpecialNodeClickedEvent>::_, this, true);
    level->RemoveNode(*this);
    if (level->IsDeadlock()) level->CheckDeadlock();
}

bool ArrowNode::TryHammerNode() {
    Level* level = GetLevel();
    if (level == nullptr) return false;
    if (_isSpecial) {
        level->Host().OnSpecialBlockCollect(*this);
        EventDispatcher::DispatchEvent(*this, Witness<SpecialNodeClickedEvent>::_, this, false);
    }
    level->RemoveNode(*this);
    return true;
}

// The flag is set before NotePieceChanged, so the level sees the arrow as special already. The
// spawn event is sent only while the guidance has not been shown.
bool ArrowNode::SetSpecialInfo() {
    // In the game every arrow of a built board has its view, so "has a view"
    // is "belongs to a board"; the checker then answers as the game does.
    Level* level = GetLevel();
    if (level == nullptr || Blocked()) return false;
    level->Host().TurnSkinSpecial(*this);
    _isSpecial = true;
    level->NotePieceChanged(*this);
    if (!level->Host().IsSpecialGuidanceShown()) {
        EventDispatcher::DispatchEvent(*this, Witness<SpecialNodeSpawnEvent>::_, this);
        level->Host().SetSpecialGuidanceShown();
    }
    return true;
}

} // namespace Ornix::GamePlay
