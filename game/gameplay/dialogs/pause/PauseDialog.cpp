/*
 * Runs the pause menu, from which the player resumes, restarts or leaves the level. Each way out
 * is claimed once through TakeRoad and usually passes through an interstitial, whose callback then
 * acts whatever the ad's result. The level itself is changed through the handle, and energy,
 * analytics and closing are dealt with here. In a challenge, restarting is not offered and leaving
 * needs a confirmation first.
 */
#include "game/gameplay/dialogs/pause/PauseDialog.h"

#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/control/GameSeams.h"
#include "game/gameplay/dialogs/GameDialogParts.h"
#include "game/ui/frame/DialogParts.h"
#include "game/gameplay/dialogs/LevelRoads.h"
#include "game/gameplay/dialogs/challenge/ChallengeLevelMakeSureBox.h"
#include "game/player/DB.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/LogEvent.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/Image.h"

#include <string>
#include <utility>

namespace Scenes::GameScene::Pause {

namespace {
GameScene_Main::GameManager* Manager() { return GameScene_Main::GameManager::I(); }
bool IsChallenge() { return ChallengeLevelManager::I().IsChallengeLevel(); }
} // namespace

// Like leaving, this ends the win streak, with or without a manager; continuing leaves it alone.
void PauseHandle::GameRestart() {
    if (auto* manager = Manager()) manager->Reset();
    DB::User->WinStreak(0);
}

void PauseHandle::GameContinue() {
    if (auto* manager = Manager()) manager->Continue();
}

void PauseHandle::ReturnHome() {
    if (auto* manager = Manager()) manager->Clear();
    DB::User->WinStreak(0);
}

PauseDialog* PauseDialog::Create(std::unique_ptr<IPauseHandle> handle) {
    PauseDialog* dialog = UIMgr::AddTopNode<PauseDialog>(TemplatePath);
    if (!dialog) return nullptr;
    // Stored before opening, so the handle is in place when the buttons can be pressed.
    dialog->_clsHandle = std::move(handle);
    dialog->OpenSelf();
    return dialog;
}

// Uses the handle that works on the running game; the other overload accepts a different one.
PauseDialog* PauseDialog::Create() { return Create(std::make_unique<PauseHandle>()); }

void PauseDialog::Awake() {
    DialogBase::Awake();
    if (MButton* b = restartButton.Get()) b->AddClick(MButton::VoidDelegate(this, &PauseDialog::OnRestart));
    if (MButton* b = homeButton.Get()) b->AddClick(MButton::VoidDelegate(this, &PauseDialog::OnHome));
    if (MButton* b = continueButton.Get()) b->AddClick(MButton::VoidDelegate(this, &PauseDialog::OnContinue));
    if (MButton* b = closeButton.Get()) b->AddClick(MButton::VoidDelegate(this, &PauseDialog::OnCloseButton));
    // Logged on waking, so each dialog that is created counts as one pause.
    LogEvent::I().Level_GamePause();
    if (MButton* b = restartButton.Get()) b->Owner().SetActive(!IsChallenge());
}

// The first caller gets true, later ones false. The flag is not reset, so a claimed dialog has to
// be brought to its end by whoever claimed it.
bool PauseDialog::TakeRoad() {
    if (_roadTaken || IsClosing() || IsDisposed()) return false;
    _roadTaken = true;
    return true;
}

void PauseDialog::OnRestart(MButton&) {
    if (_roadTaken || IsClosing() || IsDisposed()) return;
    const pk::Ref<PauseDialog> self(*this);
    if (!IEnergy::Current().JudgeHaveEnergy()) {
        // The road stays free while the energy dialog is open, since the player may return without
        // buying. After a purchase the restart follows directly, with no interstitial, provided no
        // other button has claimed the dialog by then.
        IEnergy::Current().OpenEnergyDialog(
            [self](bool bought) {
                PauseDialog* dialog = self.Get();
                if (bought && dialog && dialog->TakeRoad()) dialog->_Restart();
            },
            [] {});
        return;
    }
    // Claimed before the ad, so no other button can act while its callback is pending.
    TakeRoad();
    AdManager::I().ShowOutsideInterstitial(
        [self](const std::string&) {
            if (PauseDialog* dialog = self.Get()) dialog->_Restart();
        },
        InterPlace::PauseInterstitial, false);
    LogEvent::I().Level_GamePauseClose("Replay");
}

// Common end of both restart paths; the caller must hold the road. One energy point is spent here,
// which is why OnRestart checks for energy first.
void PauseDialog::_Restart() {
    IEnergy::Current().ModifyEnergy(-1, true, "PauseRestart");
    if (_clsHandle) _clsHandle->GameRestart();
    LogEvent::I().Level_Reset();
    OnClose();
}

void PauseDialog::OnHome(MButton&) {
    if (_roadTaken || IsClosing() || IsDisposed()) return;
    if (!IsChallenge()) {
        if (TakeRoad()) ReturnHome();
        return;
    }
    const pk::Ref<PauseDialog> self(*this);
    // Nothing is claimed until the player confirms, so closing the box leaves the pause menu
    // usable.
    ChallengeLevelMakeSureBox::Open([self] {
        PauseDialog* dialog = self.Get();
        if (dialog && dialog->TakeRoad()) dialog->ReturnHome();
    });
}

void PauseDialog::ReturnHome() {
    IEnergy::Current().ModifyEnergy(-1, true, "PauseClickHome");
    // Must precede ReturnHome on the handle, which clears the level this event describes.
    LevelRoads::SendLevelQuit();
    LogEvent::I().Level_GamePauseClose("Home");
    if (_clsHandle) _clsHandle->ReturnHome();
    const pk::Ref<PauseDialog> self(*this);
    AdManager::I().ShowOutsideInterstitial(
        [self](const std::string&) {
            if (PauseDialog* dialog = self.Get()) dialog->OnClose();
            // Runs even when the dialog no longer exists, because the level was cleared before the
            // ad and there is nothing to go back to.
            LevelRoads::GoHome();
        },
        InterPlace::PauseInterstitial, false);
}

void PauseDialog::OnContinue(MButton&) { ContinueRoad(false); }

void PauseDialog::OnCloseButton(MButton&) { ContinueRoad(true); }

// Both buttons resume the level in the same way; fromClose only adds the "Back" event for the
// close mark.
void PauseDialog::ContinueRoad(bool fromClose) {
    if (!TakeRoad()) return;
    const pk::Ref<PauseDialog> self(*this);
    AdManager::I().ShowOutsideInterstitial(
        [self, fromClose](const std::string&) {
            PauseDialog* dialog = self.Get();
            // The dialog owns the handle, so without the dialog there is nothing left to resume
            // through.
            if (!dialog) return;
            if (dialog->_clsHandle) dialog->_clsHandle->GameContinue();
            dialog->OnClose();
            if (fromClose) LogEvent::I().Level_GamePauseClose("Back");
        },
        InterPlace::PauseInterstitial, false);
}

void PauseDialog::RegisterTemplate(pk::TemplateRegistry& templates) {
    templates.Register(std::string(TemplatePath), [](pk::SceneObject& top) {
        using namespace GameDialogParts;
        constexpr pk::Vector2 PanelSize{600, 660};
        pk::SceneObject& panel = Panel(top, PanelSize);
        DialogParts::TitleBand(panel, PanelSize, "PauseTitle");
        DialogParts::Icon(panel, "Icon", "Sprites/Hud/pause", {0, 120}, {96, 96})
            .SetColor(pk::Color{0.42f, 0.37f, 0.71f, 1});
        // Rows are 120 apart and 100 high, which leaves gaps of 20. Awake hides this first one in
        // a challenge.
        MButton& restart = Button(panel, "RestartBtn", {0, 0}, {400, 100}, "orange", "PauseRestart");
        MButton& home = Button(panel, "HomeBtn", {0, -120}, {400, 100}, "purple", "PauseHome");
        MButton& resume = Button(panel, "ContinueBtn", {0, -240}, {400, 100}, "green", "PauseContinue");
        MButton& close = DialogParts::CloseMark(panel, PanelSize);
        auto& dialog = top.AddComponent<PauseDialog>();
        dialog.root = pk::Ref<pk::SceneObject>(panel);
        dialog.restartButton = pk::Ref<MButton>(restart);
        dialog.homeButton = pk::Ref<MButton>(home);
        dialog.continueButton = pk::Ref<MButton>(resume);
        dialog.closeButton = pk::Ref<MButton>(close);
    });
}

} // namespace Scenes::GameScene::Pause
