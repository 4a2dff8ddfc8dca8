#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/EngineObject.h"
#include "platform/tween/HasAlpha.h"
#include "platform/tween/Tween.h"

#include <concepts>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

// Anything a counter can write into: a label that is also an engine object,
// so a counter bound to it stops once it is destroyed.
template <class T>
concept TextLike = std::derived_from<T, pk::EngineObject> && requires(T& text, std::string value) {
    text.SetText(std::move(value));
};

// Counters, delayed calls and fades built on the current TweenManager. Every
// form hands the tween back, so the caller may still add an ease, a delay or
// callbacks. Counters run linear; integer counters report a value only when
// it changed, so a label is rewritten once per number, not once per frame.
namespace TweenExtend {

// Integer counters.
pk::Tween CountTween(int start, int end, float duration, std::function<void(int)> callback);
pk::Tween CountTween(const pk::EngineObject& target, int start, int end, float duration,
                     std::function<void(int)> callback);

// Float counters: every update reports, changed or not.
pk::Tween CountTween(float start, float end, float duration, std::function<void(float)> callback);
pk::Tween CountTween(const pk::EngineObject& target, float start, float end, float duration,
                     std::function<void(float)> callback);

// The shortest text that reads back as the same float, culture-free ("0.5").
std::string InvariantText(float value);

// Counters into a label: plain decimal, or format(value). A missing format
// is a programming error (std::invalid_argument).
template <TextLike Text>
pk::Tween CountTween(Text& text, int start, int end, float duration, std::function<std::string(int)> format) {
    if (!format) throw std::invalid_argument("CountTween: a label counter needs its format");
    return CountTween(text, start, end, duration, [&text, format = std::move(format)](int value) {
        text.SetText(format(value));
    });
}
template <TextLike Text>
pk::Tween CountTween(Text& text, int start, int end, float duration) {
    return CountTween(text, start, end, duration, [&text](int value) { text.SetText(std::to_string(value)); });
}
template <TextLike Text>
pk::Tween CountTween(Text& text, float start, float end, float duration, std::function<std::string(float)> format) {
    if (!format) throw std::invalid_argument("CountTween: a label counter needs its format");
    return CountTween(text, start, end, duration, [&text, format = std::move(format)](float value) {
        text.SetText(format(value));
    });
}
template <TextLike Text>
pk::Tween CountTween(Text& text, float start, float end, float duration) {
    return CountTween(text, start, end, duration, [&text](float value) { text.SetText(InvariantText(value)); });
}

// Calls callback after delay seconds (scaled time), straight from the tween's
// completion. Bound to target: killing the target's tweens, or destroying
// it, cancels the call.
pk::Tween DelayCall(const pk::EngineObject& target, float delay, std::function<void()> callback);
pk::Tween DelayCall(float delay, std::function<void()> callback);
// The bare wait, for the caller's own callbacks.
pk::Tween Delay(float delay);

// Sets the graphic's alpha to startValue at once, then fades it to endValue,
// bound to the graphic, with the library's default ease. The graphic must
// also be an engine object.
pk::Tween GraphicFade(pk::HasAlpha& graphic, float startValue, float endValue, float duration);

} // namespace TweenExtend
