#pragma once

#include "game/gameplay/model/LevelData.h"
#include "game/gameplay/model/NodeBase.h"
#include "game/gameplay/model/WheelArms.h"

#include <optional>
#include <utility>
#include <vector>

namespace Ornix::GamePlay {

struct WheelTurn;

// An obstacle with up to four straight arms of cells that turn a quarter turn
// clockwise when tapped, carrying what stands on them.
class WheelNode final : public NodeBase {
public:
    using NodesInfo = std::vector<std::pair<NodeBase*, Vector2Int>>;  // carried piece, its cell after the turn

    WheelNode(Vector2Int index, std::optional<Wheel> wheel) : NodeBase(index), _wheel(wheel) {}

    NodeType Type() const override { return NodeType::Wheel; }
    bool IsObstacle() const override { return true; }
    const WheelArms& AllLockedPoint() const { return _allLockedPoint; }
    const std::optional<Wheel>& WheelInfo() const { return _wheel; }

    // The arms from the board at the start of the level: each file length
    // trimmed to the farthest piece within it and to the board.
    void UpdateWheelInfo();
    bool CanBeRotate();
    // Only while the game is playing: the turn test, then the turn.
    void OnNodeClick() override;
    // Turns back the given turn of this wheel (undo): exactly the pieces it
    // carried go back, and the arms are as before it.
    void RotateOppositeDirection(const WheelTurn& turn);

private:
    void RotateToDirection();
    void UpdateVector(bool opposite);
    void RecordCacheData(Direction originalDirection, bool opposite);

    WheelArms _allLockedPoint;
    WheelArms _allLockedPointCache;
    std::optional<Wheel> _wheel;
    NodesInfo _nodesCache;
};

} // namespace Ornix::GamePlay
