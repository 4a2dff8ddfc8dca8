/*
 * Builds counters, waits and fades as tweens on the current TweenManager, which must exist when
 * any of the tween functions is called. The counter overloads go through IntCounter or
 * FloatCounter, and the delayed calls are a bare Delay with a completion callback added. Forms
 * that take a target are the unbound ones plus SetTarget, so the tween can be killed through that
 * object.
 */
#include "game/core/util/TweenExtend.h"

#include "game/core/util/NumberText.h"

#include "platform/tween/TweenManager.h"

#include <optional>

namespace TweenExtend {
namespace {

// The animated value of the zero-length waits: nothing is read or written.
const std::function<int()>& DummyGetter() {
    // The tween library needs a getter and a setter even for a pure wait, so one idle pair is
    // shared by all waits.
    static const std::function<int()> getter = [] { return 0; };
    return getter;
}
const std::function<void(int)>& DummySetter() {
    static const std::function<void(int)> setter = [](int) {};
    return setter;
}

// Passes each integer on once: a counter crawling over one number for
// several frames reports it on the first.
std::function<void(int)> OnChange(std::function<void(int)> callback) {
    // The optional starts empty, so the first value is passed on even when it is 0. Updates 3, 3,
    // 4 reach the callback as 3, 4. The memory lives in the closure, so separate counters do not
    // affect one another.
    return [callback = std::move(callback), last = std::optional<int>()](int value) mutable {
        if (last == value) return;
        last = value;
        if (callback) callback(value);
    };
}

pk::Tween IntCounter(int start, int end, float duration, std::function<void(int)> callback) {
    return pk::TweenManager::Current()
        .Count(start, end, duration, OnChange(std::move(callback)))
        .SetEase(pk::Ease::Linear);
}

pk::Tween FloatCounter(float start, float end, float duration, std::function<void(float)> callback) {
    return pk::TweenManager::Current()
        .Count(start, end, duration,
               [callback = std::move(callback)](float value) {
                   // A missing callback is allowed; the tween still runs its time and can carry
                   // other callbacks.
                   if (callback) callback(value);
               })
        .SetEase(pk::Ease::Linear);
}

} // namespace

pk::Tween CountTween(int start, int end, float duration, std::function<void(int)> callback) {
    return IntCounter(start, end, duration, std::move(callback));
}

pk::Tween CountTween(const pk::EngineObject& target, int start, int end, float duration,
                     std::function<void(int)> callback) {
    return IntCounter(start, end, duration, std::move(callback)).SetTarget(target);
}

pk::Tween CountTween(float start, float end, float duration, std::function<void(float)> callback) {
    return FloatCounter(start, end, duration, std::move(callback));
}

pk::Tween CountTween(const pk::EngineObject& target, float start, float end, float duration,
                     std::function<void(float)> callback) {
    return FloatCounter(start, end, duration, std::move(callback)).SetTarget(target);
}

std::string InvariantText(float value) { return NumberText::Format(value); }

pk::Tween Delay(float delay) {
    // The tween itself lasts 0 seconds, so the whole wait comes from SetDelay and completion
    // follows as soon as the delay ends.
    return pk::TweenManager::Current().To(DummyGetter(), DummySetter(), 0, 0.0f).SetDelay(delay);
}

pk::Tween DelayCall(float delay, std::function<void()> callback) {
    pk::Tween tween = Delay(delay);
    if (callback) tween.OnComplete(std::move(callback));
    return tween;
}

pk::Tween DelayCall(const pk::EngineObject& target, float delay, std::function<void()> callback) {
    return DelayCall(delay, std::move(callback)).SetTarget(target);
}

pk::Tween GraphicFade(pk::HasAlpha& graphic, float startValue, float endValue, float duration) {
    // Set before the tween is made, so the graphic shows startValue from this call on, not from
    // the first update.
    graphic.SetAlpha(startValue);
    return pk::TweenManager::Current().Fade(graphic, endValue, duration);
}

} // namespace TweenExtend
