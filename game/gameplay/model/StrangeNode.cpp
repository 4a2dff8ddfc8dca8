#include "game/gameplay/model/StrangeNode.h"

#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/NodeDistance.h"

#include <algorithm>

namespace Ornix::GamePlay {

bool StrangeNode::IsNdoeMovable() {
    _foundHit = false;
    _minOffset = INT_MAX;
    Level* level = GetLevel();
    if (level == nullptr) return false;
    for (StrangeNode* cell : level->GetStrangeNodeManager().GetOutSideNodes(_cubeGroup)) {
        Vector2Int next;
        if (!level->GetNextNode(cell->Index(), cell->Direction(), next)) continue;
        const NodeBase* ahead = level->GetNode(next);
        if (ahead->Type() == NodeType::Strange && static_cast<const StrangeNode*>(ahead)->CubeGroup() == _cubeGroup)
            continue;
        _foundHit = true;
        _minOffset = std::min(_minOffset, DistanceAhead(cell->Index(), next, cell->Direction()));
    }
    return !_foundHit || _minOffset > 1;
}

bool StrangeNode::TryHammerNode() {
    Level* level = GetLevel();
    if (level == nullptr) return false;
    // A copy: removals raise events whose handlers may read the registry.
    const std::vector<StrangeNode*> group = level->GetStrangeNodeManager().GetGroup(_cubeGroup);
    for (StrangeNode* cell : group)
        if (level->IsOnBoard(*cell)) level->RemoveNode(*cell);
    return true;
}

} // namespace Ornix::GamePlay
