#pragma once

#include <cstdint>

// Lehmer minimal-standard generator (multiplier 48271, modulus 2^31 - 1). Its
// sequence depends on the seed alone, so a choice seeded with a level number
// comes out the same on every device and in every run.
class FixedRandom {
public:
    static constexpr std::int32_t A = 48271;
    static constexpr std::int32_t M = 2147483647;
    static constexpr std::int32_t Q = M / A;  // 44488
    static constexpr std::int32_t R = M % A;  // 3399

    explicit FixedRandom(std::int32_t seed);

    // A value in [min, max); min, without a step, when the range is empty.
    std::int32_t Range(std::int32_t min, std::int32_t max);
    std::int64_t Range(std::int64_t min, std::int64_t max);
    std::int64_t RandomInt(std::int64_t min, std::int64_t max) { return Range(min, max); }
    // Steps once and returns the new state.
    std::int64_t RandomInt();

    // Maps a state into [min, max) without stepping.
    static std::int64_t ConvertState(std::int32_t state, std::int64_t min, std::int64_t max);

    std::int32_t State() const { return _currentState; }

private:
    void Step();

    std::int32_t _currentState;
};
