#pragma once

#include "game/core/components/ITweenModule.h"
#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

#include <string_view>

// The press animation: "TouchDown" grows the transform by mScale on every
// axis over mDelay seconds, "TouchUp" shrinks it back by as much. Both are
// relative and blend, so presses that overlap add up instead of jumping.
class ButtonClickBlendableScale : public pk::Component, public ITweenModule {
public:
    static constexpr std::string_view DownId = "ButtonClickBlendableScale_Down";
    static constexpr std::string_view UpId = "ButtonClickBlendableScale_Up";

    float mScale = 0.1f;
    float mDelay = 0.1f;

    void Play(std::string_view param = "", pk::Transform* tf = nullptr) override;
    // Kills the tweens of its own transform and the current one.
    void Stop() override;

protected:
    void OnDestroy() override { Stop(); }

private:
    pk::Tween _tween;
};
