/*
 * Runs a dialog from waking to removal. Awake finds or adds the mask, canvas group and animation;
 * OnOpen and OnClose then fade the mask, switch the panel's input off and hand over to the
 * animation, whose callback leads to OnOpenComplete or Dispose. Without a panel or animation both
 * skip that wait and finish at once. Dispose does the final removal, also when called directly.
 */
#include "game/ui/frame/DialogBase.h"

#include "game/core/events/EventMgr.h"
#include "game/core/util/SceneExtend.h"
#include "game/core/util/TweenExtend.h"
#include "game/ui/frame/DialogEvents.h"
#include "game/ui/frame/DialogOrdinaryAnimation.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"

void DialogBase::Awake() {
    pk::Graphic* mask = GetComponent<pk::Graphic>();
    if (!mask) mask = &Owner().AddComponent<pk::RawImage>(std::string(), pk::Color::Black());
    _mask = pk::Ref<pk::Graphic>(mask);
    mask->SetAlpha(maskAlpha);

    if (pk::SceneObject* panel = root.Get())
        canvasGroup = pk::Ref<pk::CanvasGroup>(SceneExtend::GetOrCreateComponent<pk::CanvasGroup>(*panel));

    DialogAnimation* anim = GetComponent<DialogAnimation>();
    if (!anim) anim = &Owner().AddComponent<DialogOrdinaryAnimation>();
    _anim = pk::Ref<DialogAnimation>(anim);
    // Comes last, so the animation meets a dialog whose mask, canvas group and _anim are already
    // set.
    anim->Init(*this);
}

void DialogBase::OnDestroy() { KillMaskTweens(); }

void DialogBase::KillMaskTweens() {
    if (pk::Graphic* mask = _mask.Get(); mask && pk::TweenManager::HasCurrent()) pk::TweenManager::Current().Kill(*mask);
}

void DialogBase::OnOpen(Action callback) {
    ShowMask();
    DialogAnimation* anim = _anim.Get();
    if (!root || !anim) return OnOpenComplete(callback);
    CloseOperation();
    const pk::Ref<DialogBase> self(this);
    // The dialog may be gone when the animation ends, so the callback holds a Ref and then does
    // nothing.
    anim->Open([self, callback = std::move(callback)] {
        if (DialogBase* dialog = self.Get()) dialog->OnOpenComplete(callback);
    });
}

void DialogBase::OnOpenComplete(const Action& callback) {
    OpenOperation();
    ActionExtend::InvokeSafe(callback);
    ActionExtend::InvokeSafe(__openCallback);
}

void DialogBase::OnClose(Action callback) {
    if (_closing || IsDisposed()) return;
    // Set before any callback can run, so one that closes the dialog again returns at the check
    // above.
    _closing = true;
    HideMask();
    DialogAnimation* anim = _anim.Get();
    if (!root || !anim) {
        ActionExtend::InvokeSafe(callback);
        Dispose();
        return;
    }
    CloseOperation();
    const pk::Ref<DialogBase> self(this);
    anim->Close([self, callback = std::move(callback)] {
        // Runs while the dialog still exists but may itself destroy it, so the Ref is read only
        // afterwards.
        ActionExtend::InvokeSafe(callback);
        if (DialogBase* dialog = self.Get()) dialog->Dispose();
    });
}

void DialogBase::Dispose() {
    // MarkDisposed lets one call through, so the close callback and the Close event come once.
    if (!MarkDisposed()) return;
    ActionExtend::InvokeSafe(__closeCallback);
    // Sent on disposal, not when the close starts, so listeners keep waiting until the closing
    // animation has ended.
    if (_isEmitDialogEvent) EventMgr::Emit(DialogEvents::Close);
    UIMgr::Remove(this);
    SceneExtend::DestroySelf(*this);
}

void DialogBase::OnPause(Action callback) {
    if (DialogAnimation* anim = _anim.Get()) anim->Pause(std::move(callback));
}

void DialogBase::OnReply(Action callback) {
    if (DialogAnimation* anim = _anim.Get()) anim->Reply(std::move(callback));
}

void DialogBase::OnTouchCloseBtn(pk::Component&) { CloseSelf(); }

void DialogBase::ShowMask() {
    if (_isEmitDialogEvent) EventMgr::Emit(DialogEvents::Open);
    if (pk::Graphic* mask = _mask.Get()) {
        // A fade still running from an earlier show or hide would fight this one.
        KillMaskTweens();
        TweenExtend::GraphicFade(*mask, 0, maskAlpha, MaskSeconds);
    }
}

void DialogBase::HideMask() {
    if (pk::Graphic* mask = _mask.Get()) {
        KillMaskTweens();
        pk::TweenManager::Current().Fade(*mask, 0, MaskSeconds);
    }
}

void DialogBase::OpenOperation() {
    if (pk::CanvasGroup* group = canvasGroup.Get()) {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

void DialogBase::CloseOperation() {
    if (pk::CanvasGroup* group = canvasGroup.Get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}
