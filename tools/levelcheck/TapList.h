#pragma once

#include "game/gameplay/model/Vector2Int.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace levelcheck {

class TapListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One player action of a tap list: "x,y" taps a cell, "u" undoes, "h:x,y"
// hammers a cell.
struct Action {
    enum class Kind { Tap, Undo, Hammer };
    Kind kind = Kind::Tap;
    Ornix::GamePlay::Vector2Int cell;

    std::string ToString() const;
};

class TapList {
public:
    // Space-separated actions; a bad one is named with its position.
    static std::vector<Action> Parse(std::string_view text);
    // Plain taps in the same syntax, so a solution can be replayed as printed.
    static std::string Format(const std::vector<Ornix::GamePlay::Vector2Int>& taps);
};

} // namespace levelcheck
