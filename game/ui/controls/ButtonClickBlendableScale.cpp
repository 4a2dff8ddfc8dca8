/*
 * Turns touch notices into relative scale tweens and keeps a handle on the newest one.
 */
#include "game/ui/controls/ButtonClickBlendableScale.h"

#include "platform/tween/TweenManager.h"

void ButtonClickBlendableScale::Play(std::string_view param, pk::Transform* tf) {
    float change = 0;
    std::string_view id;
    if (param == "TouchDown") {
        change = mScale;
        id = DownId;
    } else if (param == "TouchUp") {
        change = -mScale;
        id = UpId;
    } else {
        // Any other name, the default empty one included, starts nothing.
        return;
    }
    pk::Transform& target = tf ? *tf : GetTransform();
    _tween = pk::TweenManager::Current().ScaleBy(target, {change, change, change}, mDelay).SetId(std::string(id));
}

void ButtonClickBlendableScale::Stop() {
    if (!pk::TweenManager::HasCurrent()) return;
    pk::TweenManager::Current().Kill(pk::TweenTarget(GetTransform()));
    // Play may have been given another transform, which the kill by own transform does not reach.
    _tween.Kill();
}
