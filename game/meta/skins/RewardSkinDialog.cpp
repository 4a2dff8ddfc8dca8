/*
 * Announces a newly won skin and may offer a video for it. Create unlocks and logs the skin before
 * any dialog exists, then Show fills the cell, picks the buttons by the skin's AdGet setting and
 * starts the animation. The get and later buttons simply close the dialog, while a video watched
 * to success passes the skin to GetNewSkin first. The skin's info is kept in the dialog, because
 * the video handler needs its id long after Show has returned.
 */
#include "game/meta/skins/RewardSkinDialog.h"

#include "game/meta/rewards/RewardDialogBase.h"
#include "game/meta/rewards/RewardShowAnimation.h"
#include "game/meta/skins/SkinManager.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/LogEvent.h"
#include "game/ui/frame/DialogParts.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <utility>

// Unlocking and logging come first, so they happen even when the dialog cannot be made. In that
// case the callback runs at once; otherwise it moves into the dialog as its close callback.
RewardSkinDialog* RewardSkinDialog::Create(const SkinInfo& skinInfo, std::string_view getType, Action callBack) {
    SkinManager::I().UnLockNewSkin(skinInfo.ID);
    LogEvent::I().TileSkin_Get(getType, skinInfo.ID);
    RewardSkinDialog* dialog = UIMgr::AddSuperNode<RewardSkinDialog>(TemplatePath);
    if (!dialog) {
        // Nothing to announce with: the caller still goes on.
        ActionExtend::InvokeSafe(callBack);
        return nullptr;
    }
    dialog->Show(skinInfo, std::move(callBack));
    return dialog;
}

void RewardSkinDialog::Awake() {
    DialogBase::Awake();
    // Get and later do the same thing here; they differ in text and in when Show makes them
    // visible.
    for (MButton* button : {btnGet.Get(), btnClose.Get()})
        if (button) button->AddClick(MButton::VoidDelegate(this, &RewardSkinDialog::OnCloseButtons));
    if (MButton* button = btnAds.Get()) button->AddClick(MButton::VoidDelegate(this, &RewardSkinDialog::OnAds));
    // Invisible and deaf to taps until the cell has arrived; PlayItemMoveAnimation brings the
    // buttons back.
    if (pk::CanvasGroup* group = canvasGroupBtn.Get()) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    if (pk::CanvasGroup* group = canvasGroupTitle.Get()) group->SetAlpha(0);
}

// Must run once the template's Refs are set, as it fills the cell and switches the buttons through
// them; a missing one is skipped.
void RewardSkinDialog::Show(const SkinInfo& skinInfo, Action callBack) {
    _unlockSkinInfo = skinInfo;
    SetCloseCallback(std::move(callBack));
    if (RewardItem* cell = skinItem.Get()) cell->SetInfo(static_cast<std::int32_t>(PropID::Skin), skinInfo.ID);
    // An AdGet of 0 shows the get button alone; 1 or more shows the video button with the later
    // button beside it.
    const bool byVideo = skinInfo.Config.AdGet > 0;
    if (MButton* b = btnGet.Get()) b->Owner().SetActive(!byVideo);
    if (MButton* b = btnAds.Get()) b->Owner().SetActive(byVideo);
    if (MButton* b = btnClose.Get()) b->Owner().SetActive(byVideo);
    ShowMask();
    PlayItemMoveAnimation(0);
}

void RewardSkinDialog::PlayItemMoveAnimation(float delay) {
    if (RewardItem* cell = skinItem.Get()) {
        pk::SceneObject& o = cell->Owner();
        // Shrunk to nothing right away, so the cell does not show at full size while a delay runs.
        o.GetTransform().SetLocalScale({0, 0, 1});
        // Starts at the cell's own x but at y 0, so from its place at (0, 20) it rises by 20 while
        // it grows.
        RewardShowAnimation::MoveCellIn(o, {pk::RectTransform::Of(o).AnchoredPosition().x, 0}, CellSeconds, delay);
    }
    if (pk::CanvasGroup* title = canvasGroupTitle.Get()) pk::TweenManager::Current().Fade(*title, 1, CellSeconds).SetDelay(delay);
    RewardShowAnimation::FadeInButtons(canvasGroupBtn.Get(), ButtonsSeconds, delay + CellSeconds);
}

void RewardSkinDialog::OnCloseButtons(MButton& button) {
    // Both ways on are shut before closing, so that neither a second tap nor a video can start
    // while the dialog goes.
    button.interactable(false);
    if (MButton* ads = btnAds.Get()) ads->interactable(false);
    OnClose();
}

// Disabled while the video runs, so a second tap cannot ask for another one.
void RewardSkinDialog::OnAds(MButton& button) {
    button.interactable(false);
    const pk::Ref<RewardSkinDialog> self(this);
    const pk::Ref<MButton> pressed(button);
    // Copied out so that the callback can hand over the skin even if the dialog is gone when the
    // video ends.
    const std::int32_t id = _unlockSkinInfo.ID;
    AdManager::I().ShowRewardedVideo(
        [self, pressed, id](const std::string& result) {
            if (result == "succ") {
                SkinManager::I().GetNewSkin(id);
                if (RewardSkinDialog* dialog = self.Get()) dialog->OnClose();
            }
            // Reached after any result, so a video that failed or was broken off can be tried
            // again.
            if (MButton* b = pressed.Get()) b->interactable(true);
        },
        _place);
}

// The cell's template must be registered before this one is instantiated, because the builder
// makes a copy of it.
void RewardSkinDialog::RegisterTemplate(pk::TemplateRegistry& templates) {
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        using namespace DialogParts;
        FullScreen(top);
        pk::SceneObject& panel = DialogParts::Panel(top, {0, 0}, {600, 640});

        pk::SceneObject& title = Element(panel, "Title", {0, 270}, {480, 96});
        DialogParts::Band(title, "Band", {0, 0}, {480, 96}, "RewardSkinTitle");
        auto& titleGroup = title.AddComponent<pk::CanvasGroup>();

        // The cell animates to scale 1 inside a holder that shows it large.
        pk::SceneObject& holder = Element(panel, "SkinHolder", {0, -30}, {140, 170});
        // At 1.6 the 140 by 170 cell appears 224 by 272, and its offset of 20 counts as 32 in the
        // panel.
        holder.GetTransform().SetLocalScale({1.6f, 1.6f, 1});
        pk::SceneObject* cellObj = top.GetEngine().Instantiate(RewardDialogBase::ItemTemplatePath, &holder);
        if (cellObj) pk::RectTransform::Of(*cellObj).SetAnchoredPosition({0, 20});

        pk::SceneObject& buttons = Element(panel, "Buttons", {0, -220}, {560, 110});
        auto& buttonsGroup = buttons.AddComponent<pk::CanvasGroup>();
        // Spans x -150 to 150, over the places of the two buttons below, so it must not be visible
        // together with them.
        MButton& get = DialogParts::Button(buttons, "GetBtn", {0, 0}, {300, 100}, "green", "RewardSkinGet");
        MButton& later = DialogParts::Button(buttons, "CloseBtn", {-140, 0}, {230, 100}, "grey", "RewardSkinLater");
        MButton& ads = DialogParts::Button(buttons, "AdsBtn", {130, 0}, {270, 100}, "orange", "RewardSkinAds",
                                           "Sprites/UserLevel/video");

        auto& dialog = top.AddComponent<RewardSkinDialog>();
        dialog.root = pk::Ref<pk::SceneObject>(panel);
        // Null when the cell could not be made; the dialog then still shows its title and buttons.
        dialog.skinItem = pk::Ref<RewardItem>(cellObj ? cellObj->GetComponent<RewardItem>() : nullptr);
        dialog.btnGet = pk::Ref<MButton>(get);
        dialog.btnClose = pk::Ref<MButton>(later);
        dialog.btnAds = pk::Ref<MButton>(ads);
        dialog.canvasGroupBtn = pk::Ref<pk::CanvasGroup>(buttonsGroup);
        dialog.canvasGroupTitle = pk::Ref<pk::CanvasGroup>(titleGroup);
    });
}
