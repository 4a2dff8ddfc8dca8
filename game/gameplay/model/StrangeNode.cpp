#include "game/gameplay/model/StrangeNode.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/Witness.h"
#include "game/gameplay/model/DirectionUtility.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/NodeDistance.h"

#include <algorithm>

namespace Ornix::GamePlay {

using GameScene_Main::GameStatus;
using Tolvane::EventSystem::EventDispatcher;
using Tolvane::EventSystem::Witness;

bool StrangeNode::IsNdoeMovable() {
    _foundHit = false;
    _minOffset = INT_MAX;
    Level* level = GetLevel();
    if (level == nullptr) return false;
    // A group that slides (something foreign ahead of a cell) must keep every
    // cell on the board, so there the edge stops it like a wall; only a group
    // with nothing ahead at all leaves, and then as a whole.
    int edgeOffset = INT_MAX;
    // Every member on the board, not a cached outer set: a wheel may have put
    // a foreign piece into the group, and a cell it now faces must see it. An
    // inner cell finds its own group first, so this is the outer-cell test.
    for (StrangeNode* cell : level->GetStrangeNodeManager().GetGroup(_cubeGroup)) {
        if (!level->IsInMap(*cell)) continue;
        Vector2Int next;
        if (!level->GetNextNode(cell->Index(), cell->Direction(), next)) {
            edgeOffset = std::min(edgeOffset, DistanceAhead(cell->Index(), next, cell->Direction()));
            continue;
        }
        const NodeBase* ahead = level->GetNode(next);
        if (ahead->Type() == NodeType::Strange && static_cast<const StrangeNode*>(ahead)->CubeGroup() == _cubeGroup)
            continue;
        _foundHit = true;
        _minOffset = std::min(_minOffset, DistanceAhead(cell->Index(), next, cell->Direction()));
    }
    if (_foundHit) _minOffset = std::min(_minOffset, edgeOffset);
    return !_foundHit || _minOffset > 1;
}

void StrangeNode::OnNodeClick() {
    Level* level = GetLevel();
    if (level == nullptr || level->Host().Status() != GameStatus::Playing) return;
    std::vector<StrangeNode*>& members = _members;
    level->GetStrangeNodeManager().GetMembersOnBoard(_cubeGroup, members);
    IsNdoeMovable();
    if (_foundHit && _minOffset <= 1) {
        EventDispatcher::DispatchEvent(*this, Witness<StrangeNodeMoveBlockedEvent>::_, StrangeNodeList(members),
                                       _direction);
        return;
    }
    _allNodesIndex.clear();
    for (const StrangeNode* cell : members) _allNodesIndex.push_back(cell->Index());
    if (_foundHit) {
        level->MoveNodes(members, DirectionUtility::GetVector(_direction) * (_minOffset - 1));
        EventDispatcher::DispatchEvent(*this, Witness<NodesMovedEvent>::_, StrangeNodeList(members),
                                       IndexList(_allNodesIndex));
    } else {
        for (StrangeNode* cell : members) level->RemoveNode(*cell);
        EventDispatcher::DispatchEvent(*this, Witness<StrangeNodeWillMoveOutEvent>::_, StrangeNodeList(members),
                                       IndexList(_allNodesIndex));
    }
}

bool StrangeNode::TryHammerNode() {
    Level* level = GetLevel();
    if (level == nullptr) return false;
    // A copy: removals raise events whose handlers may read the registry.
    for (StrangeNode* cell : level->GetStrangeNodeManager().GetMembersOnBoard(_cubeGroup)) level->RemoveNode(*cell);
    return true;
}

} // namespace Ornix::GamePlay
