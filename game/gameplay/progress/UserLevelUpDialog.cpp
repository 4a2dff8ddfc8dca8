/*
 * Runs the level-up dialog from granting its rewards to releasing the board check that the
 * level-up holds. Create builds it from the registered template, Init pays and fills the labels,
 * and then it opens. The player answers either by closing, which leads to an interstitial, or by a
 * rewarded video that pays extra gold. The flags _answered and _waitingVideo let one answer
 * through at a time. Both ad callbacks call ContinueHeldCheck without depending on the dialog,
 * because the level cannot go on until that call is made.
 */
#include "game/gameplay/progress/UserLevelUpDialog.h"

#include "game/core/config/userLevel_const.h"
#include "game/core/util/StringExtend.h"
#include "game/gameplay/progress/UserLevelMgr.h"
#include "game/player/DB.h"
#include "game/player/ItemGrant.h"
#include "game/services/ads/AdManager.h"
#include "game/ui/frame/DialogParts.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/Log.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>

UserLevelUpDialog* UserLevelUpDialog::Create(const cfgUserLevel& config) {
    UserLevelUpDialog* dialog = UIMgr::AddTopNode<UserLevelUpDialog>(TemplatePath);
    if (!dialog) {
        // Nothing could answer it: a held check would end the level never.
        UserLevelMgr::I().ContinueHeldCheck();
        return nullptr;
    }
    // Init comes before opening so that the labels already show this level and its gold when the
    // dialog appears.
    dialog->Init(config);
    dialog->OpenSelf();
    return dialog;
}

void UserLevelUpDialog::Awake() {
    DialogBase::Awake();
    if (MButton* b = _closeButton.Get()) b->AddClick(MButton::VoidDelegate(this, &UserLevelUpDialog::ClickClose));
    if (MButton* b = _normalButton.Get()) b->AddClick(MButton::VoidDelegate(this, &UserLevelUpDialog::ClickClose));
    if (MButton* b = _adButton.Get()) b->AddClick(MButton::VoidDelegate(this, &UserLevelUpDialog::ClickAdClose));
}

void UserLevelUpDialog::Init(const cfgUserLevel& config) {
    _cfgUserLevel = config;
    _gold = 0;
    StringExtend::IntTable rows;
    try {
        // If the text cannot be read, rows stays empty: the loop below grants nothing, _gold stays
        // 0 and the dialog still opens, so the held check can still be answered.
        rows = StringExtend::ToInt(config.rewards);
    } catch (const ListTextError& e) {
        pk::Log::Error("cfgUserLevel row " + std::to_string(config.id) + ": rewards \"" + config.rewards +
                       "\": " + e.what());
    }
    for (const auto& row : rows) {
        // Each row is read as a prop id followed by a count.
        const auto id = static_cast<PropID>(row[0]);
        if (DB::Bag) UserData::GrantItem(id, row[1], Place);
        // Shown as granted: a negative count pays its absolute value.
        if (id == PropID::Money) _gold = UserData::GrantCount(row[1]);
    }
    const std::int32_t level = DB::Bag ? DB::Bag->UserLevel() : 0;
    if (MText* t = _textDesc.Get()) t->SetBy("PlayerLevelUp", level);
    if (MText* t = _textNormal.Get()) t->SetText(std::to_string(_gold));
    if (MText* t = _goldText.Get()) t->SetText(std::to_string(_gold));
    // The sum is taken in 64 bits because two 32-bit amounts can exceed 2147483647.
    if (MText* t = _textAd.Get()) t->SetText(std::to_string(std::int64_t{_gold} + userLevel_const::OtherGoldNumber));
}

void UserLevelUpDialog::ClickClose(MButton&) {
    // A click is dropped once an answer was taken, while a video is pending, or when the dialog is
    // on its way out. Otherwise a quick second click would ask for a second ad and release the
    // check twice.
    if (_answered || _waitingVideo || IsClosing() || IsDisposed()) return;
    _answered = true;
    OnClose();
    // A free callback: the release must not fall silent with the dialog.
    AdManager::I().ShowUserLevelInterstitial([](const std::string&) { UserLevelMgr::I().ContinueHeldCheck(); });
}

void UserLevelUpDialog::ClickAdClose(MButton&) {
    if (_answered || _waitingVideo || IsClosing() || IsDisposed()) return;
    // Set before the ad call, so that a callback arriving during the call itself can clear it; set
    // afterwards, it would stay true and block every button.
    _waitingVideo = true;
    // The video can outlast the dialog, so the callback looks it up through this reference instead
    // of capturing the raw pointer.
    const pk::Ref<UserLevelUpDialog> self(this);
    AdManager::I().ShowRewardedVideo(
        [self](const std::string& status) {
            // Cleared whatever the status is, so after a failed or skipped video the player can
            // try again or close normally.
            if (UserLevelUpDialog* dialog = self.Get()) dialog->_waitingVideo = false;
            if (status != AdManager::Succ) return;
            // The gold is paid before the dialog is looked up, so a watched video counts even if
            // the dialog has gone.
            if (DB::Bag) DB::Bag->Modify(PropID::Money, userLevel_const::OtherGoldNumber, Place);
            if (UserLevelUpDialog* dialog = self.Get(); dialog && !dialog->IsClosing() && !dialog->IsDisposed()) {
                dialog->_answered = true;
                dialog->OnClose();
            }
            // Stands outside the dialog test on purpose: the check must be released even when
            // there is nothing left to close.
            UserLevelMgr::I().ContinueHeldCheck();
        },
        AdRewardPlace::AdUserLevel);
}

void UserLevelUpDialog::OnDestroy() {
    DialogBase::OnDestroy();
    // Starting the level-up stage here covers every way the dialog can end, not just the two
    // answers.
    UserLevelMgr::I().UpdateLevelStage();
}

namespace {

constexpr pk::Color Ink{0.22f, 0.2f, 0.3f, 1};
constexpr pk::Color White{1, 1, 1, 1};

MText& Number(pk::SceneObject& parent, const char* name, pk::Vector2 at, float size, pk::Color color) {
    MText& label = DialogParts::Label(parent, name, at, {150, 56}, size);
    label.SetColor(color);
    return label;
}

// A wide button: a caption over a coin and its amount.
MButton& RewardButton(pk::SceneObject& panel, const char* name, pk::Vector2 at, const char* style, const char* captionKey,
                      const char* badge, pk::Ref<MText>& amount) {
    MButton& button = DialogParts::Button(panel, name, at, {250, 130}, style, captionKey);
    pk::SceneObject& o = button.Owner();
    // Relies on the button having a child named "Text", which is dereferenced unchecked; it is
    // moved up to leave room for the coin row.
    pk::RectTransform& caption = pk::RectTransform::Of(*o.Find("Text"));
    caption.SetAnchoredPosition({0, 30});
    caption.SetSizeDelta({230, 50});
    // With a badge the coin sits at x -18 and the amount at 52; without one they sit at -40 and
    // 30.
    const float shift = badge ? 22.0f : 0.0f;  // room for the video mark before the coin
    if (badge) DialogParts::Icon(o, "Badge", badge, {-72, -24}, {48, 48});
    DialogParts::Icon(o, "Coin", "Sprites/UserLevel/coin", {-40 + shift, -24}, {44, 44});
    amount = pk::Ref<MText>(Number(o, "Amount", {30 + shift, -24}, 32, White));
    return button;
}

} // namespace

void UserLevelUpDialog::RegisterTemplate(pk::TemplateRegistry& templates) {
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        DialogParts::FullScreen(top);
        constexpr pk::Vector2 PanelSize{600, 760};
        pk::SceneObject& panel = DialogParts::Panel(top, {0, 0}, PanelSize);
        DialogParts::TitleBand(panel, PanelSize, "UserLevelUpTitle");
        DialogParts::Icon(panel, "Badge", "Sprites/UserLevel/badge", {0, 150}, {240, 240});
        MText& desc = DialogParts::Label(panel, "Desc", {0, -30}, {540, 70}, 32);
        desc.SetColor(Ink);
        DialogParts::Icon(panel, "Coin", "Sprites/UserLevel/coin", {-50, -110}, {64, 64});
        MText& gold = Number(panel, "Gold", {40, -110}, 44, Ink);
        // RewardButton fills these through its reference parameter, so both buttons must be built
        // before the dialog copies them below.
        pk::Ref<MText> textNormal, textAd;
        MButton& normal = RewardButton(panel, "NormalBtn", {-140, -270}, DialogParts::Confirm, "UserLevelUpClaim",
                                       nullptr, textNormal);
        MButton& ad = RewardButton(panel, "AdBtn", {140, -270}, "orange", "UserLevelUpVideo",
                                   "Sprites/UserLevel/video", textAd);
        MButton& close = DialogParts::CloseMark(panel, PanelSize);

        auto& dialog = top.AddComponent<UserLevelUpDialog>();
        dialog.root = pk::Ref<pk::SceneObject>(panel);
        // Awake hooks the clicks through these three references, so they must be set by the time
        // it runs; a button left empty is silently skipped there.
        dialog._closeButton = pk::Ref<MButton>(close);
        dialog._normalButton = pk::Ref<MButton>(normal);
        dialog._adButton = pk::Ref<MButton>(ad);
        dialog._textNormal = textNormal;
        dialog._textAd = textAd;
        dialog._textDesc = pk::Ref<MText>(desc);
        dialog._goldText = pk::Ref<MText>(gold);
        dialog.ItemGetPlace = std::string(Place);
    });
}
