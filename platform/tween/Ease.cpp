/*
 * Maps clamped progress to eased progress with one closed formula per ease, where the Out forms
 * mirror the In forms through u = 1 - t.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pk {

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    const float u = 1.0f - t;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return (1.0f - std::cos(pi * t)) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - u * u;
    // Both halves meet at t = 0.5, where each formula gives 0.5, so the motion does not jump.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1.0f - 2 * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1.0f - 4 * u * u * u;
    }
    // Reached only by a value outside the enumerators, which then runs linear.
    return t;
}

} // namespace pk
