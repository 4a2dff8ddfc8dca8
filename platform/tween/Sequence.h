#pragma once

#include "platform/tween/Tween.h"

#include <functional>

namespace pk {

// A handle to a sequence. Its layout (append, join, insert, intervals,
// callbacks) can change until it begins running or is nested; later changes
// log an error and do nothing. An added tween must be active, not nested,
// not begun, and not endless (an endless one is logged and runs once).
class Sequence final : public TweenApi<Sequence> {
public:
    using TweenApi::TweenApi;
    Sequence() = default;

    // After everything so far.
    Sequence& Append(const TweenHandle& tween);
    // At the start of the tween added last.
    Sequence& Join(const TweenHandle& tween);
    // At a position in seconds; the sequence grows to hold it.
    Sequence& Insert(float at, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    Sequence& Add(double at, const TweenHandle& tween, const char* what);
    class SequenceCore* Layout(const char* what) const;
};

} // namespace pk
