#pragma once

#include "game/ui/controls/MButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

// Hides its object while a button is held: a press fades the object's canvas
// group (added when missing) to 0 over 0.2 s, a release back to 1 from
// wherever it got. The button is set before it wakes.
class HideAndShow : public pk::Component {
public:
    static constexpr float FadeTime = 0.2f;

    pk::Ref<MButton> button;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Down();
    void Up();

    pk::Ref<pk::CanvasGroup> _canvasGroup;
    pk::Tween _downTw;
    pk::Tween _upTw;
};
