/*
 * Settles how a level ends. A win takes two steps: ProcessVictory claims the Victory status and
 * records the result, then ShowVictoryDialog, reached later from GameManager's pass routine, turns
 * the leftover steps into star flights and shows the dialog when they are done. A loss takes one
 * step, started by the board's failure event. Both ends ask ModifyGameStatus for an unforced
 * change first, so whichever comes first wins and a later one has no effect.
 */
#include "game/core/timers/TimeManager.h"
#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/gameplay/control/FailControl.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/control/VictoryControl.h"
#include "game/gameplay/dialogs/failure/FailureDialog.h"
#include "game/gameplay/hud/StarControl.h"
#include "game/gameplay/hud/StepControl.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Level.h"
#include "game/player/DB.h"
#include "game/services/ads/AdManager.h"
#include "game/services/analytics/LogEvent.h"
#include "platform/engine/Log.h"

#include <memory>
#include <string>

namespace GameScene_Main {
namespace {

int UseNum(PropID id) { return DB::Bag ? DB::Bag->GetUseNum(id) : 0; }

// Next level once every star flight has landed; the manager may be gone by
// then (the player left the scene), and then nothing happens.
void GoOnWhenLanded() {
    GameManager* manager = GameManager::I();
    if (!manager) return;
    if (manager->GetStarControl().AnimNumber > 0) {
        // Each poll arms only the next one, so the chain stops by itself at the first call that
        // finds no flight counted or no manager.
        Tolvane::Time::TimeManager::SetupInvoke(IVictoryDialog::LandedPollSeconds, pk::Ref<pk::EngineObject>(manager),
                                                &GoOnWhenLanded);
        return;
    }
    manager->Next();
}

} // namespace

void IVictoryDialog::Show() {
    // Both branches must finish before GoOnWhenLanded, which calls Next at once when no star is in
    // flight.
    if (ChallengeLevelManager::I().IsChallengeLevel()) {
        pk::Log::Info("victory dialog not built yet: challenge won, going on to level " +
                      std::to_string(DB::User->MaxLv()));
        ChallengeLevelManager::I().UpdateChallengeLevelInfo(false, true);
    } else {
        // Next builds the level that MaxLv names, so the raise is what moves the player on: a win
        // on level 12 stores 13 and _Init then plays 13.
        DB::User->MaxLv(DB::User->MaxLv() + 1);
        pk::Log::Info("victory dialog not built yet: going on to level " + std::to_string(DB::User->MaxLv()));
    }
    GoOnWhenLanded();
}

bool VictoryControl::ProcessVictory() {
    GameManager* manager = GameManager::I();
    // The change is granted only from Playing or Waiting, so a repeated pass, or one after a
    // failure, returns here without touching the streak or the analytics.
    if (!manager || !manager->ModifyGameStatus(GameStatus::Victory, false)) return false;
    DB::User->WinStreak(DB::User->WinStreak() + 1);
    const Ornix::GamePlay::Level* level = manager->GetLevel();
    LogEvent::I().Level_Victory(level ? level->LevelDataId() : 0, level ? static_cast<int>(level->AllNodes().size()) : 0,
                                UseNum(PropID::Back), UseNum(PropID::Hammer), DB::User->SumStarLevel());
    return true;
}

void VictoryControl::ShowVictoryDialog() {
    GameManager* manager = GameManager::I();
    if (!manager || manager->Status() != GameStatus::Victory) return;
    AdManager::I().HideBanner();
    // The step control belongs to the manager, not to the board, so its count is still there after
    // the pass routine has cleared the level. The step callback holds it by reference, while the
    // closing callback looks the manager up again because the scene or the status may have changed
    // during the flights.
    GameScene_Time::StepControl& steps = manager->GetStepControl();
    // The dialog opens once the last bonus star has landed (at once without steps left).
    manager->GetStarControl().AddTimeStars(
        steps.Steps, steps.GetUIPosition(), [&steps](int left) { steps.SetResidueSteps(left); }, [] {
            GameManager* live = GameManager::I();
            if (live && live->Status() == GameStatus::Victory) IVictoryDialog::Current().Show();
        });
}

FailControl::FailControl() {
    // The handler captures this, so GameManager::Destructor calls Destroy to drop the subscription
    // while the object still exists.
    _eventSubscriber.Subscribe<Ornix::GamePlay::GameFailedEvent>([this](const Ornix::GamePlay::GameFailedEvent&) { LevelFail(); });
}

void FailControl::LevelFail() {
    GameManager* manager = GameManager::I();
    // Once Failure is set, no unforced change leaves it; Revive forces Playing, and a new build
    // starts over from None.
    if (!manager || !manager->ModifyGameStatus(GameStatus::Failure, false)) return;
    const Ornix::GamePlay::Level* level = manager->GetLevel();
    LogEvent::I().Level_Fail(level ? level->LevelDataId() : 0, level ? static_cast<int>(level->AllNodes().size()) : 0,
                             level ? static_cast<int>(level->Nodes().size()) : 0, UseNum(PropID::Back),
                             UseNum(PropID::Hammer));
    AdManager::I().HideBanner();
    using namespace Scenes::GameScene::Failure;
    if (!FailureDialog::CreateFail(std::make_unique<FailureHandle>()))
        pk::Log::Error("FailControl: no failure dialog template; the lost level stays on the screen");
}

} // namespace GameScene_Main
