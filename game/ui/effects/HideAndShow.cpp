/*
 * Fades a canvas group out and in with a button. Awake finds or adds the group and hooks the
 * button's press and release, and each handler starts a tween that is kept so it can be killed
 * later.
 */
#include "game/ui/effects/HideAndShow.h"

#include "game/core/util/SceneExtend.h"
#include "platform/tween/TweenManager.h"

void HideAndShow::Awake() {
    _canvasGroup = pk::Ref<pk::CanvasGroup>(SceneExtend::GetOrCreateComponent<pk::CanvasGroup>(Owner()));
    MButton* target = button.Get();
    // Without a button nothing is hooked and the group keeps its alpha.
    if (!target) return;
    const pk::Ref<HideAndShow> self(this);
    target->AddDown(MButton::VoidDelegate(self, [this](MButton&) { Down(); }));
    target->AddUp(MButton::VoidDelegate(self, [this](MButton&) { Up(); }));
}

void HideAndShow::Down() {
    _downTw.Kill();
    if (pk::CanvasGroup* group = _canvasGroup.Get()) _downTw = pk::TweenManager::Current().Fade(*group, 0, FadeTime);
}

void HideAndShow::Up() {
    _upTw.Kill();
    if (pk::CanvasGroup* group = _canvasGroup.Get()) _upTw = pk::TweenManager::Current().Fade(*group, 1, FadeTime);
}

void HideAndShow::OnDestroy() {
    _downTw.Kill();
    _upTw.Kill();
}
