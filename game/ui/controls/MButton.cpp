/*
 * Turns pointer events into sounds, listener calls and a press animation. Awake caches the
 * components that later calls use, so those calls must cope with an empty reference. A click goes
 * to the click listeners or, while disabled, to the unclick listeners. A press that starts the
 * animation sets a flag, and whichever comes first of release, cancel or disable clears it and
 * plays the way back.
 */
#include "game/ui/controls/MButton.h"

#include "game/ui/audio/AudioMgr.h"
#include "game/ui/controls/InteractableSetBase.h"
#include "platform/tween/TweenManager.h"

void MButton::Awake() {
    // The default root has to be set before the next line reads the graphic from it.
    if (!tfRoot) tfRoot = pk::Ref<pk::SceneObject>(Owner());
    _mGraphic = pk::Ref<pk::Graphic>(tfRoot->GetComponent<pk::Graphic>());
    _mData = pk::Ref<DataBase>(GetComponent<DataBase>());
    // The reference holds a component, so the interface is cast across here and cast back in
    // TweenClick.
    _mTweenClick = pk::Ref<pk::Component>(dynamic_cast<pk::Component*>(GetComponent<ITweenModule>()));
    if (mPenetrate) {
        // Starts at the parent because the button is a press handler too: finding itself, it would
        // forward each press to itself without end.
        for (pk::SceneObject* up = Owner().Parent(); up; up = up->Parent()) {
            if (auto* handler = up->GetComponent<pk::IPointerDownHandler>()) {
                _anotherPointDown = pk::Ref<pk::Component>(dynamic_cast<pk::Component*>(handler));
                break;
            }
        }
    }
    InteractableSetBase::SubscribeAll(Owner(), EventInteractable);
}

void MButton::interactable(bool value) {
    mInteractable = value;
    if (!HasUnClick())
        if (pk::Graphic* graphic = _mGraphic.Get()) graphic->SetRaycastTarget(value);
    EventInteractable.Invoke(value);
}

bool MButton::ClickSelf() {
    if (!mInteractable) return false;
    PlayClickSound();
    _onClick.Invoke(*this);
    return true;
}

void MButton::UnClickSelf() {
    if (!HasUnClick() || mInteractable) return;
    PlayClickSound();
    _onUnClick.Invoke(*this);
}

void MButton::OnPointerClick(const pk::PointerEventData&) {
    // ClickSelf returns false only while disabled, so one click never reaches both kinds of
    // listener.
    if (!ClickSelf()) UnClickSelf();
}

void MButton::OnPointerDown(const pk::PointerEventData& data) {
    if (TweenClick() && (mInteractable || HasUnClick())) {
        _bTweenDownPlay = true;
        PlayPress("TouchDown");
    }
    if (mInteractable) _onDown.Invoke(*this);
    // Forwarded whatever the button's own state, so a press on a disabled button still reaches the
    // ancestor.
    if (auto* another = dynamic_cast<pk::IPointerDownHandler*>(_anotherPointDown.Get())) another->OnPointerDown(data);
}

void MButton::OnPointerUp(const pk::PointerEventData&) {
    // The release animation follows whatever press animation played, even when
    // the button was disabled while held: otherwise it would stay grown.
    if (_bTweenDownPlay) {
        _bTweenDownPlay = false;
        PlayPress("TouchUp");
    }
    if (mInteractable) _onUp.Invoke(*this);
}

void MButton::OnPointerCancel(const pk::PointerEventData& data) { OnPointerUp(data); }

void MButton::OnDisable() {
    // Hidden while held, the release never comes here; shrink back now so the
    // button shows at its size next time.
    if (_bTweenDownPlay) {
        _bTweenDownPlay = false;
        PlayPress("TouchUp");
    }
}

void MButton::OnDestroy() {
    // Ends the tweens that target the root's transform, so none goes on driving it after the
    // button is gone.
    if (pk::Transform* root = RootTransform(); root && pk::TweenManager::HasCurrent())
        pk::TweenManager::Current().Kill(pk::TweenTarget(*root));
}

ITweenModule* MButton::TweenClick() const { return dynamic_cast<ITweenModule*>(_mTweenClick.Get()); }

pk::Transform* MButton::RootTransform() const {
    pk::SceneObject* root = tfRoot.Get();
    return root ? &root->GetTransform() : nullptr;
}

void MButton::PlayPress(const char* name) {
    if (ITweenModule* tween = TweenClick()) tween->Play(name, RootTransform());
}

void MButton::PlayClickSound() const {
    if (bPlaySound) AudioMgr::I().PlaySound(sSoundName);
}
