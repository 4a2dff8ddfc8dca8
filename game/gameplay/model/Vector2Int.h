#pragma once

#include <cstddef>
#include <functional>

namespace Ornix::GamePlay {

// An integer cell or cell offset; X grows to the right, Y upward.
struct Vector2Int {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator*(Vector2Int a, int k) { return {a.x * k, a.y * k}; }
};

} // namespace Ornix::GamePlay
