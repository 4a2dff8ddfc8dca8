/*
 * Draws repeatable numbers by stepping one state and mapping it into a range by remainder. Range
 * and RandomInt share that state, so an added or dropped draw changes the ones after it.
 */
#include "game/core/util/FixedRandom.h"

FixedRandom::FixedRandom(std::int32_t seed) : _currentState(seed < 0 ? seed + M : seed) {}

// Schrage's method: no intermediate value leaves 32-bit range.
void FixedRandom::Step() {
    const std::int32_t q = _currentState / Q;
    const std::int32_t r = _currentState - q * Q;
    _currentState = r * A - q * R;
    // The difference can be negative, and adding M keeps the same remainder: state 44488 gives
    // -3399, then 2147480248.
    if (_currentState <= 0) _currentState += M;
}

std::int64_t FixedRandom::ConvertState(std::int32_t state, std::int64_t min, std::int64_t max) {
    if (max <= min) return min;
    // Unsigned arithmetic keeps the span and the sum exact for any 64-bit bounds.
    const std::uint64_t span = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
    const std::int64_t s = state;
    // A negative state wraps upward: -5 with span 3 gives (3 - 2) % 3 = 1. The outer % turns a
    // full span into 0.
    const std::uint64_t offset = s >= 0 ? static_cast<std::uint64_t>(s) % span
                                        : (span - static_cast<std::uint64_t>(-s) % span) % span;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + offset);
}

std::int64_t FixedRandom::Range(std::int64_t min, std::int64_t max) {
    if (max <= min) return min;
    Step();
    return ConvertState(_currentState, min, max);
}

std::int32_t FixedRandom::Range(std::int32_t min, std::int32_t max) {
    return static_cast<std::int32_t>(Range(static_cast<std::int64_t>(min), static_cast<std::int64_t>(max)));
}

std::int64_t FixedRandom::RandomInt() {
    Step();
    return _currentState;
}
