/*
 * Shows and hides the hammer overlay in step with the hammer mode event. Turning it on adds the
 * canvases at once and sorts them in a coroutine at the end of the frame; turning it off destroys
 * them again.
 */
#include "game/gameplay/hud/HammerActivation.h"

#include "game/core/config/base_const.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"

namespace GameScene_Prop {

void HammerActivation::Awake() {
    _eventSubscriber.Subscribe<Ornix::GamePlay::HammerActivateChangeEvent>(
        [this](const Ornix::GamePlay::HammerActivateChangeEvent& e) { ChangeVisible(e.Field1()); });
}

void HammerActivation::OnDestroy() { _eventSubscriber.Dispose(); }

void HammerActivation::ChangeVisible(bool activated) {
    if (pk::SceneObject* view = _hammerView.Get()) view->SetActive(activated);
    if (!activated) {
        RemoveCanvases();
        return;
    }
    // A canvas is added only while none is held, so a repeated activation doesn't add a second
    // one.
    if (pk::SceneObject* info = _hammerInfo.Get(); info && !_infoCanvas) _infoCanvas = pk::Ref<pk::Canvas>(info->AddComponent<pk::Canvas>());
    if (pk::SceneObject* area = _touchArea.Get(); area && !_touchCanvas) _touchCanvas = pk::Ref<pk::Canvas>(area->AddComponent<pk::Canvas>());
    if (Owner().ActiveInHierarchy()) StartCoroutine(SortAtEndOfFrame());
}

// The pieces lift into the board's own layer, so both canvases sort there.
pk::Routine HammerActivation::SortAtEndOfFrame() {
    // The mode may be switched off during this wait, so each canvas is looked up again before use.
    co_await pk::EndOfFrame{};
    if (pk::Canvas* c = _infoCanvas.Get()) {
        c->SetOverrideSorting(true);
        c->SetSortingLayer(pk::SortingLayers::Default);
        c->SetSortingOrder(base_const::OrderLayerConst - 1);
    }
    if (pk::Canvas* c = _touchCanvas.Get()) {
        c->SetOverrideSorting(true);
        c->SetSortingLayer(pk::SortingLayers::Default);
        c->SetSortingOrder(base_const::OrderLayerConst + 1);
    }
}

void HammerActivation::RemoveCanvases() {
    if (pk::Canvas* c = _infoCanvas.Get()) GetEngine().Destroy(*c);
    if (pk::Canvas* c = _touchCanvas.Get()) GetEngine().Destroy(*c);
    // Empty references let the next activation add new canvases.
    _infoCanvas = {};
    _touchCanvas = {};
}

// The overlay isn't hidden here; that happens when a change event carrying false arrives.
void HammerActivation::CancelActivation() {
    if (auto* manager = GameScene_Main::GameManager::I()) manager->ChangeHammerMode(false);
}

} // namespace GameScene_Prop
