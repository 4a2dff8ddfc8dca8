#pragma once

#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

// Fades its object's graphic from fAlphaStart to fAlphaEnd once, when it
// starts; nothing on an object without one. Disabling it stops the fade.
class TweenFadeByGraphic : public pk::Component {
public:
    float fDelay = 0.3f;  // the fade's duration
    float fAlphaStart = 0;
    float fAlphaEnd = 1;

protected:
    void Start() override;
    void OnDisable() override { _tween.Kill(); }

private:
    pk::Tween _tween;
};
