#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"

#include <string_view>

// Hops in place: nNumber jumps of height fPower over fDuration, then a 2 s
// rest, repeated while bLoop. Built once when it wakes, from the position it
// had then; every enabling (with bEnablePlay) starts it from the beginning,
// disabling puts the object back.
class TweenJump : public pk::Component {
public:
    static constexpr std::string_view LoopId = "TweenAnimations.TweenJumpLoop";

    bool bEnablePlay = true;
    float fPower = 30;
    int nNumber = 3;
    float fDuration = 0.5f;
    bool bLoop = true;
    // The jump's easing; none: the library's default.
    pk::EaseFunction _curve;

    void Play();
    // Pauses and puts the object back where it woke.
    void Stop();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { _sequence.Kill(); }

private:
    pk::Vector3 _v3OriginPosition;
    pk::Sequence _sequence;
};
