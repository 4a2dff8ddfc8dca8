#pragma once

#include "game/gameplay/model/NodeBase.h"

namespace Ornix::GamePlay {

// An obstacle that destroys an arrow ending its tap right in front of it,
// pointing into it. A locked saw only stops arrows.
class SawNode final : public NodeBase {
public:
    explicit SawNode(Vector2Int index) : NodeBase(index) {}

    NodeType Type() const override { return NodeType::Saw; }
    bool IsObstacle() const override { return true; }
    bool CheckDirectionPassable(Direction /*direction*/) const override { return !Blocked(); }
    // Its board hands it the arrow of every move or blocked tap that ends
    // pointing into the saw's cell; a saw cares about no other move.
    void TryDestroyNode(NodeBase* node, Vector2Int originIndex);

private:
    friend class Level;
    SawNode* _nextSawHere = nullptr;  // the board's next saw on the same cell, in file order
};

} // namespace Ornix::GamePlay
