/*
 * Reports a quit level and brings the player back to the home scene; SendLevelQuit has to run
 * while the game manager still holds the level.
 */
#include "game/gameplay/dialogs/LevelRoads.h"

#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/control/GameSeams.h"
#include "game/gameplay/model/Level.h"
#include "game/services/analytics/LogEvent.h"
#include "game/ui/frame/BlackCutDialog.h"

namespace LevelRoads {

void SendLevelQuit() {
    const GameScene_Main::GameManager* manager = GameScene_Main::GameManager::I();
    const Ornix::GamePlay::Level* level = manager ? manager->GetLevel() : nullptr;
    LogEvent::I().Level_Quit(level ? level->LevelDataId() : 0, level ? static_cast<int>(level->AllNodes().size()) : 0,
                             level ? static_cast<int>(level->Nodes().size()) : 0);
}

void GoHome() {
    // The steps are chained by callbacks: loading starts once the cover reports back, and the
    // cover lifts when LoadHome calls its callback.
    BlackCutDialog::Show([] { IHomeScene::Current().LoadHome([] { BlackCutDialog::Hide(); }); });
}

} // namespace LevelRoads
