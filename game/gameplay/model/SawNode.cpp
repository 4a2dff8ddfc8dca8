/*
 * Destroys an arrow handed to an unlocked saw when it stands next to the saw and points into it.
 */
#include "game/gameplay/model/SawNode.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/Witness.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/DirectionUtility.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Level.h"

namespace Ornix::GamePlay {

using Tolvane::EventSystem::EventDispatcher;
using Tolvane::EventSystem::Witness;

void SawNode::TryDestroyNode(NodeBase* node, Vector2Int originIndex) {
    if (Blocked() || node == nullptr || node->Type() != NodeType::Arrow) return;
    // The bus is shared by every board; only arrows of this saw's board count.
    Level* level = GetLevel();
    if (level == nullptr || node->GetLevel() != level) return;
    auto* arrow = static_cast<ArrowNode*>(node);
    // The vector matches only at distance one: for a saw at (3, 2), an arrow at (2, 2) pointing
    // Right gives (1, 0), one at (1, 2) gives (2, 0) and survives.
    if (DirectionUtility::GetVector(arrow->Direction()) != Index() - arrow->Index()) return;
    // Raised before the removal, while the arrow is still on the board.
    EventDispatcher::DispatchEvent(*this, Witness<NodeWillDestroyEvent>::_, node, originIndex);
    level->RemoveNode(*arrow);
}

} // namespace Ornix::GamePlay
