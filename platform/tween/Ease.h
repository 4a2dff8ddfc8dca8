#pragma once

#include <functional>

namespace pk {

// The common easing family. Every ease maps 0 to 0 and 1 to 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
};

// A tween that sets no ease of its own eases out quadratically: UI motion
// lands softly unless the caller asks otherwise. Sequences are the exception:
// their timeline runs linear unless an ease is set on them.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// A custom curve: progress 0..1 in, eased progress out (it may overshoot).
using EaseFunction = std::function<float(float)>;

// The eased progress at t; t is clamped to 0..1 first.
float EvaluateEase(Ease ease, float t);

} // namespace pk
