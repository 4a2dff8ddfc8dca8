#pragma once

#include "platform/engine/Vector3.h"
#include "platform/tween/TweenCore.h"

#include <cmath>
#include <functional>
#include <utility>

namespace pk {

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vector3 LerpValue(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline int LerpValue(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}

// From a start value to an end value through a setter. The start is read
// through the getter when the delay is over, or fixed up front.
template <class T>
class ValueTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T end, float duration)
        : TweenCore(duration, false), _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}
    ValueTween(T start, T end, Setter setter, float duration)
        : TweenCore(duration, false), _setter(std::move(setter)), _start(start), _end(end) {}

protected:
    void Begin() override {
        if (_getter) _start = _getter();
    }
    void ApplyProgress(double progress, bool) override {
        if (_setter) _setter(LerpValue(_start, _end, EasedProgress(progress)));
    }

private:
    Getter _getter;
    Setter _setter;
    T _start{};
    T _end{};
};

// Adds a change on top of whatever the value is at each step, so that other
// tweens of the same value (or code writing it) still take effect.
template <class T>
class AdditiveTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    AdditiveTween(Getter getter, Setter setter, T change, float duration)
        : TweenCore(duration, false), _getter(std::move(getter)), _setter(std::move(setter)), _change(change) {}

protected:
    void ApplyProgress(double progress, bool) override {
        const T wanted = _change * EasedProgress(progress);
        _setter(_getter() + (wanted - _applied));
        _applied = wanted;
    }

private:
    Getter _getter;
    Setter _setter;
    T _change;
    T _applied{};
};

// Eased progress 0..1 handed to a function, for motion that is not a plain
// interpolation (curves, jumps); `begin` captures what it needs at the start.
class ProgressTween final : public TweenCore {
public:
    ProgressTween(std::function<void()> begin, std::function<void(float)> apply, float duration)
        : TweenCore(duration, false), _begin(std::move(begin)), _apply(std::move(apply)) {}

protected:
    void Begin() override {
        if (_begin) _begin();
    }
    void ApplyProgress(double progress, bool) override { _apply(EasedProgress(progress)); }

private:
    std::function<void()> _begin;
    std::function<void(float)> _apply;
};

} // namespace pk
