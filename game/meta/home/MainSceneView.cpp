/*
 * Sets up the home scene and then reacts to events. Awake starts the music, runs the day check,
 * turns multi-touch off and subscribes four handlers. Those handlers capture this, so OnDestroy
 * has to remove them with the stored tokens. MainMenuMoveUp slides the top and bottom areas out of
 * the way and back to their rest positions.
 */
#include "game/meta/home/MainSceneView.h"

#include "game/core/data/DataManager.h"
#include "game/meta/home/MainSceneBottomView.h"
#include "game/meta/rewards/Global.h"
#include "game/services/ads/AdManager.h"
#include "game/ui/audio/AudioMgr.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

using Tolvane::DataCenter::DataManager;

void MainSceneView::Awake() {
    AudioMgr::I().PlayMusic(Music);
    Global::CheckRefreshCfgBy12Clock();
    pk::EventSystem::SetMultiTouchEnabled(false);
    _maskToken = EventMgr::OnC<MainSceneView>(SetMaskAlphaKey, [this](float alpha) { SetMaskAlpha(alpha); });
    _clearToken = EventMgr::OnC<DataManager>(InitLocalDataAllKey, [this] { ClearAccount(); });
    _bullionStartToken = EventMgr::On(BullionStartKey, [this] {
        if (pk::SceneObject* mask = maskObj.Get()) mask->SetActive(true);
    });
    _bullionEndToken = EventMgr::On(BullionEndKey, [this] {
        if (pk::SceneObject* mask = maskObj.Get()) mask->SetActive(false);
    });
    if (pk::SceneObject* gm = gmObject.Get()) gm->SetActive(false);
}

void MainSceneView::Start() { AdManager::I().HideBanner(); }

void MainSceneView::OnDestroy() {
    EventMgr::OffC<MainSceneView>(SetMaskAlphaKey, _maskToken);
    EventMgr::OffC<DataManager>(InitLocalDataAllKey, _clearToken);
    EventMgr::Off(BullionStartKey, _bullionStartToken);
    EventMgr::Off(BullionEndKey, _bullionEndToken);
}

void MainSceneView::SetMaskAlpha(float alpha) {
    pk::Image* mask = imgBackgroundMask.Get();
    if (!mask || !pk::TweenManager::HasCurrent()) return;
    pk::TweenManager& tweens = pk::TweenManager::Current();
    // Drops a fade still running on this image, so that two tweens don't drive its alpha at once.
    tweens.Kill(*mask);
    tweens.Fade(*mask, alpha, MaskSeconds);
}

void MainSceneView::MainMenuMoveUp(bool b_up) {
    if (!pk::TweenManager::HasCurrent()) return;
    pk::TweenManager& tweens = pk::TweenManager::Current();
    // Despite its name, by is the local y to end at, not a distance. A missing area is skipped.
    auto slide = [&](pk::Component* area, float by) {
        if (!area) return;
        pk::Transform& t = area->Owner().GetTransform();
        tweens.Kill(t);
        tweens.LocalMoveY(t, by, MenuSeconds);
    };
    // The rest positions are where the template put them; the first call keeps them.
    if (!_restKnown) {
        // Read before any slide starts; a later reading could take a raised or half-moved position
        // for the rest position.
        if (auto* top = pTopView.Get()) _topRestY = top->Owner().GetTransform().LocalPosition().y;
        if (auto* bottom = pBottomView.Get()) _bottomRestY = bottom->Owner().GetTransform().LocalPosition().y;
        _restKnown = true;
    }
    auto height = [](pk::Component* area) { return area ? pk::RectTransform::Of(area->Owner()).Size().y : 0.0f; };
    MainSceneTopView* top = pTopView.Get();
    MainSceneBottomView* bottom = pBottomView.Get();
    // A top area resting at 800 with height 150 goes to 800 + 150 + 200 = 1150, and a bottom area
    // at -800 with the same height goes to -950.
    slide(top, b_up ? _topRestY + height(top) + 200 : _topRestY);
    slide(bottom, b_up ? _bottomRestY - height(bottom) : _bottomRestY);
}
