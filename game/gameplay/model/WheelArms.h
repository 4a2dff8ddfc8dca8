#pragma once

#include "game/gameplay/model/Direction.h"
#include "game/gameplay/model/Vector2Int.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace Ornix::GamePlay {

struct WheelArm {
    Direction direction;
    std::vector<Vector2Int> cells;  // from the cell next to the wheel outward
};

// A wheel's four arms under their direction keys, always walked in the order
// Up, Right, Down, Left.
class WheelArms {
public:
    WheelArms() : _arms{{{Direction::Up, {}}, {Direction::Right, {}}, {Direction::Down, {}}, {Direction::Left, {}}}} {}

    std::vector<Vector2Int>& operator[](Direction direction) { return Find(direction).cells; }
    const std::vector<Vector2Int>& operator[](Direction direction) const {
        return const_cast<WheelArms&>(*this).Find(direction).cells;
    }
    auto begin() const { return _arms.begin(); }
    auto end() const { return _arms.end(); }
    void Clear() {
        for (auto& arm : _arms) arm.cells.clear();
    }

private:
    WheelArm& Find(Direction direction) {
        for (auto& arm : _arms)
            if (arm.direction == direction) return arm;
        throw std::out_of_range("a wheel has no arm in that direction");
    }
    std::array<WheelArm, 4> _arms;
};

} // namespace Ornix::GamePlay
