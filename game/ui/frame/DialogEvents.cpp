/*
 * Counts the open dialogs that announce themselves over EventMgr and calls the variants only when
 * the count leaves zero or returns to it. The variants act on the elements in _temp, which their
 * Awake first clears of inactive ones.
 */
#include "game/ui/frame/DialogEvents.h"

#include "game/core/events/EventMgr.h"
#include "game/core/util/SceneExtend.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"

void DialogEvents::Awake() {
    _counter = 0;
    EventMgr::On(Open, this, &DialogEvents::__OnHide);
    EventMgr::On(Close, this, &DialogEvents::__OnShow);
}

void DialogEvents::OnDestroy() {
    EventMgr::Off(Open, this, &DialogEvents::__OnHide);
    EventMgr::Off(Close, this, &DialogEvents::__OnShow);
}

void DialogEvents::DropInactive() {
    // Backwards, so an erase shifts only entries already checked.
    for (std::size_t i = _temp.size(); i-- > 0;) {
        const pk::SceneObject* o = _temp[i].Get();
        if (!o || !o->ActiveSelf()) _temp.erase(_temp.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void DialogEvents::__OnHide() {
    // With two dialogs, 0 to 1 hides, 1 to 2 and 2 to 1 do nothing, and 1 to 0 shows.
    if (_counter++ == 0) OnHide();
}

void DialogEvents::__OnShow() {
    // An unmatched close announcement is ignored.
    if (_counter <= 0) return;
    if (_counter-- == 1) OnShow();
}

void DialogEvent_Fade::Awake() {
    DialogEvents::Awake();
    DropInactive();
}

void DialogEvent_Fade::FadeAll(float alpha) {
    for (const auto& entry : _temp) {
        pk::SceneObject* o = entry.Get();
        if (!o) continue;
        auto& group = SceneExtend::GetOrCreateComponent<pk::CanvasGroup>(*o);
        pk::TweenManager::Current().Fade(group, alpha, _duration);
    }
}

void DialogEvent_ShowHide::Awake() {
    DialogEvents::Awake();
    // Otherwise SetAll(true) would turn on elements that were off from the start.
    DropInactive();
}

void DialogEvent_ShowHide::SetAll(bool active) {
    for (const auto& entry : _temp)
        if (pk::SceneObject* o = entry.Get()) o->SetActive(active);
}
