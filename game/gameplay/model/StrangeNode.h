#pragma once

#include "game/gameplay/model/NodeBase.h"

#include <climits>
#include <string>

namespace Ornix::GamePlay {

// One cell of a cube group; the group moves as one body.
class StrangeNode final : public NodeBase {
public:
    StrangeNode(Vector2Int index, GamePlay::Direction direction, std::string cubeGroup, std::string color)
        : NodeBase(index), _cubeGroup(std::move(cubeGroup)), _direction(direction), _color(std::move(color)) {}

    NodeType Type() const override { return NodeType::Strange; }
    const std::string& CubeGroup() const { return _cubeGroup; }
    void SetCubeGroup(std::string cubeGroup) { _cubeGroup = std::move(cubeGroup); }
    GamePlay::Direction Direction() const { return _direction; }
    const std::string& ColorInfo() const { return _color; }

    // True when the group would move: nothing foreign ahead of its outer
    // cells, or the nearest foreign piece at least 2 cells away. Locks are not looked at.
    bool IsNdoeMovable();
    // The group slide and fly-out arrive with the cube-group rules.
    void OnNodeClick() override {}
    // Removes every cell of the group from the board.
    bool TryHammerNode() override;

private:
    std::string _cubeGroup;
    GamePlay::Direction _direction;
    std::string _color;
    bool _foundHit = false;
    int _minOffset = INT_MAX;
};

} // namespace Ornix::GamePlay
