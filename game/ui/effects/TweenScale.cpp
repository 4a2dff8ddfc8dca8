/*
 * Rebuilds the pop sequence on each enabling, after killing the old one.
 */
#include "game/ui/effects/TweenScale.h"

#include "platform/tween/TweenManager.h"

#include <string>

void TweenScale::OnEnable() {
    _sequence.Kill();
    // z starts at fStart too but goes straight to 1, while x and y overshoot first: 1.1, then 1.
    GetTransform().SetLocalScale(pk::Vector3::One() * fStart);
    pk::TweenManager& tweens = pk::TweenManager::Current();
    _sequence = tweens.NewSequence();
    _sequence.SetTarget(GetTransform()).SetId(std::string(StartId));
    _sequence.Append(tweens.Scale(GetTransform(), {fEnd + 0.1f, fEnd + 0.1f, 1}, fDelay));
    _sequence.AppendInterval(0.1f);
    _sequence.Append(tweens.Scale(GetTransform(), {fEnd, fEnd, 1}, fDelay));
    if (bLoop) {
        _sequence.AppendInterval(fWait);
        _sequence.SetLoops(-1);
    }
}
