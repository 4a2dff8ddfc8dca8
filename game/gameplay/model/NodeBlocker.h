#pragma once

#include "game/core/events/EventSubscriber.h"

namespace Ornix::GamePlay {

class NodeBase;

// The lock of a piece: it stays locked while the remaining count is above 0.
class NodeBlocker {
public:
    NodeBlocker(int count, NodeBase* node) : _totalCount(count), _leftCount(count), _node(node) {}
    NodeBlocker(const NodeBlocker&) = delete;
    NodeBlocker& operator=(const NodeBlocker&) = delete;

    int TotalCount() const { return _totalCount; }
    int LeftCount() const { return _leftCount; }  // no lower bound
    NodeBase* Node() const { return _node; }
    bool IsNodeHammered() const { return _isNodeHammered; }
    bool Locks() const { return _leftCount > 0; }

    // Subscribes right after its piece's list is made. The counting of moves,
    // taps, undos and hammer blows arrives with the lock rules; until then the
    // lock only holds its starting count.
    void RegisterEvents();
    void UnregisterEvents() { _eventSubscriber.Dispose(); }

private:
    int _totalCount;
    int _leftCount;
    NodeBase* _node;
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
    bool _isNodeHammered = false;
};

} // namespace Ornix::GamePlay
