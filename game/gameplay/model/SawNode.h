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
    // The base list and its lock's first, then the saw's own move handlers.
    void RegisterEvents() override;
    void TryDestroyNode(NodeBase* node, Vector2Int originIndex);
};

} // namespace Ornix::GamePlay
