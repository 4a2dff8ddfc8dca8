#pragma once

// The gameplay events of the board, its pieces and the game manager. Payloads
// are borrowed: pieces belong to their Level, lists to the piece that raised
// the event; a handler reads them during the call and keeps nothing.

#include "game/core/events/EventBase.h"
#include "game/gameplay/model/Direction.h"
#include "game/gameplay/model/Vector2Int.h"

#include <span>

namespace Ornix::GamePlay {

class ArrowNode;
class NodeBase;
class StrangeNode;

using Tolvane::EventSystem::EventBase;
using StrangeNodeList = std::span<StrangeNode* const>;
using IndexList = std::span<const Vector2Int>;

// An arrow slid; it started at Node()->Index() - Offset().
class NodeMovedEvent : public EventBase<ArrowNode*, Vector2Int> {
public:
    ArrowNode* Node() const { return Field1(); }
    Vector2Int Offset() const { return Field2(); }
};

// A piece stands directly ahead of the tapped arrow.
class NodeMoveBlockedEvent : public EventBase<ArrowNode*, GamePlay::Direction> {
public:
    ArrowNode* Node() const { return Field1(); }
    GamePlay::Direction Direction() const { return Field2(); }
};

// Nothing is ahead; the arrow is still on the board.
class NodeWillMoveOutEvent : public EventBase<ArrowNode*> {
public:
    ArrowNode* Node() const { return Field1(); }
};

// A saw destroys an arrow; OriginIndex is where the arrow's move started.
class NodeWillDestroyEvent : public EventBase<NodeBase*, Vector2Int> {
public:
    NodeBase* Node() const { return Field1(); }
    Vector2Int OriginIndex() const { return Field2(); }
};

class NodeRemovedEvent : public EventBase<NodeBase*> {
public:
    NodeBase* Node() const { return Field1(); }
};

class NodeClickEndedEvent : public EventBase<NodeBase*> {
public:
    NodeBase* Node() const { return Field1(); }
};

class NodeTouchEvent : public EventBase<bool, NodeBase*, bool> {
public:
    bool IsDown() const { return Field1(); }
    NodeBase* Node() const { return Field2(); }
    bool IsUpInSameNode() const { return Field3(); }
};

class NodeHammeredEvent : public EventBase<NodeBase*> {
public:
    NodeBase* Node() const { return Field1(); }
};

// A special arrow is taken (IsClick false when hammered), before its removal.
class SpecialNodeClickedEvent : public EventBase<ArrowNode*, bool> {
public:
    ArrowNode* Node() const { return Field1(); }
    bool IsClick() const { return Field2(); }
};

// The first arrow ever to turn special; the view layer finds its view.
class SpecialNodeSpawnEvent : public EventBase<ArrowNode*> {
public:
    ArrowNode* Node() const { return Field1(); }
};

class NodesMovedEvent : public EventBase<StrangeNodeList, IndexList> {
public:
    StrangeNodeList Nodes() const { return Field1(); }
    IndexList OriginIndexList() const { return Field2(); }
};

class StrangeNodeMoveBlockedEvent : public EventBase<StrangeNodeList, GamePlay::Direction> {
public:
    StrangeNodeList Nodes() const { return Field1(); }
    GamePlay::Direction Direction() const { return Field2(); }
};

class StrangeNodeWillMoveOutEvent : public EventBase<StrangeNodeList, IndexList> {
public:
    StrangeNodeList Nodes() const { return Field1(); }
    IndexList OriginIndexList() const { return Field2(); }
};

class NodeRotateStateEvent : public EventBase<bool> {
public:
    bool IsSuccess() const { return Field1(); }
};

class NodeDestroyOnRotateEvent : public EventBase<NodeBase*> {
public:
    NodeBase* Node() const { return Field1(); }
};

// OldVector2Int is the piece's cell after the turn, whatever the name says.
class NodeDoRotateAnimationEvent : public EventBase<NodeBase*, Vector2Int> {
public:
    NodeBase* Node() const { return Field1(); }
    Vector2Int OldVector2Int() const { return Field2(); }
};

class NodeWillRotateEvent : public EventBase<NodeBase*, bool> {
public:
    NodeBase* Node() const { return Field1(); }
    bool Opposite() const { return Field2(); }
};

class ClickWheelNodeEvent : public EventBase<NodeBase*> {
public:
    NodeBase* Node() const { return Field1(); }
};

class NodeRestoredEvent : public EventBase<NodeBase*, bool, Vector2Int> {
public:
    NodeBase* Node() const { return Field1(); }
    bool WasDestroyed() const { return Field2(); }
    Vector2Int OriginIndex() const { return Field3(); }
};

// Node is the arrow, or nothing for another kind of piece.
class NodeRestoredDestroyEvent : public EventBase<NodeBase*, Vector2Int> {
public:
    NodeBase* Node() const { return Field1(); }
    Vector2Int OriginIndex() const { return Field2(); }
};

class NodeBlockerCountChangedEvent : public EventBase<NodeBase*, int> {
public:
    NodeBase* Node() const { return Field1(); }
    int LeftCount() const { return Field2(); }
};

class LevelDeadlockedEvent : public EventBase<bool> {
public:
    bool IsDead() const { return Field1(); }
};

class GameFailedEvent : public EventBase<> {};

class HammerActivateChangeEvent : public EventBase<bool> {
public:
    bool HammerActivation() const { return Field1(); }
};

// The board root was scaled for a new level.
class UpdateGameScaleEvent : public EventBase<> {};

} // namespace Ornix::GamePlay
