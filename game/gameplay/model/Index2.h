#pragma once

#include "game/gameplay/model/Vector2Int.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ornix::GamePlay {

// A cell as level files store it ({"X": .., "Y": ..}); the board works on Vector2Int.
struct Index2 {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    static const Index2 Zero;
    static const Index2 Invalid;

    constexpr Index2() = default;
    constexpr Index2(std::int32_t x, std::int32_t y) : X(x), Y(y) {}
    constexpr Index2(Vector2Int v) : X(v.x), Y(v.y) {}
    constexpr operator Vector2Int() const { return {X, Y}; }
    // Each coordinate rounded to the nearest integer, halves to even.
    static Index2 FromFloats(float x, float y);

    friend constexpr bool operator==(Index2 a, Index2 b) { return a.X == b.X && a.Y == b.Y; }
    friend constexpr Index2 operator+(Index2 a, Index2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr Index2 operator-(Index2 a, Index2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr Index2 operator*(Index2 a, std::int32_t k) { return {a.X * k, a.Y * k}; }

    // The squared length, not its root.
    std::int64_t SqrtMagnitude() const { return std::int64_t{X} * X + std::int64_t{Y} * Y; }
    int CompareTo(Index2 other) const;
    std::int32_t GetHashCode() const { return Y | (X << 6); }
    std::string ToString() const;
    // True for the cell itself and its eight neighbours.
    bool IsNextTo(Index2 other) const;
    // "X|Y|anything"; Invalid for anything else.
    static Index2 Parse(std::string_view text);
};

inline constexpr Index2 Index2::Zero{0, 0};
inline constexpr Index2 Index2::Invalid{-1, -1};

} // namespace Ornix::GamePlay
