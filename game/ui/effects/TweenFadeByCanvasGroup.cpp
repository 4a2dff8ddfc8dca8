/*
 * Sets the start alpha before creating the fade, and keeps the tween so that OnDisable can kill
 * it.
 */
#include "game/ui/effects/TweenFadeByCanvasGroup.h"

#include "game/core/util/SceneExtend.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"

void TweenFadeByCanvasGroup::Start() {
    auto& group = SceneExtend::GetOrCreateComponent<pk::CanvasGroup>(Owner());
    group.SetAlpha(fAlphaStart);
    _tween = pk::TweenManager::Current().Fade(group, fAlphaEnd, fDelay);
}
