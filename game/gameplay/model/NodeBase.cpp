/*
 * Finds a piece's neighbour through its board, and starts or ends its event subscriptions together
 * with those of its lock.
 */
#include "game/gameplay/model/NodeBase.h"

#include "game/gameplay/model/DirectionUtility.h"
#include "game/gameplay/model/Level.h"

namespace Ornix::GamePlay {

NodeBase::~NodeBase() = default;

void NodeBase::RegisterEvents() {
    // Emptied first, so registering again cannot leave a handler subscribed twice.
    _eventSubscriber.Dispose();
    if (_blocker) _blocker->RegisterEvents();
}

NodeBase* NodeBase::GetSiblingNode(Direction direction) const {
    if (_level == nullptr) return nullptr;
    return _level->GetNode(_index + DirectionUtility::GetVector(direction));
}

void NodeBase::UnregisterEvents() {
    _eventSubscriber.Dispose();
    if (_blocker) _blocker->UnregisterEvents();
}

} // namespace Ornix::GamePlay
