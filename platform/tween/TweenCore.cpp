/*
 * Maps one clock time to a loop and a position inside it, writes that progress through
 * ApplyProgress and calls back. GotoTime does the work; RunToEnd and Rewind prepare the state
 * around it. After each step that can run user code it asks CanRun again, since a callback may
 * have killed the tween or destroyed its target.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pk {

TweenCore::TweenCore(double duration, bool isSequence)
    : _duration(duration > 0 ? duration : 0), _isSequence(isSequence) {}

double TweenCore::Span() const {
    const int n = EffectiveLoops();
    // An endless tween of zero length finishes on its first run in GotoTime, so its span is just
    // the delay.
    if (n < 0) return _duration > 0 ? std::numeric_limits<double>::infinity() : delay;
    return delay + _duration * n;
}

float TweenCore::EasedProgress(double progress) const {
    const auto p = static_cast<float>(progress);
    return customEase ? customEase(p) : EvaluateEase(ease, p);
}

void TweenCore::ApplyLoop(int loop, double position, bool fire) {
    double progress = _duration > 0 ? position / _duration : 1.0;
    // Odd loops are mirrored: in loop 1, a position of 0.5 in a duration of 2 gives 0.25, turned
    // into 0.75.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.0 - progress;
    ApplyProgress(progress, fire);
}

void TweenCore::GotoTime(double time, bool fire) {
    if (!CanRun()) return;
    const bool backward = time < _elapsed;
    if (backward) fire = false;
    else if (_complete) return;
    _elapsed = time;

    if (time < delay) {
        if (_begun && backward) {
            ResetToStart();
            _completedLoops = 0;
            _complete = false;
            ApplyProgress(0, false);
        }
        return;
    }
    if (!_begun) {
        _begun = true;
        Begin();
        if (!CanRun()) return;
    }

    const double local = time - delay;
    const int lastLoop = EffectiveLoops();
    int loop = 0;
    double position = 0;
    bool finished = false;
    if (_duration <= 0) {
        // Nothing to divide: a zero-length tween is at its end as soon as it runs.
        finished = true;
    } else if (lastLoop > 0 && (time >= Span() || local >= _duration * lastLoop)) {
        // Comparing with Span as well lets RunToEnd finish even if subtracting the delay rounds
        // local slightly down.
        loop = lastLoop - 1;
        position = _duration;
        finished = true;
    } else {
        // With delay 1, duration 2 and time 6, local is 5, so loop is 2 and position 1.
        loop = static_cast<int>(std::floor(local / _duration));
        position = local - _duration * loop;
    }

    if (backward) {
        if (loop != _completedLoops) ResetToStart();
        _completedLoops = loop;
        _complete = false;
        ApplyLoop(loop, position, false);
        return;
    }

    while (_completedLoops < loop) {
        ApplyLoop(_completedLoops, _duration, fire);
        if (!CanRun()) return;
        // Counted before the callback, which therefore reads the loop just ended as completed.
        ++_completedLoops;
        if (fire && onStepComplete) {
            onStepComplete();
            if (!CanRun()) return;
        }
        if (loopType == LoopType::Restart) ResetToStart();
    }
    ApplyLoop(loop, position, fire);
    if (!CanRun()) return;
    if (fire && onUpdate) {
        onUpdate();
        if (!CanRun()) return;
    }
    if (finished) {
        _completedLoops = loop + 1;
        _complete = true;
        if (!fire) return;
        if (onStepComplete) {
            onStepComplete();
            if (!CanRun()) return;
        }
        if (onComplete) onComplete();
    }
}

void TweenCore::RunToEnd() {
    if (_complete || !CanRun()) return;
    // Makes the span finite: after 3 completed loops it becomes the delay plus 4 durations.
    if (loops < 0) _stopAfterLoops = _completedLoops + 1;
    GotoTime(Span(), true);
}

void TweenCore::Rewind() {
    if (_begun && CanRun()) {
        ResetToStart();
        ApplyProgress(0, false);
    }
    _elapsed = 0;
    _completedLoops = 0;
    _stopAfterLoops = 0;
    _complete = false;
}

} // namespace pk
