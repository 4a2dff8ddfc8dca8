/*
 * Runs the busy dialog from one tween sequence that Show rebuilds on each call. Open reuses the
 * shared instance or makes one, Create makes a separate one, and both hand their arguments to
 * Show. Show resets the dialog to a bare blocker, then queues ShowSpinner and TimeOutStep.
 * Progress takes effect once ShowSpinner has set isCanShow, and Update turns the spinner each
 * frame.
 */
#include "game/ui/frame/WaitingDialog.h"

#include "game/ui/frame/UIMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <string>

namespace {

// A Ref can still yield a dialog that is on its way out, so null alone is not enough to test;
// reusing such a dialog would lose the new show.
bool IsLive(const WaitingDialog* dialog) { return dialog && !dialog->IsPendingDestroy() && !dialog->IsDisposed(); }

} // namespace

WaitingDialog* WaitingDialog::Shared() {
    WaitingDialog* dialog = _tempWaitingDialog.Get();
    return IsLive(dialog) ? dialog : nullptr;
}

WaitingDialog* WaitingDialog::Open(float fDestroyTime, float fShowTime, TimeOut callback, bool b_destroy) {
    WaitingDialog* dialog = Shared();
    if (!dialog) {
        dialog = UIMgr::AddSuperNode<WaitingDialog>(TemplatePath);
        if (!dialog) return nullptr;
        _tempWaitingDialog = pk::Ref<WaitingDialog>(dialog);
    }
    dialog->Show(fDestroyTime, fShowTime, std::move(callback), b_destroy);
    return dialog;
}

WaitingDialog* WaitingDialog::Create(float fDestroyTime, float fShowTime, TimeOut callback, bool b_destroy) {
    WaitingDialog* dialog = UIMgr::AddTopNode<WaitingDialog>(TemplatePath);
    // _tempWaitingDialog is left alone, so Close does not reach this dialog; the caller keeps the
    // pointer.
    if (dialog) dialog->Show(fDestroyTime, fShowTime, std::move(callback), b_destroy);
    return dialog;
}

void WaitingDialog::Close() {
    if (WaitingDialog* dialog = Shared()) dialog->Dispose();
    _tempWaitingDialog = nullptr;
}

void WaitingDialog::Show(float fDestroyTime, float fShowTime, TimeOut callback, bool b_destroy) {
    // Progress is ignored again until the spinner of this show appears, which also keeps the
    // previous percentage hidden.
    isCanShow = false;
    if (pk::SceneObject* value = valueObj.Get()) value->SetActive(false);
    pk::TweenManager& tweens = pk::TweenManager::Current();
    // A dimming still rising from the previous show would show without its spinner.
    if (pk::Graphic* mask = _mask.Get()) {
        tweens.Kill(*mask);
        mask->SetAlpha(0);
    }
    if (pk::SceneObject* spinner = root.Get()) spinner->SetActive(false);
    Owner().SetActive(true);

    tweens.Kill(*this);
    // The old sequence must end before the new one is built, or its time-out could hide the dialog
    // during this show.
    showSeq.Kill();
    showSeq = tweens.NewSequence();
    showSeq.SetId(std::string(ShowSequenceId));

    const pk::Ref<WaitingDialog> self(this);
    // The two delays add up: fShowTime 0.5 and fDestroyTime 10 give the spinner at 0.5 s and the
    // time-out at 10.5 s. With fShowTime -1 the time-out comes at 10 s and no spinner is queued.
    if (fShowTime >= 0) {
        if (fShowTime > 0) showSeq.AppendInterval(fShowTime);
        showSeq.AppendCallback([self] {
            if (WaitingDialog* dialog = self.Get()) dialog->ShowSpinner();
        });
    }
    if (fDestroyTime > 0) {
        showSeq.AppendInterval(fDestroyTime);
        showSeq.AppendCallback([self, callback = std::move(callback), b_destroy] {
            if (WaitingDialog* dialog = self.Get()) dialog->TimeOutStep(callback, b_destroy);
        });
    }
}

void WaitingDialog::ShowSpinner() {
    isCanShow = true;
    if (pk::SceneObject* spinner = root.Get()) spinner->SetActive(true);
    ShowMask();
}

void WaitingDialog::TimeOutStep(const TimeOut& callback, bool b_destroy) {
    if (b_destroy)
        Dispose();
    else
        Owner().SetActive(false);
    // Called last, so whatever the callback shows is not hidden again by this step.
    if (callback) callback();
}

void WaitingDialog::Progress(float va) {
    if (!isCanShow) return;
    if (pk::SceneObject* value = valueObj.Get()) value->SetActive(true);
    // For example, 0.379 gives 37.9 and shows "37%".
    if (pk::Text* text = valueTex.Get()) text->SetText(std::to_string(static_cast<int>(std::trunc(va * 100))) + "%");
}

void WaitingDialog::Update() {
    if (pk::SceneObject* spinner = root.Get()) {
        pk::Transform& t = spinner->GetTransform();
        // Scaled by frame time to keep the speed independent of frame rate: a 0.02 s frame turns
        // it by 2 degrees.
        t.SetLocalRotation(t.LocalRotation() - SpinSpeed * GetEngine().GetClock().DeltaTime());
    }
}

void WaitingDialog::OnDestroy() {
    DialogBase::OnDestroy();
    // During shutdown the tween manager may already be gone, and then there is nothing to kill.
    if (!pk::TweenManager::HasCurrent()) return;
    pk::TweenManager::Current().Kill(*this);
    showSeq.Kill();
}

void WaitingDialog::RegisterTemplate(pk::TemplateRegistry& templates) {
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        pk::Engine& engine = top.GetEngine();
        auto& rect = pk::RectTransform::Of(top);
        // Anchors at opposite corners with a zero size delta stretch the blocker over its whole
        // parent.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        // The blocker: catches taps even while it is fully transparent.
        top.AddComponent<pk::Image>(std::string(), pk::Color::Black());

        pk::SceneObject& spinner = engine.CreateObject("Spinner", &top);
        pk::RectTransform::Of(spinner).SetSizeDelta({128, 128});
        // Taps pass through the spinner to the blocker behind it.
        spinner.AddComponent<pk::Image>("Sprites/Hud/spinner", pk::Color::White()).SetRaycastTarget(false);

        pk::SceneObject& value = engine.CreateObject("Value", &top);
        auto& valueRect = pk::RectTransform::Of(value);
        valueRect.SetSizeDelta({200, 48});
        valueRect.SetAnchoredPosition({0, -96});
        auto& text = value.AddComponent<pk::Text>(std::string(), 28.0f, pk::Color::White());
        text.SetRaycastTarget(false);

        auto& dialog = top.AddComponent<WaitingDialog>();
        dialog.root = pk::Ref<pk::SceneObject>(spinner);
        dialog.valueObj = pk::Ref<pk::SceneObject>(value);
        dialog.valueTex = pk::Ref<pk::Text>(text);
    });
}
