#pragma once

#include "game/ui/frame/DialogAnimation.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

// The default: the panel drops in from 200 units above its place, overshoots
// by 10 and settles (0.2 s, then 0.1 s), fading in; closing plays it back.
class DialogOrdinaryAnimation : public DialogAnimation {
public:
    static constexpr float DropHeight = 200;
    static constexpr float Overshoot = 10;
    static constexpr float DropSeconds = 0.2f;
    static constexpr float SettleSeconds = 0.1f;
    static constexpr float FadeSeconds = 0.2f;

    void Init(DialogBase& dialog) override;
    void Open(Action callback) override;
    void Close(Action callback) override;
    void Pause(Action callback) override;
    void Reply(Action callback) override;

private:
    void FadeTo(float alpha, Action callback);

    pk::Ref<DialogBase> _dialog;
    pk::Vector3 _originalPosition;
};
