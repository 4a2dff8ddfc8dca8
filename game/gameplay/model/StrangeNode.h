#pragma once

#include "game/gameplay/model/NodeBase.h"

#include <climits>
#include <string>
#include <vector>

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

    // True when the group would move: nothing foreign ahead of its cells on
    // the board, or the nearest stop at least 2 cells away, a stop being a
    // foreign piece or, once there is one, the board's edge. Locks are not looked at.
    bool IsNdoeMovable();
    // Only while the game is playing: slides the group's cells on the board,
    // or takes them off, or raises that a foreign piece stands right ahead.
    void OnNodeClick() override;
    // Room for a tap on a group of this size, so the tap allocates nothing.
    void ReserveForGroup(std::size_t cells) {
        _members.reserve(cells);
        _allNodesIndex.reserve(cells);
    }
    // Removes every cell of the group that is on the board.
    bool TryHammerNode() override;

private:
    std::string _cubeGroup;
    GamePlay::Direction _direction;
    std::string _color;
    std::vector<Vector2Int> _allNodesIndex;  // the members' cells before the last move started here
    std::vector<StrangeNode*> _members;      // the members on the board at the last tap here
    bool _foundHit = false;
    int _minOffset = INT_MAX;
};

} // namespace Ornix::GamePlay
