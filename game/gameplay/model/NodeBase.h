#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/core/events/IEventSender.h"
#include "game/gameplay/model/Direction.h"
#include "game/gameplay/model/NodeBlocker.h"
#include "game/gameplay/model/NodeType.h"
#include "game/gameplay/model/Vector2Int.h"

#include <cstddef>
#include <memory>

namespace Ornix::GamePlay {

class Level;

// A piece of the board. Views are made by the view layer from Type(); the
// model never knows them.
class NodeBase : public Tolvane::EventSystem::IEventSender {
public:
    explicit NodeBase(Vector2Int index) : _index(index) {}
    virtual ~NodeBase();
    NodeBase(const NodeBase&) = delete;
    NodeBase& operator=(const NodeBase&) = delete;

    virtual NodeType Type() const = 0;

    const Vector2Int& Index() const { return _index; }
    NodeBlocker* Blocker() const { return _blocker.get(); }
    void SetBlocker(std::unique_ptr<NodeBlocker> blocker) { _blocker = std::move(blocker); }
    bool Blocked() const { return _blocker && _blocker->Locks(); }
    // The owning board, once it is set up.
    Level* GetLevel() const { return _level; }
    // Removed by the hammer: no undo brings it back.
    bool IsHammered() const { return _isHammered; }

    virtual bool IsObstacle() const { return false; }
    virtual bool IsSpecial() const { return false; }
    virtual bool IsHaveKey() const { return false; }
    virtual void DoMoveNode(Vector2Int offset) { _index = _index + offset; }
    virtual void OnNodeClick() {}
    virtual bool TryHammerNode() { return false; }
    // Makes the piece's subscription list, then lets its lock subscribe.
    virtual void RegisterEvents();
    virtual Direction GoDirection() const { return Direction::None; }
    virtual bool CheckDirectionPassable(Direction /*direction*/) const { return false; }

    // The piece in the neighbour cell; nothing off the board or on an empty cell.
    NodeBase* GetSiblingNode(Direction direction) const;
    void UnregisterEvents();

protected:
    Tolvane::EventSystem::EventSubscriber& Subscriber() { return _eventSubscriber; }

private:
    friend class Level;

    Vector2Int _index;
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
    std::unique_ptr<NodeBlocker> _blocker;
    Level* _level = nullptr;
    std::size_t _fileOrder = 0;  // place in the level file; undo puts pieces back in this order
    bool _isHammered = false;
    bool _onBoard = false;  // listed in its board's pieces
    // The deadlock test's view of an arrow: whether it can act, as last
    // counted, and whether something it depends on changed since.
    bool _keepsAlive = false;
    bool _deadlockDirty = false;
    // Kept by the board from Type() and IsObstacle(), which never change for a
    // piece, so the hot paths of a tap skip the virtual calls.
    bool _isArrow = false;
    bool _isActor = false;  // an arrow or a cube cell: it acts on its own
    bool _isStrange = false;
    bool _isObstacle = false;

};

} // namespace Ornix::GamePlay
