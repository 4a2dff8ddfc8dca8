#pragma once

#include "game/core/util/ActionExtend.h"
#include "game/ui/frame/DialogAnimation.h"
#include "game/ui/frame/UIBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

// Base of every dialog: a dimming mask on the dialog's own object, a panel
// (`root`) whose canvas group switches input off while it animates, a
// pluggable open/close animation and optional open/close callbacks. With
// `_isEmitDialogEvent` it announces its opening and disposal on the string
// bus, for DialogEvents listeners.
//
// A dialog closes once: a second close while it is closing, or after it was
// disposed, does nothing.
class DialogBase : public UIBase {
public:
    using Action = Callback<void()>;

    static constexpr float MaskSeconds = 0.3f;

    // Set by the template.
    pk::Ref<pk::SceneObject> root;
    float maskAlpha = 0.8f;
    // Found on `root`, or added to it, when the dialog wakes.
    pk::Ref<pk::CanvasGroup> canvasGroup;
    // Found on the dialog's object, or a DialogOrdinaryAnimation added, when the dialog wakes.
    pk::Ref<DialogAnimation> _anim;
    // Run by Dispose; the creator may assign it directly.
    Action __closeCallback;
    // Run once when opening completes.
    Action __openCallback;
    pk::Ref<pk::Graphic> _mask;
    bool _isEmitDialogEvent = false;

    void OpenSelf() override { OnOpen(); }
    void CloseSelf() override { OnClose(); }
    void Dispose() override;

    void OnOpen(Action callback = nullptr);
    void OnClose(Action callback = nullptr);
    void OnPause(Action callback = nullptr);
    void OnReply(Action callback = nullptr);
    // Bound to close buttons.
    void OnTouchCloseBtn(pk::Component& button);

    void ShowMask();
    void HideMask();
    void OpenOperation();
    void CloseOperation();

    void SetOpenCallback(Action action) { __openCallback = std::move(action); }
    void SetCloseCallback(Action action) { __closeCallback = std::move(action); }
    void SetEmitDialogEvent(bool value) { _isEmitDialogEvent = value; }

    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnOpenComplete(const Action& callback);
    void KillMaskTweens();

    bool _closing = false;
};
