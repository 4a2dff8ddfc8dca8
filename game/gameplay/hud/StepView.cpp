/*
 * Shows the step count in the label that fits its width and runs the one-time step bubble with its
 * pulse. Everything hangs on RefreshUI: one call opens the bubble and starts the pulse, the next
 * stops the pulse and sets a timer that hides the bubble.
 */
#include "game/gameplay/hud/StepView.h"

#include "game/core/timers/TimeManager.h"
#include "game/player/DB.h"
#include "game/ui/controls/MText.h"
#include "platform/engine/Engine.h"

#include <cmath>
#include <string>

namespace GameScene_Time {

// Without this the counter would stay at whatever size the pulse had reached.
void StepPulse::OnDisable() { GetTransform().SetLocalScale(pk::Vector3::One()); }

// The scale swings between 0.92 and 1.08, about once every 0.79 s.
void StepPulse::Update() {
    _time += GetEngine().GetClock().DeltaTime();
    const float s = 1 + 0.08f * std::sin(_time * 8);
    GetTransform().SetLocalScale({s, s, 1});
}

void StepView::RefreshUI(int steps) {
    for (auto& text : timeTexts)
        if (MText* t = text.Get()) t->Owner().SetActive(false);
    _stepCache = steps;
    if (StepPulse* pulse = animator.Get()) pulse->SetEnabled(false);

    const std::size_t pick = steps >= 100 ? 2 : (steps > 9 ? 1 : 0);
    _currentText = timeTexts[pick];
    if (MText* t = _currentText.Get()) {
        t->Owner().SetActive(true);
        t->SetText(std::to_string(steps));
    }

    pk::SceneObject* guide = guideRoot.Get();
    // Tested before the bubble is opened below, so the refresh that opens it does not also start
    // its closing. _isClose keeps later refreshes from setting a second timer.
    if (guide && guide->ActiveSelf() && !_isClose) {
        _isClose = true;
        const pk::Ref<pk::SceneObject> bubble = guideRoot;
        _timeLeft = Tolvane::Time::TimeManager::SetupInvoke(GuideCloseSeconds, pk::Ref<pk::EngineObject>(this), [bubble] {
            if (pk::SceneObject* b = bubble.Get()) b->SetActive(false);
        });
    }
    if (steps > 0 && DB::User && !DB::User->IsShowStepGuidence()) {
        if (StepPulse* pulse = animator.Get()) pulse->SetEnabled(true);
        if (guide) guide->SetActive(true);
        DB::User->IsShowStepGuidence(true);
    }
    // A negative count means no step limit, so the whole counter is hidden.
    if (pk::SceneObject* root = rootNodeObj.Get()) root->SetActive(steps >= 0);
}

void StepView::OnDestroy() {
    if (_timeLeft != 0) Tolvane::Time::TimeManager::CancelInvoke(_timeLeft);
}

} // namespace GameScene_Time
