/*
 * Runs a reward screen from creation to collection and builds its layout as a template. A caller
 * creates the dialog with its entries, chains the setters, then calls Show, which picks the
 * buttons, may grant at once, and starts either the chest animation or the cells directly. Once
 * the chest has opened, the cells fly in, the title fades in and the buttons follow. The setters
 * store state that Show reads, so they belong before it, and _granted keeps Show from granting
 * twice.
 */
#include "game/meta/rewards/RewardUnifyDialog.h"

#include "game/meta/rewards/RewardShowAnimation.h"
#include "game/services/ads/AdManager.h"
#include "game/ui/audio/AudioMgr.h"
#include "game/ui/frame/DialogParts.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

#include <utility>

// Null when UIMgr hands back no node; SetInfo is then skipped, and there is no dialog to chain
// setters on.
RewardUnifyDialog* RewardUnifyDialog::Create(StringExtend::IntTable rewards, bool isShowExeAdIcon) {
    RewardUnifyDialog* dialog = UIMgr::AddSuperNode<RewardUnifyDialog>(TemplatePath);
    if (dialog) dialog->SetInfo(std::move(rewards), isShowExeAdIcon);
    return dialog;
}

RewardUnifyDialog* RewardUnifyDialog::Create(std::string_view rewards, bool isShowExeAdIcon) {
    return Create(StringExtend::ToInt(rewards), isShowExeAdIcon);
}

void RewardUnifyDialog::Awake() {
    RewardDialogBase::Awake();
    // Both receive buttons share one handler, since Show leaves just one of them visible.
    for (MButton* button : {btnSmallReceive.Get(), btnReceive.Get()})
        if (button) button->AddClick(MButton::VoidDelegate(this, &RewardUnifyDialog::OnReceive));
    if (MButton* button = btnAds.Get()) button->AddClick(MButton::VoidDelegate(this, &RewardUnifyDialog::OnAds));
    // Nothing can be pressed before the cells have arrived.
    if (pk::CanvasGroup* group = canvasGroupBtn.Get()) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    if (pk::CanvasGroup* group = canvasGroupTitle.Get()) group->SetAlpha(0);
}

// The sign becomes the type's name, "Stores" for RewardType::Stores, so a SetPropSign with other
// text must come after this call. An empty fileChest makes no chest, and Show then starts the
// cells straight away.
RewardUnifyDialog& RewardUnifyDialog::SetRewardType(RewardType type, std::string_view fileChest) {
    _type = type;
    _sSign = EnumExtend::Name(type);
    if (!fileChest.empty()) {
        SkeletonUIControl* chest = SkeletonUIControl::Create("Chests/" + std::string(fileChest));
        if (chest) {
            if (pk::SceneObject* parent = tfChestParent.Get()) chest->Owner().SetParent(parent, false);
            // A starting skin for this chest; a later SetChestSkin replaces it.
            if (fileChest == "OrdinaryChest") chest->Skin("6");
            _skeletonChest = pk::Ref<SkeletonUIControl>(chest);
        }
    }
    return *this;
}

// Acts on the chest made by SetRewardType, so it has to follow that call; without a chest, or with
// an empty name, nothing changes.
RewardUnifyDialog& RewardUnifyDialog::SetChestSkin(std::string_view skinName) {
    if (SkeletonUIControl* chest = _skeletonChest.Get(); chest && !skinName.empty()) chest->Skin(skinName);
    return *this;
}

RewardUnifyDialog& RewardUnifyDialog::SetPropSign(std::string_view sign) {
    _sSign = std::string(sign);
    return *this;
}

RewardUnifyDialog& RewardUnifyDialog::SetRewardPlace(AdRewardPlace place) {
    _place = place;
    return *this;
}

RewardUnifyDialog& RewardUnifyDialog::OnComplete(CloseCallback callback) {
    _closeCallback = std::move(callback);
    return *this;
}

void RewardUnifyDialog::Show(bool isModify) {
    // A video is offered when a place was set and bForcedCloseAdsBtn is off. With the default
    // place None, the large receive button stands alone; otherwise the small one and the video
    // button replace it.
    const bool video = !bForcedCloseAdsBtn && _place != AdRewardPlace::None;
    if (MButton* b = btnAds.Get()) b->Owner().SetActive(video);
    if (MButton* b = btnSmallReceive.Get()) b->Owner().SetActive(video);
    if (MButton* b = btnReceive.Get()) b->Owner().SetActive(!video);
    if (isModify && !_granted) {
        // Set before the grant, so a second Show(true), or one after ShowGranted, does not grant
        // again.
        _granted = true;
        _receive(true, false);
    }
    ShowMask();
    if (SkeletonUIControl* chest = _skeletonChest.Get()) {
        // The callback holds a Ref rather than the raw pointer, because the dialog may be gone by
        // the time the animation completes.
        const pk::Ref<RewardUnifyDialog> self(this);
        chest->SetEventComplete([self](std::string name) {
            if (RewardUnifyDialog* dialog = self.Get()) dialog->OnChestEnd(name);
        });
        // The cells wait for this animation: OnChestEnd starts them, hence the return that skips
        // the direct start below.
        chest->Play("open");
        return;
    }
    PlayItemMoveAnimation(0);
}

// Setting the flag first and passing false both keep Show from granting entries that the player
// already has.
void RewardUnifyDialog::ShowGranted() {
    _granted = true;
    Show(false);
}

// Gets the name of the animation that completed. The end of "open" hands over from the chest to
// the cells: the handler is cleared, so the cells cannot be started twice, and the chest is hidden
// to leave the space to them.
void RewardUnifyDialog::OnChestEnd(const std::string& name) {
    SkeletonUIControl* chest = _skeletonChest.Get();
    if (!chest) return;
    if (name == "open") {
        AudioMgr::I().PlaySound("chest_open");
        PlayItemMoveAnimation(0);
        chest->SetEventComplete({});
        chest->Owner().SetActive(false);
    } else if (name == "open-idle") {
        chest->SetEventComplete({});
    }
}

// With delay 0, cells and title take 0.3 s, then the buttons fade from 0.3 s to 0.5 s. The title
// has no delay of its own: a delay of 1 stretches its fade to 1.3 s, so it is full just as the
// cells land.
void RewardUnifyDialog::PlayItemMoveAnimation(float delay) {
    for (const RewInfo& info : _ayRewInfos)
        if (RewardItem* cell = info.item.Get()) RewardShowAnimation::MoveCellIn(cell->Owner(), {0, 0}, CellSeconds, delay);
    if (pk::CanvasGroup* title = canvasGroupTitle.Get()) pk::TweenManager::Current().Fade(*title, 1, delay + CellSeconds);
    RewardShowAnimation::FadeInButtons(canvasGroupBtn.Get(), ButtonsSeconds, delay + CellSeconds);
}

// The pressed button may be the small or the large one; disabling both it and the large one stops
// a second tap from receiving again.
void RewardUnifyDialog::OnReceive(MButton& button) {
    button.interactable(false);
    if (MButton* large = btnReceive.Get()) large->interactable(false);
    Receive(false);
}

void RewardUnifyDialog::OnAds(MButton&) {
    const pk::Ref<RewardUnifyDialog> self(this);
    AdManager::I().ShowRewardedVideo(
        [self](const std::string& result) {
            // Just "succ" from a dialog that still exists counts; after another result the dialog
            // stays open, and the player can still receive without the video.
            RewardUnifyDialog* dialog = self.Get();
            if (dialog && result == "succ") dialog->Receive(true);
        },
        _place);
}

namespace {

using DialogParts::Element;

// Children are added from back to front: glow, background, icon, count. The Refs set at the end
// are what RewardItem works through, so a new child needs its Ref here too.
RewardItem& MakeRewardItem(pk::SceneObject& top) {
    auto& rect = pk::RectTransform::Of(top);
    rect.SetSizeDelta({140, 170});
    pk::SceneObject& glow = Element(top, "SkinEffect", {0, 14}, {190, 190});
    glow.AddComponent<pk::Image>("Sprites/Rewards/glow").SetRaycastTarget(false);
    // A cell keeps one size: its background is not sliced.
    pk::Image& back = DialogParts::Icon(top, "Background", "Sprites/Rewards/cell", {0, 14}, {132, 132});
    pk::Image& icon = DialogParts::Icon(top, "Icon", "", {0, 14}, {104, 104});
    MText& value = DialogParts::Label(top, "Value", {0, -72}, {160, 40}, 32);
    value.SetColor(DialogParts::Ink);
    value.SetBold(true);
    auto& item = top.AddComponent<RewardItem>();
    item.iconImg = pk::Ref<pk::Image>(icon);
    item.valueTex = pk::Ref<MText>(value);
    item.imgBackground = pk::Ref<pk::Image>(back);
    item._skinEffect = pk::Ref<pk::SceneObject>(glow);
    // Hidden at first; the glow is meant for skins alone.
    glow.SetActive(false);
    return item;
}

} // namespace

void RewardUnifyDialog::RegisterTemplates(pk::TemplateRegistry& templates) {
    // The cell template is shared with other dialogs, so one already registered is kept. It must
    // exist before this dialog is instantiated, as the builder below makes a copy of it.
    if (!templates.Has(ItemTemplatePath)) templates.Register(std::string(ItemTemplatePath), [](pk::SceneObject& top) { MakeRewardItem(top); });
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        using namespace DialogParts;
        FullScreen(top);
        pk::SceneObject& panel = DialogParts::Panel(top, {0, 0}, {640, 700});

        pk::SceneObject& title = Element(panel, "Title", {0, 300}, {520, 96});
        DialogParts::Band(title, "Band", {0, 0}, {520, 96}, "RewardTitle");
        // The group sits on the title's parent object, so the band and its text fade together.
        auto& titleGroup = title.AddComponent<pk::CanvasGroup>();

        pk::SceneObject& chest = Element(panel, "ChestParent", {0, 40}, {300, 300});
        pk::SceneObject& content = Element(panel, "PropContent", {0, 60}, {600, 360});
        pk::SceneObject* prototype = top.GetEngine().Instantiate(ItemTemplatePath, &content);

        pk::SceneObject& buttons = Element(panel, "Buttons", {0, -250}, {600, 110});
        auto& buttonsGroup = buttons.AddComponent<pk::CanvasGroup>();
        // The large button spans x -150 to 150 and would overlap the other two, which span -275 to
        // -25 and 5 to 275. Show therefore activates either this one or that pair.
        MButton& receive = DialogParts::Button(buttons, "ReceiveBtn", {0, 0}, {300, 100}, "green", "RewardReceive");
        MButton& small = DialogParts::Button(buttons, "SmallReceiveBtn", {-150, 0}, {250, 100}, "purple", "RewardReceive");
        MButton& ads = DialogParts::Button(buttons, "AdsBtn", {140, 0}, {270, 100}, "orange", "RewardDouble",
                                           "Sprites/UserLevel/video");

        auto& dialog = top.AddComponent<RewardUnifyDialog>();
        dialog.root = pk::Ref<pk::SceneObject>(panel);
        // Left null when the cell template could not be instantiated.
        dialog.templateRewardItem = pk::Ref<RewardItem>(prototype ? prototype->GetComponent<RewardItem>() : nullptr);
        dialog.tfPropContent = pk::Ref<pk::SceneObject>(content);
        dialog.tfChestParent = pk::Ref<pk::SceneObject>(chest);
        dialog.btnAds = pk::Ref<MButton>(ads);
        dialog.btnSmallReceive = pk::Ref<MButton>(small);
        dialog.btnReceive = pk::Ref<MButton>(receive);
        dialog.canvasGroupBtn = pk::Ref<pk::CanvasGroup>(buttonsGroup);
        dialog.canvasGroupTitle = pk::Ref<pk::CanvasGroup>(titleGroup);
    });
}
