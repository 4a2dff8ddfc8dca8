/*
 * Plays a toast's whole life from Open: one sequence unfolds, waits, rises and fades, then asks
 * the dialog to close. Close is inherited and calls back at once, so no second animation follows
 * the fade.
 */
#include "game/ui/frame/DialogToastAnimation.h"

#include "game/core/util/SceneExtend.h"
#include "game/ui/frame/DialogBase.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"

void DialogToastAnimation::Init(DialogBase& dialog) {
    _dialog = pk::Ref<DialogBase>(dialog);
    // Flat from the start, because Open sets only the scale to reach, 1.
    if (pk::SceneObject* root = dialog.root.Get()) SceneExtend::SetScaleY(*root, 0.0f);
}

void DialogToastAnimation::Open(Action callback) {
    DialogBase* dialog = _dialog.Get();
    pk::SceneObject* root = dialog ? dialog->root.Get() : nullptr;
    if (!root) return DialogAnimation::Open(std::move(callback));
    pk::Transform& panel = root->GetTransform();

    KillTweens();
    pk::TweenManager& tweens = pk::TweenManager::Current();
    pk::Sequence sequence = tweens.NewSequence();
    sequence.SetTarget(*this);
    sequence.Append(tweens.ScaleY(panel, 1, UnfoldSeconds));
    // With the default wait, 0.1 + 1 + 0.5 = 1.6 s pass until the close.
    sequence.AppendInterval(fWaitingTime);
    sequence.Append(tweens.LocalMoveBy(panel, {0, RiseHeight, 0}, RiseSeconds));
    if (pk::CanvasGroup* group = dialog->canvasGroup.Get()) sequence.Join(tweens.Fade(*group, 0, RiseSeconds));
    sequence.OnComplete([dialogRef = _dialog, callback = std::move(callback)] {
        if (DialogBase* d = dialogRef.Get()) d->OnClose(callback);
    });
}

void DialogToastAnimation::OnDestroy() {
    DialogAnimation::OnDestroy();
    if (!pk::TweenManager::HasCurrent()) return;
    // Tweens that target the panel's transform are not covered by the base's cleanup, which kills
    // by this component.
    if (DialogBase* dialog = _dialog.Get())
        if (pk::SceneObject* root = dialog->root.Get()) pk::TweenManager::Current().Kill(root->GetTransform());
}
