/*
 * Plays queued number runs against one shared timer, which belongs to the run at the front. Update
 * advances it, reports the value, then drops a finished run.
 */
#include "game/ui/effects/FillNumber.h"

#include "platform/engine/Engine.h"

#include <algorithm>

void FillNumber::InitFade(float start, float end, float duration) {
    // A run queued behind others must not disturb the timer of the one playing.
    if (_mModels.empty()) _timer = 0;
    _mModels.push_back({start, end, duration});
}

void FillNumber::InitFadeList(const std::vector<FadeNumberModel>& models) {
    for (const FadeNumberModel& model : models) InitFade(model.Start, model.End, model.Duration);
}

float FillNumber::Ratio() const {
    if (_mModels.empty()) return 0;
    const float duration = _mModels.front().Duration;
    // A run of no duration is over as soon as it is looked at.
    if (duration <= 0) return 1;
    return std::clamp(_timer / duration, 0.0f, 1.0f);
}

void FillNumber::Ratio(float value) {
    if (_mModels.empty()) return;
    _timer = _mModels.front().Duration * value;
}

float FillNumber::Value() const {
    if (_mModels.empty()) return 0;
    const FadeNumberModel& run = _mModels.front();
    // From 10 to 20 over 2 seconds, a timer at 0.5 gives a ratio of 0.25 and 12.5.
    return run.Start + (run.End - run.Start) * Ratio();
}

void FillNumber::ClearModels() {
    _mModels.clear();
    OnFadeEnded.Invoke();
}

void FillNumber::Update() {
    if (_mModels.empty() || !_isMoving) return;
    _timer += GetEngine().GetClock().DeltaTime();
    _onValueChanged.Invoke(Value());
    // A listener may have emptied the queue.
    if (!_mModels.empty() && Ratio() >= 1) {
        // The end value has been reported by now. Time past the end is dropped, so the next run
        // starts from 0.
        _mModels.pop_front();
        _timer = 0;
        OnFadeEnded.Invoke();
    }
}
