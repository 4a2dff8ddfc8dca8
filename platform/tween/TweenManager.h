#pragma once

#include "platform/engine/PhaseHooks.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/BezierCurve.h"
#include "platform/tween/HasAlpha.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenTarget.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace pk {

class Engine;
class SequenceCore;
class Transform;

// Owns every tween and sequence and runs them in the engine's Tweens phase.
// One lives at a time (TweenManager::Current), next to the engine it hooks
// into and never longer than it.
//
// A tween runs from the first tween update after it was made: that update
// already advances it by the frame's time. One made during a tween update
// (in a callback) waits for the next frame. Transform, fade and path tweens
// are bound to what they move; value tweens to nothing unless SetTarget.
class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();  // frees every tween without callbacks
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Current();  // a programming error when none lives
    static bool HasCurrent();

    // Room kept for this many tweens and sequences. Going past it still
    // works: the room doubles and a warning is logged.
    void SetCapacity(std::size_t tweens, std::size_t sequences);
    std::size_t TweenCapacity() const { return _tweenCapacity; }
    std::size_t SequenceCapacity() const { return _sequenceCapacity; }
    // Live tweens and sequences, nested ones included.
    std::size_t TweenCount() const { return _tweenCount; }
    std::size_t SequenceCount() const { return _sequenceCount; }

    // Values through a getter (read when the delay is over) and a setter.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    Tween To(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
    Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    // Counters from a fixed start; ints round to the nearest value.
    Tween Count(int from, int to, float duration, std::function<void(int)> onValue);
    Tween Count(float from, float to, float duration, std::function<void(float)> onValue);

    // Moves. The "By" forms are relative and additive: they add their change
    // on top of whatever else moves the same transform.
    Tween LocalMove(Transform& transform, Vector3 to, float duration);
    Tween LocalMoveX(Transform& transform, float to, float duration);
    Tween LocalMoveY(Transform& transform, float to, float duration);
    Tween Move(Transform& transform, Vector3 worldTo, float duration);
    Tween LocalMoveBy(Transform& transform, Vector3 change, float duration);
    Tween MoveBy(Transform& transform, Vector3 worldChange, float duration);
    // Height `power` above the straight line, `jumps` arcs, landing at `to`.
    Tween LocalJump(Transform& transform, Vector3 to, float power, int jumps, float duration);
    Tween LocalPath(Transform& transform, const BezierCurve& curve, float duration);
    Tween Path(Transform& transform, const BezierCurve& worldCurve, float duration);

    // Z turns in degrees, straight from the current angle to the one given:
    // 0 to 720 makes two full turns and reads back 720.
    Tween LocalRotate(Transform& transform, float degrees, float duration);
    Tween Rotate(Transform& transform, float worldDegrees, float duration);
    Tween LocalRotateBy(Transform& transform, float degrees, float duration);

    Tween Scale(Transform& transform, Vector3 to, float duration);
    Tween Scale(Transform& transform, float uniform, float duration);
    Tween ScaleY(Transform& transform, float to, float duration);
    Tween ScaleBy(Transform& transform, Vector3 change, float duration);

    // The target must also be an engine object (std::invalid_argument otherwise).
    Tween Fade(HasAlpha& target, float to, float duration);

    Sequence NewSequence();

    // Top-level tweens and sequences only: what is nested goes with its sequence.
    // Returns how many were killed.
    int Kill(const TweenTarget& target, bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const TweenTarget& target) const;
    bool IsTweening(std::string_view id) const;

    // One step of every running top-level tween; the Tweens phase calls it
    // with the clock's scaled and unscaled frame time.
    void Update(float scaledDelta, float unscaledDelta);

    // Handle plumbing.
    TweenCore* Resolve(std::uint32_t slot, std::uint64_t serial) const;
    void KillCore(TweenCore& core, bool complete);
    void CompleteCore(TweenCore& core);
    void RestartCore(TweenCore& core);
    void Nest(SequenceCore& sequence, double at, TweenCore& child);

private:
    struct Slot {
        std::unique_ptr<TweenCore> core;
    };

    template <class Core>
    Core& Make(std::unique_ptr<Core> core);
    Tween MakeTween(std::unique_ptr<TweenCore> core, const TweenTarget& target);
    void Grow(std::size_t& capacity, std::size_t count, const char* what);
    void RunTop(TweenCore& core, double time);
    void AfterRun(TweenCore& core);
    void Drop(TweenCore& core);  // killed without callbacks
    void Compact();
    template <class Match>
    int KillMatching(Match match, bool complete);

    Engine& _engine;
    HookId _hook = 0;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<std::uint32_t> _top;  // top-level tweens in the order made
    std::vector<std::uint32_t> _dead;
    std::size_t _tweenCapacity = 200;
    std::size_t _sequenceCapacity = 50;
    std::size_t _tweenCount = 0;
    std::size_t _sequenceCount = 0;
    int _busy = 0;  // callbacks may be on the stack: free nothing yet
    bool _topDirty = false;  // `_top` holds tweens since nested
};

} // namespace pk
