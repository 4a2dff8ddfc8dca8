/*
 * Starts a linear, endlessly looping turn on each enabling, killing the previous tween first so
 * that two never run together.
 */
#include "game/ui/effects/TweenRotate.h"

#include "platform/tween/TweenManager.h"

#include <string>

void TweenRotate::OnEnable() {
    _tween.Kill();
    _tween = pk::TweenManager::Current()
                 .LocalRotateBy(GetTransform(), vRotate.z, fDelay)
                 .SetEase(pk::Ease::Linear)
                 .SetLoops(-1)
                 .SetId(std::string(LoopId));
}
