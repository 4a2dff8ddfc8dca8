#pragma once

#include "game/core/components/DataBase.h"
#include "game/core/components/ITweenModule.h"
#include "game/core/components/ListenerEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

#include <string>

// The game's only button. Taps reach it through the UI event system; it calls
// its click listeners (with its click sound), or its unclick listeners for a
// tap while disabled, and its press and release listeners, and plays the
// press animation (an ITweenModule on its object) on `tfRoot`.
//
// What the button finds when it wakes: the graphic of `tfRoot`, the DataBase
// and the press animation of its own object, the ancestor press handler for
// `mPenetrate`, and every interactable reaction on its object and below. A
// tree built by hand therefore adds those before the button; templates wake
// their components once the whole tree is built.
class MButton : public pk::Component,
                public pk::IPointerClickHandler,
                public pk::IPointerDownHandler,
                public pk::IPointerUpHandler,
                public pk::IPointerCancelHandler {
public:
    using VoidDelegate = Callback<void(MButton&)>;
    using ListenerId = ListenerEvent<MButton&>::Id;

    // The interactable reactions, told the new state whenever it is set.
    ListenerEvent<bool> EventInteractable;
    // The visual root (graphic and press animation); none: the button's own object.
    pk::Ref<pk::SceneObject> tfRoot;
    // Also hand presses to the nearest ancestor that takes them (a scroll view).
    bool mPenetrate = false;
    // The template's state; setting it here changes nothing else, see interactable(bool).
    bool mInteractable = true;
    bool bPlaySound = true;
    std::string sSoundName = "button";

    bool interactable() const { return mInteractable; }
    // Stores the state, makes the graphic catch taps or not (a button with
    // unclick listeners at that moment keeps catching them, so that a tap
    // while disabled can still answer) and tells the reactions.
    void interactable(bool value);

    ListenerId AddClick(VoidDelegate call) { return _onClick.Add(std::move(call)); }
    bool RemoveClick(ListenerId id) { return _onClick.Remove(id); }
    // A tap on the disabled button.
    ListenerId AddUnClick(VoidDelegate call) { return _onUnClick.Add(std::move(call)); }
    bool RemoveUnClick(ListenerId id) { return _onUnClick.Remove(id); }
    // Press and release, only while enabled.
    ListenerId AddDown(VoidDelegate call) { return _onDown.Add(std::move(call)); }
    bool RemoveDown(ListenerId id) { return _onDown.Remove(id); }
    ListenerId AddUp(VoidDelegate call) { return _onUp.Add(std::move(call)); }
    bool RemoveUp(ListenerId id) { return _onUp.Remove(id); }

    pk::Graphic* Graphic() const { return _mGraphic.Get(); }
    // The DataBase of the button's object; none when it carries none.
    DataBase* Data() const { return _mData.Get(); }

    // False when disabled; otherwise the click sound (when bPlaySound), the
    // click listeners, and true.
    bool ClickSelf();
    // Only while disabled and with unclick listeners: the click sound (when
    // bPlaySound), then those listeners.
    void UnClickSelf();

    void OnPointerClick(const pk::PointerEventData& data) override;
    void OnPointerDown(const pk::PointerEventData& data) override;
    void OnPointerUp(const pk::PointerEventData& data) override;
    // A press taken away (focus lost) counts as a release.
    void OnPointerCancel(const pk::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool HasUnClick() const { return !_onUnClick.Empty(); }
    ITweenModule* TweenClick() const;
    pk::Transform* RootTransform() const;
    void PlayPress(const char* name);
    void PlayClickSound() const;

    ListenerEvent<MButton&> _onClick, _onDown, _onUp, _onUnClick;
    pk::Ref<pk::Graphic> _mGraphic;
    pk::Ref<DataBase> _mData;
    pk::Ref<pk::Component> _mTweenClick;
    pk::Ref<pk::Component> _anotherPointDown;
    bool _bTweenDownPlay = false;
};
