#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

// Random picks that may differ between runs (reward icon spreads, which gift
// offer pops) and small interpolation helpers. Choices that must repeat use
// FixedRandom instead.
class MMath {
public:
    // Integer in [min, max); min when the range is empty. max < min is a caller error.
    static int Random(int min, int max);
    static int Random(int max) { return Random(0, max); }
    // Number in [0, 1).
    static double Random();

    // The generator is seeded from the clock on first use; tests fix it here.
    static void Seed(std::uint32_t seed);

    // Index picked by weight. The draw spans [0, total], so the total itself
    // falls through every weight and lands on index 0.
    static int RandomWeight(std::span<const int> vWeight);
    // The same over the elements nStart .. nEnd - 1 (-1: the array's start / end).
    static int RandomWeight(std::span<const int> vWeight, int nStart, int nEnd);

    // Index of the first element >= value; the last index when none is; -1 when empty.
    template <class T>
    static int ConditionIndex(std::span<const T> vCondition, const T& value) {
        if (vCondition.empty()) return -1;
        for (std::size_t i = 0; i < vCondition.size(); ++i)
            if (!(vCondition[i] < value)) return static_cast<int>(i);
        return static_cast<int>(vCondition.size()) - 1;
    }

    // A point on the closed polygon of the vertices; each edge takes an equal
    // share of phase [0, 1). V needs +, - and * by float.
    template <class V>
    static V Lerp(std::span<const V> vertices, float phase) {
        if (vertices.empty()) return V{};
        const std::size_t n = vertices.size();
        const auto i = static_cast<std::size_t>(std::floor(static_cast<float>(n) * phase));
        const std::size_t j = (i + 1) % n;
        const float from = static_cast<float>(i) / static_cast<float>(n);
        const float to = static_cast<float>(i + 1) / static_cast<float>(n);
        const float t = std::clamp((phase - from) / (to - from), 0.0f, 1.0f);
        return vertices[i] + (vertices[j] - vertices[i]) * t;
    }

    static float Remap01(float value, float sourceMin, float sourceMax) {
        return (value - sourceMin) / (sourceMax - sourceMin);
    }
    static float Remap(float value, float sourceMin, float sourceMax, float targetMin, float targetMax) {
        return Remap01(value, sourceMin, sourceMax) * (targetMax - targetMin) + targetMin;
    }

    // Rotates p about c by angle degrees, counter-clockwise for a positive
    // angle. P needs members x and y; any further component of p is kept.
    template <class P>
    static P CircleAnglePosition(P p, const P& c, float angle) {
        const float rad = angle * 0.017453292f;
        const float dx = p.x - c.x, dy = p.y - c.y;
        const float cs = std::cos(rad), sn = std::sin(rad);
        p.x = c.x + dx * cs - dy * sn;
        p.y = c.y + dx * sn + dy * cs;
        return p;
    }

private:
    static std::mt19937& MRandom();
};
