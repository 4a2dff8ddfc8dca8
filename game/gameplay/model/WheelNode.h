#pragma once

#include "game/gameplay/model/LevelData.h"
#include "game/gameplay/model/NodeBase.h"
#include "game/gameplay/model/WheelArms.h"

#include <optional>

namespace Ornix::GamePlay {

// An obstacle with up to four straight arms of cells that turn a quarter turn
// clockwise when tapped.
class WheelNode final : public NodeBase {
public:
    WheelNode(Vector2Int index, std::optional<Wheel> wheel) : NodeBase(index), _wheel(wheel) {}

    NodeType Type() const override { return NodeType::Wheel; }
    bool IsObstacle() const override { return true; }
    const WheelArms& AllLockedPoint() const { return _allLockedPoint; }
    const std::optional<Wheel>& WheelInfo() const { return _wheel; }

    // The arms from the board at the start of the level: each file length
    // trimmed to the farthest piece within it and to the board.
    void UpdateWheelInfo();
    bool CanBeRotate();
    // The turn arrives with the wheel rules.
    void OnNodeClick() override {}

private:
    WheelArms _allLockedPoint;
    std::optional<Wheel> _wheel;
};

} // namespace Ornix::GamePlay
