#pragma once

#include "game/core/components/ListenerEvent.h"
#include "platform/engine/Component.h"

#include <deque>
#include <vector>

// One run of FillNumber: from Start to End over Duration seconds.
struct FadeNumberModel {
    float Start = 0;
    float End = 0;
    float Duration = 0;
};

// Animates a number through queued runs, one after another, reporting the
// value every frame; a run of no duration reports its end at once.
class FillNumber : public pk::Component {
public:
    ListenerEvent<float> _onValueChanged;
    // After each run, and when the queue is emptied.
    ListenerEvent<> OnFadeEnded;

    // Queues a run; the first one queued starts from a reset timer.
    void InitFade(float start, float end, float duration);
    void InitFadeList(const std::vector<FadeNumberModel>& models);

    // The share of the current run done, 0 to 1; 0 with nothing queued.
    float Ratio() const;
    // Moves the current run to that share (nothing with nothing queued).
    void Ratio(float value);
    // The current run's value; 0 with nothing queued.
    float Value() const;

    void Stop() { _isMoving = false; }
    void RePlay() { _isMoving = true; }
    // Empties the queue and reports the end.
    void ClearModels();

    bool IsMoving() const { return _isMoving; }
    std::size_t Queued() const { return _mModels.size(); }

protected:
    void Update() override;

private:
    bool _isMoving = true;
    float _timer = 0;
    std::deque<FadeNumberModel> _mModels;
};
