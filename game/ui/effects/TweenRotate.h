#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

#include <string_view>

// Turns its object without end while enabled: by vRotate.z from the angle it
// had when enabled, over fDelay seconds at constant speed, then again from
// that angle (a full turn comes back to where it started, so it never snaps).
// Only z: objects turn in the plane.
class TweenRotate : public pk::Component {
public:
    static constexpr std::string_view LoopId = "TweenRotateLoop";

    pk::Vector3 vRotate{0, 0, -360};
    float fDelay = 3;

protected:
    void OnEnable() override;
    void OnDisable() override { _tween.Kill(); }

private:
    pk::Tween _tween;
};
