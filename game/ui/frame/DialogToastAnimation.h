#pragma once

#include "game/ui/frame/DialogAnimation.h"
#include "platform/engine/Ref.h"

// A toast: the panel unfolds (0.1 s), stays fWaitingTime seconds, then rises
// 200 units while fading (0.5 s) and closes its dialog by itself. Its open
// callback therefore runs when the toast is about to disappear.
class DialogToastAnimation : public DialogAnimation {
public:
    static constexpr float UnfoldSeconds = 0.1f;
    static constexpr float RiseHeight = 200;
    static constexpr float RiseSeconds = 0.5f;

    float fWaitingTime = 1;

    void Init(DialogBase& dialog) override;
    void Open(Action callback) override;

protected:
    void OnDestroy() override;

private:
    pk::Ref<DialogBase> _dialog;
};
