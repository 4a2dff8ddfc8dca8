/*
 * Runs the choices after a lost level: more steps, a restart, a skip or the way home. CreateFail
 * stores the handle and calls Show, while Awake has picked the buttons that suit the board and the
 * kind of level. A click handler first checks Closed, then claims the dialog with TakeRoad, at
 * once or when an ad or a confirmation reports back. The level is changed through the handle,
 * except for the skip, which calls the GameManager directly. Callbacks that may come late hold a
 * Ref to the dialog and check it before use.
 */
#include "game/gameplay/dialogs/failure/FailureDialog.h"

#include "game/core/config/level_const.h"
#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/control/GameSeams.h"
#include "game/gameplay/dialogs/GameDialogParts.h"
#include "game/ui/frame/DialogParts.h"
#include "game/gameplay/dialogs/LevelRoads.h"
#include "game/gameplay/dialogs/challenge/ChallengeLevelMakeSureBox.h"
#include "game/gameplay/hud/StarControl.h"
#include "game/gameplay/hud/StepControl.h"
#include "game/player/DB.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/LogEvent.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <utility>

namespace Scenes::GameScene::Failure {

namespace {
GameScene_Main::GameManager* Manager() { return GameScene_Main::GameManager::I(); }
bool IsChallenge() { return ChallengeLevelManager::I().IsChallengeLevel(); }
// Depends on the kind of level alone; both video buttons pass it on.
AdRewardPlace VideoPlace() { return IsChallenge() ? AdRewardPlace::AdRestart : AdRewardPlace::AdRevive; }
void SetShown(const pk::Ref<MButton>& button, bool shown) {
    if (MButton* b = button.Get()) b->Owner().SetActive(shown);
}
void SetShown(const pk::Ref<pk::SceneObject>& object, bool shown) {
    if (pk::SceneObject* o = object.Get()) o->SetActive(shown);
}
void SetNumber(const pk::Ref<MText>& label, int value) {
    if (MText* t = label.Get()) t->SetText(std::to_string(value));
}
} // namespace

void FailureHandle::GameRevived(int addTime) {
    if (auto* manager = Manager()) manager->Revive(addTime);
}

// The streak is reset even when there is no manager to rebuild the level.
void FailureHandle::GameRestart() {
    if (auto* manager = Manager()) manager->_Init(false);
    DB::User->WinStreak(0);
}

void FailureHandle::ReturnHome() {
    if (auto* manager = Manager()) manager->Clear();
    DB::User->WinStreak(0);
}

FailureDialog* FailureDialog::CreateFail(std::unique_ptr<IFailureHandle> handle) {
    FailureDialog* dialog = UIMgr::AddTopNode<FailureDialog>(TemplatePath);
    if (!dialog) return nullptr;
    // Must be stored before Show, which calls Start on it. The dialog owns the handle from here
    // on.
    dialog->_clsHandle = std::move(handle);
    dialog->Show();
    return dialog;
}

void FailureDialog::Awake() {
    DialogBase::Awake();
    // Skips a button the template did not set, so a template may leave some out.
    const auto bind = [this](const pk::Ref<MButton>& button, void (FailureDialog::*handler)(MButton&)) {
        if (MButton* b = button.Get()) b->AddClick(MButton::VoidDelegate(this, handler));
    };
    bind(addStepsByADBtn, &FailureDialog::OnAddStepsByAd);
    bind(addStepsByGoldBtn, &FailureDialog::OnAddStepsByGold);
    bind(restartByADButton, &FailureDialog::OnRestartByAd);
    bind(restartByGoldButton, &FailureDialog::OnRestartByGold);
    bind(restartButton, &FailureDialog::OnRestart);
    bind(closeButton, &FailureDialog::OnHomeButton);
    bind(nextButton, &FailureDialog::OnNext);

    // Out of steps: revive. Steps left on a lost board: a deadlocked challenge.
    const GameScene_Main::GameManager* manager = Manager();
    // Without a manager this is false, so the restart offers appear. With 0 steps the two step
    // offers and the "no steps" line are shown; with 3 steps left, the two restart offers and the
    // "no move" line. Both sets occupy the same places in the panel, so exactly one may be active.
    const bool outOfSteps = manager && manager->GetStepControl().Steps == 0;
    SetShown(addStepsByADBtn, outOfSteps);
    SetShown(addStepsByGoldBtn, outOfSteps);
    SetShown(noSteps, outOfSteps);
    SetShown(restartByADButton, !outOfSteps);
    SetShown(restartByGoldButton, !outOfSteps);
    SetShown(noBlockMove, !outOfSteps);
    const bool challenge = IsChallenge();
    // These two also share one place, so their conditions have to stay opposites.
    SetShown(nextButton, challenge);
    SetShown(restartButton, !challenge);
}

void FailureDialog::OnEnable() {
    DialogBase::OnEnable();
    // A token of 0 means not subscribed, which keeps repeated enabling from adding a second
    // listener. The listener captures this, so OnDisable has to remove it.
    if (_starToken == 0) _starToken = EventMgr::On(GameScene_Star::StarControl::UpdateStarCountKey, [this](int) { ShowStars(); });
}

void FailureDialog::OnDisable() {
    EventMgr::Off(GameScene_Star::StarControl::UpdateStarCountKey, _starToken);
    _starToken = 0;
    DialogBase::OnDisable();
}

// Reads the total from the player data; the number that comes with the event is ignored.
void FailureDialog::ShowStars() { SetNumber(starRewardText, DB::User->SumStarLevel()); }

// Fills in what the template leaves blank, the step amounts and prices, from the level constants.
// OpenSelf comes last so that the dialog opens with its texts in place.
void FailureDialog::Show() {
    if (_clsHandle) _clsHandle->Start();
    if (MText* t = goldAddStepTex.Get()) t->SetText("X " + std::to_string(level_const::GoldReviveAddTime));
    if (MText* t = adAddStepTex.Get()) t->SetText("X " + std::to_string(level_const::AdReviveAddTime));
    SetNumber(goldCostText1, level_const::ReviveNeedGold);
    SetNumber(goldCostText2, level_const::ReviveNeedGold);
    ShowStars();
    OpenSelf();
}

// Claims the dialog for one way out. The first caller gets true and later ones get false, as
// nothing here resets the flag. Callers that wait for a callback must test the result, since
// another button may have won in the meantime.
bool FailureDialog::TakeRoad() {
    if (Closed()) return false;
    _roadTaken = true;
    return true;
}

void FailureDialog::OnAddStepsByAd(MButton&) {
    // The road is not claimed yet, so a video that fails or is broken off leaves the other buttons
    // usable. IsShowing keeps a second tap from requesting another video.
    if (Closed() || AdManager::I().IsShowing()) return;
    const pk::Ref<FailureDialog> self(*this);
    AdManager::I().ShowRewardedVideo(
        [self](const std::string& result) {
            FailureDialog* dialog = self.Get();
            // TakeRoad is tested last because it changes state: a failed result or a vanished
            // dialog must not claim anything.
            if (result == AdManager::Succ && dialog && dialog->TakeRoad()) dialog->_Revive(true);
        },
        VideoPlace());
}

void FailureDialog::OnAddStepsByGold(MButton&) {
    // Having exactly the price is enough; one coin less and the click does nothing.
    if (Closed() || DB::Bag->Money() < level_const::ReviveNeedGold) return;
    // Claimed before the gold is taken, so a second tap cannot charge twice. The result can be
    // ignored because Closed was checked just above.
    TakeRoad();
    DB::Bag->Modify(PropID::Money, -level_const::ReviveNeedGold, RevivePlace);
    _Revive(false);
}

// Expects the caller to have claimed the road and settled the payment; isAd only selects the
// number of steps and the label of the event.
void FailureDialog::_Revive(bool isAd) {
    if (_clsHandle) _clsHandle->GameRevived(isAd ? level_const::AdReviveAddTime : level_const::GoldReviveAddTime);
    LogEvent::I().Level_Revive(isAd ? "Ads" : "Gold");
    // Raised before it is reported, so the event includes this revival: a stored 2 becomes 3, and
    // 3 is sent.
    DB::Track->TotalResurgenceCount(DB::Track->TotalResurgenceCount() + 1);
    LogEvent::I().AF_Revival(DB::Track->TotalResurgenceCount());
    OnClose();
}

void FailureDialog::OnRestartByAd(MButton&) {
    if (Closed() || AdManager::I().IsShowing()) return;
    const pk::Ref<FailureDialog> self(*this);
    AdManager::I().ShowRewardedVideo(
        [self](const std::string& result) {
            FailureDialog* dialog = self.Get();
            if (result == AdManager::Succ && dialog && dialog->TakeRoad()) dialog->RestartWithoutEnergy();
        },
        VideoPlace());
}

void FailureDialog::OnRestartByGold(MButton&) {
    // A restart costs the same gold as a revival; only the place name given to the bag differs.
    if (Closed() || DB::Bag->Money() < level_const::ReviveNeedGold) return;
    TakeRoad();
    DB::Bag->Modify(PropID::Money, -level_const::ReviveNeedGold, RestartPlace);
    RestartWithoutEnergy();
}

// Shared end of the video and gold restarts. They have been paid for already, so no energy is
// taken, unlike in OnRestart.
void FailureDialog::RestartWithoutEnergy() {
    if (_clsHandle) _clsHandle->GameRestart();
    OnClose();
    LogEvent::I().Level_Reset();
}

void FailureDialog::OnRestart(MButton&) {
    if (Closed()) return;
    // Leaves the road free, so this dialog can still be used after the energy dialog. No callbacks
    // are passed, so getting energy there does not restart the level; the player has to press
    // again.
    if (!IEnergy::Current().JudgeHaveEnergy()) {
        IEnergy::Current().OpenEnergyDialog(nullptr, nullptr);
        return;
    }
    // Claimed before the ad starts, so the other buttons are dead until its callback.
    TakeRoad();
    const pk::Ref<FailureDialog> self(*this);
    AdManager::I().ShowOutsideInterstitial(
        [self](const std::string&) {
            FailureDialog* dialog = self.Get();
            if (!dialog) return;
            // The ad's result is ignored: the restart happens whatever it was. The energy point is
            // taken here and not on the click, so if the dialog is gone by now, neither the
            // restart nor the charge takes place.
            if (dialog->_clsHandle) dialog->_clsHandle->GameRestart();
            IEnergy::Current().ModifyEnergy(-1, true, "FailRestart");
            LogEvent::I().Level_Reset();
            dialog->OnClose();
        },
        InterPlace::FailInterstitial, false);
}

void FailureDialog::OnHomeButton(MButton&) {
    if (Closed()) return;
    if (!IsChallenge()) {
        if (TakeRoad()) _Home();
        return;
    }
    const pk::Ref<FailureDialog> self(*this);
    // The road stays free while the box is open, so backing out of it returns the player to a
    // working dialog. It is claimed only on confirmation.
    ChallengeLevelMakeSureBox::Open([self] {
        FailureDialog* dialog = self.Get();
        if (dialog && dialog->TakeRoad()) dialog->_Home();
    });
}

void FailureDialog::_Home() {
    // Has to come before ReturnHome on the handle, which clears the level whose data the event
    // reports.
    LevelRoads::SendLevelQuit();
    IEnergy::Current().ModifyEnergy(-1, true, "FailClickHome");
    if (_clsHandle) _clsHandle->ReturnHome();
    const pk::Ref<FailureDialog> self(*this);
    AdManager::I().ShowOutsideInterstitial(
        [self](const std::string&) {
            if (FailureDialog* dialog = self.Get()) dialog->OnClose();
            // Outside the check on purpose: the level is already torn down, so the scene must
            // change even if the dialog has vanished.
            LevelRoads::GoHome();
        },
        InterPlace::FailInterstitial, false);
}

void FailureDialog::OnNext(MButton&) {
    if (Closed()) return;
    const pk::Ref<FailureDialog> self(*this);
    ChallengeLevelMakeSureBox::Open([self] {
        FailureDialog* dialog = self.Get();
        if (!dialog || !dialog->TakeRoad()) return;
        // Reached only after confirmation and with the road claimed. Neither the handle nor the
        // energy is involved in a skip, and the next level is started even if the dialog
        // disappears during the ad.
        AdManager::I().ShowVictoryNextInterstitial(
            [self](const std::string&) {
                if (FailureDialog* live = self.Get()) live->OnClose();
                if (auto* manager = Manager()) manager->Next();
            },
            InterPlace::FailInterstitial, false);
    });
}

namespace {

constexpr pk::Color kStarGold{1.0f, 0.80f, 0.18f, 1};

// One offer button: what it gives on top, and below it what it costs (a
// video mark, or the coin and the price).
struct Offer {
    MButton* button;
    MText* top;
    MText* cost;
};

// Builds one offer; gold selects the colour and the lower row, stepsIcon whether a badge stands
// beside the caption. An empty topKey leaves the caption blank for Show to fill.
Offer MakeOffer(pk::SceneObject& panel, const char* name, pk::Vector2 at, bool gold, std::string_view topKey,
                bool stepsIcon) {
    using namespace GameDialogParts;
    MButton& b = Button(panel, name, at, {270, 170}, gold ? "orange" : "green", topKey, 34);
    pk::SceneObject& o = b.Owner();
    // Relies on Button naming its caption child "Text"; the result is used without a null check.
    MText* top = o.Find("Text")->GetComponent<MText>();
    // Moves the caption right to make room for the badge, which is 60 wide around x = -56 and so
    // covers -86 to -26.
    pk::RectTransform::Of(top->Owner()).SetAnchoredPosition({stepsIcon ? 24.0f : 0.0f, 34});
    // The step counter's own badge, so the offer reads as more steps.
    if (stepsIcon) DialogParts::Icon(o, "StepsIcon", "Sprites/steps", {-56, 36}, {60, 60});
    MText* cost = nullptr;
    if (gold) {
        DialogParts::Icon(o, "Coin", "Sprites/UserLevel/coin", {-48, -36}, {52, 52});
        cost = &Caption(o, "Cost", {24, -36}, {120, 50}, 34, {}, pk::Color::White());
        cost->SetBold(true);
    } else {
        DialogParts::Icon(o, "Video", "Sprites/UserLevel/video", {0, -36}, {64, 52});
    }
    return {&b, top, cost};
}

} // namespace

void FailureDialog::RegisterTemplate(pk::TemplateRegistry& templates) {
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        using namespace GameDialogParts;
        constexpr pk::Vector2 PanelSize{660, 860};
        pk::SceneObject& panel = Panel(top, PanelSize);
        DialogParts::TitleBand(panel, PanelSize, "FailTitle");
        MText& noStepsText = Caption(panel, "NoSteps", {0, 262}, {580, 60}, 32, "FailNoSteps");
        MText& noMoveText = Caption(panel, "NoBlockMove", {0, 262}, {580, 60}, 32, "FailNoBlockMove");

        pk::SceneObject& stars = DialogParts::Element(panel, "Stars", {0, 185}, {260, 70});
        DialogParts::Icon(stars, "Icon", "Sprites/star", {-50, 0}, {60, 60}).SetColor(kStarGold);
        MText& starText = Caption(stars, "Value", {40, 0}, {120, 60}, 44);
        starText.SetAlignment(pk::TextAnchor::MiddleLeft);
        starText.SetBold(true);

        // Two pairs on the same two places, of which Awake leaves one visible. At x = -145 and 145
        // with a width of 270, the inner edges lie at -10 and 10, a gap of 20.
        const Offer addAd = MakeOffer(panel, "AddStepsByAd", {-145, 30}, false, {}, true);
        const Offer addGold = MakeOffer(panel, "AddStepsByGold", {145, 30}, true, {}, true);
        const Offer restartAd = MakeOffer(panel, "RestartByAd", {-145, 30}, false, "FailRestart", false);
        const Offer restartGold = MakeOffer(panel, "RestartByGold", {145, 30}, true, "FailRestart", false);

        MButton& restart = Button(panel, "RestartBtn", {0, -150}, {440, 100}, "purple", "FailRestartEnergy");
        MButton& next = Button(panel, "NextBtn", {0, -150}, {440, 100}, "purple", "FailSkip");
        MButton& home = Button(panel, "HomeBtn", {0, -280}, {440, 100}, "grey", "FailHome");

        auto& dialog = top.AddComponent<FailureDialog>();
        dialog.root = pk::Ref<pk::SceneObject>(panel);
        dialog.addStepsByADBtn = pk::Ref<MButton>(*addAd.button);
        dialog.addStepsByGoldBtn = pk::Ref<MButton>(*addGold.button);
        dialog.restartByADButton = pk::Ref<MButton>(*restartAd.button);
        dialog.restartByGoldButton = pk::Ref<MButton>(*restartGold.button);
        dialog.restartButton = pk::Ref<MButton>(restart);
        dialog.nextButton = pk::Ref<MButton>(next);
        // The home button takes the close role; this dialog has no close mark, so leaving always
        // means choosing a road.
        dialog.closeButton = pk::Ref<MButton>(home);
        dialog.starRewardText = pk::Ref<MText>(starText);
        dialog.adAddStepTex = pk::Ref<MText>(*addAd.top);
        dialog.goldAddStepTex = pk::Ref<MText>(*addGold.top);
        // Only offers made with gold set have a cost text, so the dereference is valid for these
        // two and would not be for the video offers.
        dialog.goldCostText1 = pk::Ref<MText>(*addGold.cost);
        dialog.goldCostText2 = pk::Ref<MText>(*restartGold.cost);
        dialog.noSteps = pk::Ref<pk::SceneObject>(noStepsText.Owner());
        dialog.noBlockMove = pk::Ref<pk::SceneObject>(noMoveText.Owner());
    });
}

} // namespace Scenes::GameScene::Failure
