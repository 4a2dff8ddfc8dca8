/*
 * Fades one graphic's alpha; without a graphic _tween stays default-constructed, and OnDisable
 * still calls Kill on it.
 */
#include "game/ui/effects/TweenFadeByGraphic.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/Graphic.h"

void TweenFadeByGraphic::Start() {
    auto* graphic = GetComponent<pk::Graphic>();
    if (!graphic) return;
    graphic->SetAlpha(fAlphaStart);
    _tween = pk::TweenManager::Current().Fade(*graphic, fAlphaEnd, fDelay);
}
