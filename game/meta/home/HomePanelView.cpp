/*
 * Runs the home panel: it shows the level to play and turns taps into actions. Awake wires the
 * buttons, and Start chooses between the challenge word and the level number. Play checks energy
 * before entering the game, and the room button asks the bottom view for another panel by event.
 */
#include "game/meta/home/HomePanelView.h"

#include "game/core/events/EventMgr.h"
#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/gameplay/control/GameSeams.h"
#include "game/meta/home/MainSceneBottomView.h"
#include "game/player/DB.h"
#include "game/services/analytics/LogEvent.h"
#include "game/ui/frame/BlackCutDialog.h"
#include "game/ui/frame/WaitingDialog.h"

void HomePanelView::Awake() {
    UIBase::Awake();
    if (MButton* b = playButton.Get()) b->AddClick(MButton::VoidDelegate(this, &HomePanelView::ClickGoLevel));
    if (MButton* b = roomButton.Get()) b->AddClick(MButton::VoidDelegate(this, &HomePanelView::ClickGoRoomDesign));
}

void HomePanelView::Start() {
    MText* label = levelTex.Get();
    const bool challenge = ChallengeLevelManager::I().IsChallengeLevel();
    if (pk::SceneObject* badge = challengeObject.Get()) badge->SetActive(challenge);
    if (!label) return;
    if (challenge) {
        // A plain word, not a language text: a change of language leaves it.
        label->SetEventFunc(LanguageManager::EventFunc([] {}));
        label->SetText(std::string(ChallengeLabel));
        return;
    }
    // The handler redraws the number when the language changes; the direct call after it draws it
    // the first time.
    label->SetEventFunc(LanguageManager::EventFunc(this, &HomePanelView::RefreshLevel));
    RefreshLevel();
}

void HomePanelView::RefreshLevel() {
    // Without a loaded user the label shows level 1.
    if (MText* label = levelTex.Get()) label->Set(DB::User ? DB::User->MaxLv() : 1);
}

void HomePanelView::ClickGoLevel(MButton&) {
    LogEvent::I().HomeButtonClick("Level");
    // Energy is only checked here, not deducted; without enough, the energy dialog opens instead
    // of the game.
    if (IEnergy::Current().JudgeHaveEnergy()) BlackCutDialog::EnterGame();
    else IEnergy::Current().OpenEnergyDialog(nullptr, nullptr);
}

void HomePanelView::ClickGoRoomDesign(MButton&) {
    // Invisible: it only keeps taps off while the panel changes.
    WaitingDialog::Open(0.3f, -1);
    // MainSceneBottomView listens for this key and passes the type to its GotoPanel, so this panel
    // needs no pointer to it.
    EventMgr::EmitC<MainSceneBottomView>(MainSceneBottomView::GotoPanelKey, PanelButtonType::Room);
}
