#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/TweenTarget.h"

#include <cstdint>
#include <functional>
#include <string>

namespace pk {

enum class LoopType {
    Restart,  // every loop runs from the start again
    Yoyo,     // every other loop runs backwards
};

enum class TweenTime {
    Scaled,    // the clock's scaled frame time: stops while the time scale is 0
    Unscaled,  // real time between frames
};

class SequenceCore;

// The settings, clock and state of one tween or sequence. Owned by the
// TweenManager; callers hold Tween or Sequence handles.
//
// The clock runs from 0 through the delay, then through each loop. Moving it
// forward writes the value and calls back; moving it backward (a rewind, a
// yoyoing sequence) only writes. Every callback may kill the tween or destroy
// its target; the clock stops at once when either happens.
class TweenCore {
public:
    using Callback = std::function<void()>;

    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings (handles write them).
    std::string id;
    TweenTarget target;
    Ease ease = kDefaultEase;
    EaseFunction customEase;
    float delay = 0;                // before the first loop only
    int loops = 1;                  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool autoKill = true;
    TweenTime time = TweenTime::Scaled;
    Callback onUpdate, onStepComplete, onComplete, onKill;

    // Bookkeeping of the manager.
    std::uint64_t serial = 0;
    std::uint32_t slot = 0;
    SequenceCore* parent = nullptr;  // set while nested in a sequence
    bool killed = false;
    bool playing = true;
    bool running = false;            // its own update is on the stack
    bool pendingComplete = false;    // asked for while running
    bool pendingRestart = false;

    bool IsSequence() const { return _isSequence; }
    double Duration() const { return _duration; }  // one loop
    // Delay plus every loop; infinity when endless.
    double Span() const;
    double Elapsed() const { return _elapsed; }
    int CompletedLoops() const { return _completedLoops; }
    bool Begun() const { return _begun; }
    bool Complete() const { return _complete; }
    // Not killed, and its target (when it has one) still alive.
    bool CanRun() const { return !killed && (target.Empty() || target.Alive()); }

    // Moves the clock to `time` (delay included).
    void GotoTime(double time, bool fire);
    // Runs to the end with every callback; an endless tween ends its current loop.
    void RunToEnd();
    // Back to the start: the start value is written (once it had begun) and
    // the delay runs again. Captured start values are kept.
    void Rewind();

protected:
    TweenCore(double duration, bool isSequence);

    float EasedProgress(double progress) const;
    // Captures start values; runs once, when the delay is over.
    virtual void Begin() {}
    // Progress through one loop, 0..1, before easing.
    virtual void ApplyProgress(double progress, bool fire) = 0;
    // Before a restarted loop or a jump back across loops.
    virtual void ResetToStart() {}

    double _duration;

private:
    void ApplyLoop(int loop, double position, bool fire);
    int EffectiveLoops() const { return _stopAfterLoops > 0 ? _stopAfterLoops : loops; }

    double _elapsed = 0;
    int _completedLoops = 0;  // also the index of the running loop
    int _stopAfterLoops = 0;  // set when an endless tween is completed
    bool _begun = false;
    bool _complete = false;
    bool _isSequence;
};

} // namespace pk
