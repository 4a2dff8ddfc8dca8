/*
 * Runs the home scene's bottom menu: it puts the home panel into the content area and slides the
 * menu bar in and out. Requests arrive as events, subscribed in Awake and dropped in OnDestroy, or
 * as clicks on the tabs, and both ways end in LoadPanel.
 */
#include "game/meta/home/MainSceneBottomView.h"

#include "game/core/util/TweenExtend.h"
#include "game/meta/home/HomePanelView.h"
#include "game/ui/resources/ResMgr.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

void MainSceneBottomView::Awake() {
    _gotoToken = EventMgr::OnC<MainSceneBottomView>(GotoPanelKey, [this](PanelButtonType type) { GotoPanel(type); });
    _activeToken = EventMgr::OnC<MainSceneBottomView>(ActivePanelKey, [this](bool active) { ActivePanel(active); });
    // The tabs are read once here, so ayButtons must be filled before Awake runs.
    for (const auto& button : ayButtons)
        if (MButton* b = button.Get()) b->AddClick(MButton::VoidDelegate(this, &MainSceneBottomView::ClickMenuBtn));
}

void MainSceneBottomView::Start() {
    TweenExtend::DelayCall(*this, FirstPanelDelay, [this] { GotoPanel(PanelButtonType::Home); });
}

void MainSceneBottomView::OnDestroy() {
    // The handlers capture this, so an event arriving after destruction would call into a dead
    // object if they stayed subscribed.
    EventMgr::OffC<MainSceneBottomView>(GotoPanelKey, _gotoToken);
    EventMgr::OffC<MainSceneBottomView>(ActivePanelKey, _activeToken);
}

void MainSceneBottomView::GotoPanel(PanelButtonType kType) {
    const auto index = static_cast<int>(kType);
    // The type serves only as a range check: with five tabs 0 to 4 pass, and each of them loads
    // the same panel.
    if (index < 0 || index >= static_cast<int>(ayButtons.size())) return;
    LoadPanel();
}

void MainSceneBottomView::ClickMenuBtn(MButton& button) {
    if (_curBtn.Get() == &button) return;
    LoadPanel();
}

void MainSceneBottomView::LoadPanel() {
    // Every menu button shows the home panel; a new one replaces the old, so
    // two panels never stack with two play buttons.
    pk::SceneObject* made = ResMgr::LoadRes(HomePanelView::TemplatePath);
    // Loading comes before destroying, so a failed load leaves the current panel in place.
    if (!made) return;
    if (pk::SceneObject* old = _panel.Get(); old && !old->IsPendingDestroy()) pk::Destroy(*old);
    made->SetParent(tfContent.Get(), false);
    _panel = pk::Ref<pk::SceneObject>(*made);
}

float MainSceneBottomView::HiddenY() const {
    pk::SceneObject* bar = tfBackground.Get();
    // A bar 150 high gives -50 - 150 = -200.
    return bar ? -50 - pk::RectTransform::Of(*bar).Size().y : -50;
}

void MainSceneBottomView::ActivePanel(bool active) {
    pk::SceneObject* bar = tfBackground.Get();
    if (!bar) return;
    pk::RectTransform& rect = pk::RectTransform::Of(*bar);
    const float from = rect.AnchoredPosition().y;
    const pk::Ref<pk::SceneObject> held(*bar);
    // Showing activates the bar before the slide, while hiding deactivates it only when the slide
    // has ended, so the movement is visible both ways. The slide starts from the bar's current
    // height.
    if (active) bar->SetActive(true);
    const float to = active ? 0 : HiddenY();
    TweenExtend::CountTween(*bar, from, to, SlideSeconds, [held](float y) {
        // The bar can be destroyed during the slide, so each step looks it up again.
        if (pk::SceneObject* b = held.Get()) {
            pk::RectTransform& r = pk::RectTransform::Of(*b);
            r.SetAnchoredPosition({r.AnchoredPosition().x, y});
        }
    }).OnComplete([held, active] {
        if (pk::SceneObject* b = held.Get(); b && !active) b->SetActive(false);
    });
}

void MainSceneBottomView::HidePanel() {
    pk::SceneObject* bar = tfBackground.Get();
    if (!bar) return;
    pk::RectTransform& rect = pk::RectTransform::Of(*bar);
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, HiddenY()});
}
