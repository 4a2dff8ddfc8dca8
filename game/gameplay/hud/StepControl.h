#pragma once

#include "game/core/events/EventSubscriber.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

#include <functional>

namespace GameScene_Time {

class StepView;

// Counts the level's step budget down as moves happen: every move event
// costs one step of the running board (blocked taps, wheel turns, a hammer
// on a plain piece and undo cost nothing). Made once by the game manager and
// initialised for every level.
class StepControl {
public:
    StepControl();
    ~StepControl();
    StepControl(const StepControl&) = delete;
    StepControl& operator=(const StepControl&) = delete;

    // The steps left as last shown; negative: the level has no step limit.
    int Steps = 0;

    void Init(StepView* view, int stepCount);
    // After a revive: the shown number counts up from (board steps - time)
    // to the board's steps over 0.2 s, then completed.
    void AddSteoByAnim(int time, std::function<void()> completed);
    void SetResidueSteps(int value);
    // The counter's world position (screen pixels): where bonus stars start.
    pk::Vector3 GetUIPosition() const;
    void Destroy();

    StepView* View() const;

private:
    void Spend();
    void KillViewTweens();

    pk::Ref<StepView> _view;
    Tolvane::EventSystem::EventSubscriber _eventSubscriber;
    bool _isPlayingInterstitial = false;
    int _pauseNumber = 0;
};

} // namespace GameScene_Time
