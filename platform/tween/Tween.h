#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenTarget.h"

#include <cstdint>
#include <functional>
#include <string>

namespace pk {

// A weak handle to a tween or a sequence of the current TweenManager. Once
// the tween is killed (also by auto-kill after completing) every query
// answers false or 0 and every call does nothing, so a handle kept in a
// field is always safe to use. Equality is identity.
//
// Callback order. An update that ends a tween writes the end value, then
// calls OnUpdate, OnStepComplete, OnComplete and, with auto-kill, OnKill.
// The end of every other loop calls OnStepComplete. Kill(false) calls only
// OnKill; Kill(true) first runs the tween to its end as above. Inside a
// sequence, nested tweens and callbacks fire in timeline order as the
// sequence passes them, before the sequence's own callbacks at the same
// moment; killing a sequence calls the OnKill of its nested tweens, in
// timeline order, before its own. A tween whose target was destroyed stops
// without writing into it and without any callback.
//
// Tweens nested in a sequence are driven by it: Kill, Complete, Pause, Play
// and Restart on them log a warning and do nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    // Not killed. A completed tween kept by SetAutoKill(false) stays active.
    bool IsActive() const { return Core() != nullptr; }
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsNested() const;
    float Duration() const;  // one loop, without the delay
    float Elapsed() const;   // clock time, delay included
    int CompletedLoops() const;

    void Kill(bool complete = false) const;
    // To the end, with every callback; an endless tween ends its current loop.
    void Complete() const;
    void Pause() const;
    void Play() const;  // a completed tween stays complete: see Restart
    // Back to the start, delay included, and playing.
    void Restart() const;

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

protected:
    TweenHandle(std::uint32_t slot, std::uint64_t serial) : _slot(slot), _serial(serial) {}
    TweenCore* Core() const;
    // The core, unless its timing can no longer change (nested or begun):
    // then a logged error and nullptr.
    TweenCore* TimingEditable(const char* what) const;

private:
    friend class TweenManager;
    friend class Sequence;
    std::uint32_t _slot = 0;
    std::uint64_t _serial = 0;
};

// Chained settings, returning the handle's own kind.
template <class Self>
class TweenApi : public TweenHandle {
public:
    using TweenHandle::TweenHandle;
    using Callback = std::function<void()>;

    Self& SetEase(Ease value) {
        if (auto* c = Core()) {
            c->ease = value;
            c->customEase = nullptr;
        }
        return Me();
    }
    Self& SetEase(EaseFunction curve) {
        if (auto* c = Core()) c->customEase = std::move(curve);
        return Me();
    }
    // Seconds before the first loop; negative counts as 0.
    Self& SetDelay(float seconds) {
        if (auto* c = TimingEditable("SetDelay")) c->delay = seconds > 0 ? seconds : 0;
        return Me();
    }
    // Loop count; -1 (or any negative) loops without end, 0 counts as 1.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        if (auto* c = TimingEditable("SetLoops")) {
            c->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
            c->loopType = type;
        }
        return Me();
    }
    Self& SetId(std::string value) {
        if (auto* c = Core()) c->id = std::move(value);
        return Me();
    }
    Self& SetTarget(TweenTarget value) {
        if (auto* c = Core()) c->target = value;
        return Me();
    }
    // Off: a completed tween stays (complete, restartable) until killed.
    Self& SetAutoKill(bool value) {
        if (auto* c = Core()) c->autoKill = value;
        return Me();
    }
    Self& SetTime(TweenTime value) {
        if (auto* c = Core()) c->time = value;
        return Me();
    }
    Self& OnUpdate(Callback f) { return Set(&TweenCore::onUpdate, std::move(f)); }
    Self& OnStepComplete(Callback f) { return Set(&TweenCore::onStepComplete, std::move(f)); }
    Self& OnComplete(Callback f) { return Set(&TweenCore::onComplete, std::move(f)); }
    Self& OnKill(Callback f) { return Set(&TweenCore::onKill, std::move(f)); }

private:
    Self& Me() { return static_cast<Self&>(*this); }
    Self& Set(Callback TweenCore::*field, Callback f) {
        if (auto* c = Core()) c->*field = std::move(f);
        return Me();
    }
};

class Tween final : public TweenApi<Tween> {
public:
    using TweenApi::TweenApi;
    Tween() = default;
};

} // namespace pk
