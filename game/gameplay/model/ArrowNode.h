#pragma once

#include "game/gameplay/model/NodeBase.h"

#include <climits>
#include <span>
#include <string>

namespace Ornix::GamePlay {

// The ordinary piece: one cell with a direction, sliding when tapped. It can
// be special (a gold reward piece) or carry a chest-room key.
class ArrowNode final : public NodeBase {
public:
    ArrowNode(Vector2Int index, GamePlay::Direction direction, std::string color)
        : NodeBase(index), _direction(direction), _color(std::move(color)) {}

    NodeType Type() const override { return NodeType::Arrow; }
    GamePlay::Direction Direction() const { return _direction; }
    const std::string& ColorInfo() const { return _color; }
    bool IsSpecial() const override { return _isSpecial; }
    bool IsHaveKey() const override { return _isHaveKey; }
    GamePlay::Direction GoDirection() const override { return Blocked() ? GamePlay::Direction::None : _direction; }

    void OnNodeClick() override;
    void Move();
    // True when the arrow would move: nothing ahead, or the nearest piece at least 2 cells away.
    bool CanMove();
    // The cells the move test looks ahead from: the arrow's own.
    std::span<const Vector2Int> FindEdges() const { return {&Index(), 1}; }
    bool TryHammerNode() override;

    // Refused (false) for a locked arrow or one not on a board.
    bool SetSpecialInfo();
    void SetHaveKey() { _isHaveKey = true; }
    void ClearSpecialStage() { _isSpecial = false; }

private:
    GamePlay::Direction _direction;
    std::string _color;
    bool _isSpecial = false;
    bool _isHaveKey = false;
    bool _foundHit = false;
    int _minOffset = INT_MAX;
};

} // namespace Ornix::GamePlay
