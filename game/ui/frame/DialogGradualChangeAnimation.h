/*
 * Maps the four animation steps onto one fade of the panel's canvas group, to alpha 1 or 0.
 */
#pragma once

#include "game/ui/frame/DialogAnimation.h"
#include "platform/engine/Ref.h"

// The panel only fades: in on opening, out on closing (0.2 s).
class DialogGradualChangeAnimation : public DialogAnimation {
public:
    static constexpr float FadeSeconds = 0.2f;

    void Init(DialogBase& dialog) override;
    void Open(Action callback) override { FadeTo(1, std::move(callback)); }
    void Close(Action callback) override { FadeTo(0, std::move(callback)); }
    // Looks like Close, but DialogBase does not dispose the dialog after it.
    void Pause(Action callback) override { FadeTo(0, std::move(callback)); }
    void Reply(Action callback) override { FadeTo(1, std::move(callback)); }

private:
    void FadeTo(float alpha, Action callback);

    pk::Ref<DialogBase> _dialog;
};
