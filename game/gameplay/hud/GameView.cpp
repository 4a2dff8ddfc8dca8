/*
 * Runs the level's top bar and the start-up of the game scene's UI. Awake ties the buttons and the
 * game's events to handlers, and Init gives the bar its level and resets it to a state with no
 * restart on offer. From then on events decide what is visible. A restart click passes an energy
 * check that leads either through an interstitial or through the energy dialog, and both routes
 * meet in _Restart, which takes the energy and resets the level.
 */
#include "game/gameplay/hud/GameView.h"

#include "game/core/config/cfgStores.h"
#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/control/GameSeams.h"
#include "game/gameplay/dialogs/challenge/ChallengeLevelDescription.h"
#include "game/gameplay/dialogs/pause/PauseDialog.h"
#include "game/gameplay/guidance/GuidanceBoxes.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/player/DB.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/LogEvent.h"
#include "game/services/purchases/InternalPurchaseMgr.h"
#include "game/ui/audio/AudioMgr.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"

#include <string>
#include <vector>

namespace GameScene_UI_Top {

namespace {
constexpr std::string_view IapInitKey = "IAPInitFinishedCallback";
constexpr std::string_view BuySuccessKey = "BuySuccessCallBack";
} // namespace

void RootView::Awake() {
    if (MButton* b = pauseButton.Get()) b->AddClick(MButton::VoidDelegate(this, &RootView::_ClickPause));
    if (MButton* b = _restartButton.Get()) b->AddClick(MButton::VoidDelegate(this, &RootView::_ClickRestart));
    // Both purchase events only rerun _RefreshUI. The tokens are kept because a lambda can't be
    // named again when OnDestroy has to remove it.
    _iapToken = EventMgr::On(IapInitKey, [this] { _RefreshUI(); });
    _buyToken = EventMgr::On(BuySuccessKey, [this](const cfgStores*) { _RefreshUI(); });
    // A won level has nothing left to restart.
    _statusToken = EventMgr::On(GameScene_Main::GameManager::StatusChangeKey, [this](GameScene_Main::GameStatus status) {
        if (status == GameScene_Main::GameStatus::Victory) ShowRestartButton(false);
    });
    // The event works both ways: IsDead true offers the restart, and false withdraws an offer that
    // is still showing.
    _eventSubscriber.Subscribe<Ornix::GamePlay::LevelDeadlockedEvent>(
        [this](const Ornix::GamePlay::LevelDeadlockedEvent& e) { ShowRestartButton(e.IsDead()); });
}

// The handlers capture this, so they must be gone before the bar is. Each token goes back with the
// key it was registered under.
void RootView::OnDestroy() {
    EventMgr::Off(IapInitKey, _iapToken);
    EventMgr::Off(BuySuccessKey, _buyToken);
    EventMgr::Off(GameScene_Main::GameManager::StatusChangeKey, _statusToken);
    _eventSubscriber.Dispose();
}

// Stores the level before _RefreshUI, which reads _lv to decide on the pause button. A reference
// that yields nothing is skipped, so a layout may lack any of these controls.
void RootView::Init(int lv) {
    _lv = lv;
    const bool challenge = ChallengeLevelManager::I().IsChallengeLevel();
    if (MText* label = lvTex.Get()) {
        if (challenge)
            label->SetBy("Challenge");
        else
            label->SetText("Lv." + std::to_string(lv));
    }
    _RefreshUI();
    // Both parts are hidden directly. ShowRestartButton(false) returns early when the info panel
    // is already inactive, which would leave an active restart button on screen.
    if (pk::SceneObject* o = _deadInfo.Get()) o->SetActive(false);
    if (MButton* b = _restartButton.Get()) b->Owner().SetActive(false);
    // The description opens only when the challenge record exists and its guide flag is still
    // unset.
    if (challenge && DB::ChallengeLevel && !DB::ChallengeLevel->IsChellangeGudie()) ChallengeLevelDescription::Open();
}

void RootView::_RefreshUI() {
    // Level 2 hides the button and level 3 shows it. Before Init, _lv is 0, so an early purchase
    // event hides it as well.
    if (MButton* b = pauseButton.Get()) b->Owner().SetActive(_lv > 2);
}

// The info panel's active flag doubles as the memory of whether a restart is on offer. A false
// call with the panel inactive changes nothing, while a true call goes through even when repeated.
void RootView::ShowRestartButton(bool isDead) {
    pk::SceneObject* info = _deadInfo.Get();
    const bool shown = info && info->ActiveSelf();
    if (!shown && !isDead) return;
    if (info) info->SetActive(isDead);
    if (MButton* b = _restartButton.Get()) b->Owner().SetActive(isDead);
}

void RootView::_ClickPause(MButton&) {
    GameScene_Main::GameManager* manager = GameScene_Main::GameManager::I();
    if (!manager || manager->Status() != GameScene_Main::GameStatus::Playing) return;
    AdManager::I().HideBanner();
    // The pause goes out before the dialog is created, so a failed creation has to send the
    // matching false or the game would stay paused. The close callback captures nothing and
    // therefore doesn't depend on this bar still existing.
    EventMgr::Emit(GameScene_Main::GameManager::PauseKey, true, std::string("Pause"));
    PauseDialog* dialog = PauseDialog::Create();
    if (!dialog) {
        EventMgr::Emit(GameScene_Main::GameManager::PauseKey, false, std::string("Pause"));
        return;
    }
    dialog->SetCloseCallback([] { EventMgr::Emit(GameScene_Main::GameManager::PauseKey, false, std::string("Pause")); });
}

void RootView::_ClickRestart(MButton&) {
    // During the win routine a rebuild would wipe a level already won.
    GameScene_Main::GameManager* manager = GameScene_Main::GameManager::I();
    if (!manager) return;
    const GameScene_Main::GameStatus status = manager->Status();
    if (status != GameScene_Main::GameStatus::Playing && status != GameScene_Main::GameStatus::Waiting) return;
    // No energy is taken at this point; _Restart does that once the ad's callback arrives. The Ref
    // is looked up again inside the callback, so the restart is dropped if the bar has gone in the
    // meantime.
    if (IEnergy::Current().JudgeHaveEnergy()) {
        const pk::Ref<RootView> self(*this);
        AdManager::I().ShowOutsideInterstitial(
            [self](const std::string&) {
                if (RootView* bar = self.Get()) bar->_Restart();
            },
            InterPlace::ReplayInterstitial, false);
        LogEvent::I().Level_GamePauseClose("Replay");
        return;
    }
    const pk::Ref<RootView> self(*this);
    IEnergy::Current().OpenEnergyDialog(
        [self](bool bought) {
            // Closing the dialog without buying leaves the level as it is. After a purchase,
            // _Restart still takes its one energy.
            if (!bought) return;
            if (RootView* bar = self.Get()) bar->_Restart();
        },
        [] {});
}

// Reached from callbacks that may run much later, so the manager is looked up afresh. If there is
// none, the return comes before the energy is taken, and the player pays nothing for a restart
// that can't happen.
void RootView::_Restart() {
    GameScene_Main::GameManager* manager = GameScene_Main::GameManager::I();
    if (!manager) return;
    IEnergy::Current().ModifyEnergy(-1, true, RestartPlace);
    manager->Reset();
    DB::User->WinStreak(0);
}

void RootView::_ClickNoAds(MButton&) {
    // Only the first configured row is offered. The empty check must come first, since front() on
    // an empty vector is undefined. The event is logged only if Buy reports true.
    const std::vector<const cfgStores*> rows = InternalPurchaseMgr::GetCfgs(GiftType::AdsGift);
    if (rows.empty()) return;
    if (InternalPurchaseMgr::Buy(rows.front())) LogEvent::I().Ads_NoAdsOpen("Icon");
}

} // namespace GameScene_UI_Top

namespace GameScene_Main {

void GameView::Awake() { AudioMgr::I().PlayMusic("bgm1"); }

void GameView::OnEnable() {
    Ornix::GamePlay::GuidanceBoxes::CheckPopLevelBox(ChallengeLevelManager::I().IsChallengeLevel());
}

} // namespace GameScene_Main
