/*
 * Fades the dialog's canvas group for all four steps and calls back when the fade ends, or at once
 * when there is no group.
 */
#include "game/ui/frame/DialogGradualChangeAnimation.h"

#include "game/ui/frame/DialogBase.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"

void DialogGradualChangeAnimation::Init(DialogBase& dialog) { _dialog = pk::Ref<DialogBase>(dialog); }

void DialogGradualChangeAnimation::FadeTo(float alpha, Action callback) {
    DialogBase* dialog = _dialog.Get();
    pk::CanvasGroup* group = dialog ? dialog->canvasGroup.Get() : nullptr;
    if (!group) return ActionExtend::InvokeSafe(callback);
    // The tween targets this component, so the inherited KillTweens finds it on destroy.
    pk::TweenManager::Current()
        .Fade(*group, alpha, FadeSeconds)
        .SetTarget(*this)
        .OnComplete([callback = std::move(callback)] { ActionExtend::InvokeSafe(callback); });
}
