#pragma once

#include "platform/render/Color.h"
#include "platform/render/Vector2.h"

#include <algorithm>
#include <vector>

namespace pk {

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Color Lerp(Color a, Color b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)}; }

// A value over time (or over a life from 0 to 1), linear between keys and
// held before the first and after the last. Keys are kept sorted by time.
template <class T>
class Keyframes {
public:
    struct Key {
        float time = 0;
        T value{};
    };

    Keyframes() = default;
    explicit Keyframes(std::vector<Key> keys) : _keys(std::move(keys)) {
        std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    }

    bool Empty() const { return _keys.empty(); }
    const std::vector<Key>& Keys() const { return _keys; }
    float LastTime() const { return _keys.empty() ? 0 : _keys.back().time; }

    // `fallback` when there are no keys.
    T Evaluate(float time, T fallback) const {
        if (_keys.empty()) return fallback;
        if (time <= _keys.front().time) return _keys.front().value;
        if (time >= _keys.back().time) return _keys.back().value;
        auto next = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.time; });
        auto prev = next - 1;
        const float span = next->time - prev->time;
        return span > 0 ? Lerp(prev->value, next->value, (time - prev->time) / span) : next->value;
    }

private:
    std::vector<Key> _keys;
};

} // namespace pk
