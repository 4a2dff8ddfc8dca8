#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/core/events/IEventSender.h"

namespace Ornix::GamePlay {

class NodeBase;

// The lock of a piece: it stays locked while the remaining count is above 0.
// It counts the moves of every piece of its own board, one per tap, and
// gives back exactly the counts an undone action took (the undo stack calls
// RestoreTick for those).
class NodeBlocker : public Tolvane::EventSystem::IEventSender {
public:
    NodeBlocker(int count, NodeBase* node) : _totalCount(count), _leftCount(count), _node(node) {}
    NodeBlocker(const NodeBlocker&) = delete;
    NodeBlocker& operator=(const NodeBlocker&) = delete;

    int TotalCount() const { return _totalCount; }
    int LeftCount() const { return _leftCount; }  // no lower bound
    NodeBase* Node() const { return _node; }
    bool IsNodeHammered() const { return _isNodeHammered; }
    bool Locks() const { return _leftCount > 0; }

    // Subscribes right after its piece's list is made.
    void RegisterEvents();
    void UnregisterEvents() { _eventSubscriber.Dispose(); }

    // Gives back one count that an undone action took. Nothing once the piece
    // was hammered or when the count is already at its total.
    void RestoreTick();

private:
    bool OnMyBoard(const NodeBase* node) const;
    void NoteMove(const NodeBase* node);
    void Tick();

    int _totalCount;
    int _leftCount;
    NodeBase* _node;
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
    bool _decrease = false;
    bool _isNodeHammered = false;
};

} // namespace Ornix::GamePlay
