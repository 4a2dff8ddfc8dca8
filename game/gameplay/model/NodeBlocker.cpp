/*
 * Counts a piece's lock down as its board is played. Moves, exits and destructions only raise a
 * flag, and the end of the click turns a raised flag into one tick, so a tap that moves several
 * pieces costs a single count. A special piece ticks directly and clears the flag. Each tick is
 * also noted in the board's undo stack, which later hands it back through RestoreTick.
 */
#include "game/gameplay/model/NodeBlocker.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/Witness.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/StrangeNode.h"

namespace Ornix::GamePlay {

using Tolvane::EventSystem::EventDispatcher;
using Tolvane::EventSystem::Witness;

void NodeBlocker::RegisterEvents() {
    _eventSubscriber.Dispose();
    auto& s = _eventSubscriber;
    s.Subscribe<SpecialNodeClickedEvent>([this](const SpecialNodeClickedEvent& e) {
        if (!OnMyBoard(e.Node())) return;
        // A special piece counts at once, whether tapped or hammered.
        _decrease = false;
        Tick();
    });
    s.Subscribe<NodeMovedEvent>([this](const NodeMovedEvent& e) { NoteMove(e.Node()); });
    s.Subscribe<NodeWillMoveOutEvent>([this](const NodeWillMoveOutEvent& e) { NoteMove(e.Node()); });
    s.Subscribe<StrangeNodeWillMoveOutEvent>([this](const StrangeNodeWillMoveOutEvent& e) {
        if (!e.Nodes().empty()) NoteMove(e.Nodes().front());
    });
    s.Subscribe<NodeWillDestroyEvent>([this](const NodeWillDestroyEvent& e) { NoteMove(e.Node()); });
    s.Subscribe<NodeClickEndedEvent>([this](const NodeClickEndedEvent& e) {
        if (!_decrease || !OnMyBoard(e.Node())) return;
        _decrease = false;
        Tick();
    });
    s.Subscribe<NodeHammeredEvent>([this](const NodeHammeredEvent& e) {
        // From here on RestoreTick refuses to raise the count.
        if (e.Node() == _node) _isNodeHammered = true;
    });
}

bool NodeBlocker::OnMyBoard(const NodeBase* node) const {
    // The bus is shared by every board; only moves of this lock's board count.
    return node != nullptr && _node != nullptr && _node->GetLevel() != nullptr &&
           node->GetLevel() == _node->GetLevel();
}

void NodeBlocker::NoteMove(const NodeBase* node) {
    if (OnMyBoard(node)) _decrease = true;
}

void NodeBlocker::Tick() {
    // Both callers have passed OnMyBoard, so the piece and its board exist here. The count may go
    // below 0: from 1 it drops to 0, which opens the lock and is announced; the next tick makes it
    // -1, still noted for undo but without an event.
    --_leftCount;
    _node->GetLevel()->NotePieceChanged(*_node);
    _node->GetLevel()->GetOperationStack().NoteLockTick(*this);
    if (_leftCount >= 0) EventDispatcher::DispatchEvent(*this, Witness<NodeBlockerCountChangedEvent>::_, _node, _leftCount);
}

void NodeBlocker::RestoreTick() {
    if (_isNodeHammered || _leftCount >= _totalCount) return;
    ++_leftCount;
    if (_node != nullptr && _node->GetLevel() != nullptr) _node->GetLevel()->NotePieceChanged(*_node);
    EventDispatcher::DispatchEvent(*this, Witness<NodeBlockerCountChangedEvent>::_, _node, _leftCount);
}

} // namespace Ornix::GamePlay
