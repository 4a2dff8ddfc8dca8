#pragma once

#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

// Fades its object's canvas group (added when missing) from fAlphaStart to
// fAlphaEnd once, when it starts; disabling it stops the fade.
class TweenFadeByCanvasGroup : public pk::Component {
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
