#pragma once

#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

// A callback that may belong to a target object. Dialogs, scene switches,
// loads, ads and requests call back long after they were asked, when the
// screen that asked may be gone; a callback bound to that screen must then
// fall silent instead of running into it. A free callback (no target) is
// always called.
template <class Sig>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    // A free callback.
    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, Callback> && std::is_invocable_r_v<R, F&, Args...>)
    Callback(F&& fn) : _fn(std::forward<F>(fn)) {}

    // A callback meant for target.
    template <class T, class F>
        requires std::is_invocable_r_v<R, F&, Args...>
    Callback(const pk::Ref<T>& target, F&& fn) : _target(target), _bound(true), _fn(std::forward<F>(fn)) {}

    // A member function of target. The pointer is only used while the Ref
    // answers, and a Ref never names another object, so it cannot dangle.
    template <class T>
        requires std::derived_from<T, pk::EngineObject>
    Callback(T* target, R (T::*method)(Args...))
        : _target(pk::Ref<const pk::EngineObject>(target)), _bound(true),
          _fn([target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); }) {}
    template <class T>
        requires std::derived_from<T, pk::EngineObject>
    Callback(const T* target, R (T::*method)(Args...) const)
        : _target(pk::Ref<const pk::EngineObject>(target)), _bound(true),
          _fn([target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); }) {}

    bool IsMissing() const { return !_fn; }
    bool HasTarget() const { return _bound; }
    // False once a bound target has been destroyed; true for a free callback.
    bool TargetAlive() const { return !_bound || _target.Alive(); }
    explicit operator bool() const { return !IsMissing(); }

    // The call itself, without the checks of ActionExtend::InvokeSafe.
    R operator()(Args... args) const { return _fn(std::forward<Args>(args)...); }

private:
    pk::Ref<const pk::EngineObject> _target;
    bool _bound = false;
    std::function<R(Args...)> _fn;
};

namespace ActionExtend {

// Calls the callback unless it is missing or its target was destroyed; a
// skipped call of a value-returning callback gives the empty value (none, 0,
// false). Exceptions of the callback reach the caller.
template <class R, class... Args, class... CallArgs>
R InvokeSafe(const Callback<R(Args...)>& callback, CallArgs&&... args) {
    if (callback.IsMissing() || !callback.TargetAlive()) {
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    }
    return callback(std::forward<CallArgs>(args)...);
}

// The same for a plain function object, which has no target: only a missing
// one is skipped.
template <class R, class... Args, class... CallArgs>
R InvokeSafe(const std::function<R(Args...)>& callback, CallArgs&&... args) {
    if (!callback) {
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    }
    return callback(std::forward<CallArgs>(args)...);
}

} // namespace ActionExtend
