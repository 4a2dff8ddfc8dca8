/*
 * Builds one paused sequence on waking and replays it by restarting. The public fields that shape
 * the jump are read only then, so later changes to them have no effect.
 */
#include "game/ui/effects/TweenJump.h"

#include "platform/tween/TweenManager.h"

#include <string>

void TweenJump::Awake() {
    _v3OriginPosition = GetTransform().LocalPosition();
    pk::TweenManager& tweens = pk::TweenManager::Current();
    pk::Tween jump = tweens.LocalJump(GetTransform(), _v3OriginPosition, fPower, nNumber, fDuration);
    if (_curve) jump.SetEase(_curve);
    _sequence = tweens.NewSequence();
    // Without auto-kill off, a run that ends with bLoop unset could not be restarted by Play.
    _sequence.SetTarget(GetTransform()).SetAutoKill(false).SetId(std::string(LoopId));
    _sequence.Append(jump);
    _sequence.AppendInterval(2);
    if (bLoop) _sequence.SetLoops(-1);
    // Waits for an enabling that asks for it.
    _sequence.Pause();
}

void TweenJump::OnEnable() {
    if (bEnablePlay) Play();
}

void TweenJump::Play() { _sequence.Restart(); }

void TweenJump::Stop() {
    _sequence.Pause();
    GetTransform().SetLocalPosition(_v3OriginPosition);
}
