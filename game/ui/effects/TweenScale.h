#pragma once

#include "platform/engine/Component.h"
#include "platform/tween/Sequence.h"

#include <string_view>

// A pop-in while enabled: from fStart up to fEnd + 0.1, a 0.1 s pause, back
// to fEnd; with bLoop, a pause of fWait and again without end.
class TweenScale : public pk::Component {
public:
    static constexpr std::string_view StartId = "TweenScale_Start";

    float fDelay = 0.3f;  // each of the two scale steps
    float fWait = 0.3f;
    float fStart = 0;
    float fEnd = 1;
    bool bLoop = false;

protected:
    void OnEnable() override;
    void OnDisable() override { _sequence.Kill(); }

private:
    pk::Sequence _sequence;
};
