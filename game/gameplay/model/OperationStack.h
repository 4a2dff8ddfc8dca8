#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Vector2Int.h"

#include <cstdint>
#include <vector>

namespace Ornix::GamePlay {

class Level;
class NodeBase;
class NodeBlocker;
class StrangeNode;

// The level's undo stack: one step per action that changed the board. It
// subscribes at the end of Level::Setup so that its handlers follow every
// piece's, and it hears only its own board's events.
class OperationStack {
public:
    struct Step {
        NodeBase* Node = nullptr;  // an arrow or a wheel; nothing for a cube group
        Vector2Int OriginIndex;
        Vector2Int EndIndex;
        // The group members the action moved and their cells before it: a
        // range of the stack's group lists (empty for a single piece).
        std::size_t GroupFrom = 0;
        std::size_t GroupCount = 0;
        // Where the locks this action counted down start in the stack's lock
        // list (they run to the next step's start); undo gives each one back.
        std::size_t TicksFrom = 0;
        std::uint64_t Action = 0;
    };

    OperationStack() = default;
    OperationStack(const OperationStack&) = delete;
    OperationStack& operator=(const OperationStack&) = delete;

    void Init(Level& level);
    // Undoes the last step and runs the board's status check; false when
    // there is nothing to undo.
    bool Revert();
    int GetOperationStackCount() const { return static_cast<int>(_operationStack.size()); }
    void Clear();
    Level* GetLevel() const { return _level; }

    // Called by the board at the start of every tap, hammer blow and undo, so
    // lock counts are laid to the action that caused them.
    void BeginAction();
    // A lock of this board counted the current action down.
    void NoteLockTick(NodeBlocker& lock);

private:
    bool Mine(const NodeBase* node) const;
    void Record(const Step& step);
    void RecordGroup(StrangeNodeList nodes, IndexList origins);

    std::vector<Step> _operationStack;
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
    Level* _level = nullptr;
    std::uint64_t _action = 0;
    // Every step's counted locks, one after the other, so a tap or undo that
    // counts locks reuses room instead of allocating. From _pendingFrom on:
    // counted before the action's step was recorded (a tapped special piece
    // counts inside its own event, ahead of this stack's handler).
    std::vector<NodeBlocker*> _ticks;
    std::size_t _pendingFrom = 0;
    // Every group step's members and their cells, one step after the other.
    std::vector<StrangeNode*> _groupCells;
    std::vector<Vector2Int> _groupOrigins;
};

} // namespace Ornix::GamePlay
