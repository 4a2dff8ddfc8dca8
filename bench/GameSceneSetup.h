#pragma once

// The steps the game-scene benches build their scene with, as the program
// enters it: fresh player records on the shipped tables and levels, the
// game scene's templates and the UI roots.
#include "game/core/config/ConfigManager.h"
#include "game/core/data/DataManager.h"
#include "game/core/data/LocalStoreOperator.h"
#include "game/core/events/EventMgr.h"
#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/gameplay/control/GameSceneTemplates.h"
#include "game/gameplay/control/LevelManager.h"
#include "game/gameplay/guidance/HintManager.h"
#include "game/gameplay/progress/UserLevelMgr.h"
#include "game/gameplay/progress/UserLevelUpDialog.h"
#include "game/player/DB.h"
#include "game/ui/frame/FrameTemplates.h"
#include "game/ui/frame/SceneShells.h"
#include "game/ui/frame/UIMgr.h"
#include "game/ui/frame/UIRoots.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/MemoryPrefStore.h"
#include "platform/storage/Resources.h"

#include <stdexcept>
#include <string>

namespace benchscene {

using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;

// Quiet logs, fresh records in `prefs`, the tables, levels and hints loaded.
inline void LoadTables(pk::MemoryPrefStore& prefs, Tolvane::DataCenter::DataManager& manager) {
    pk::Log::SetEnabled(false);
    Store::SetStore(&prefs);
    EventMgr::Clear();
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    DB::Init(manager);
    ConfigManager::Initialized();
    LevelManager::I().InitData();
    ChallengeLevelManager::I().InitData();
    HintManager::I().InitData();
}

// The game scene's templates, the frame's, the scene shells and the UI roots.
inline void BuildScene(pk::Engine& engine) {
    GameSceneTemplates::Register(engine.Templates());
    FrameTemplates::Register(engine.Templates());
    SceneShells::Register(engine.Templates());
    UIRoots::Build(engine).HandOver();
}

// Lets go of the tables and the records' store, after the bench's own
// teardown.
inline void DisposeTables() {
    HintManager::Dispose();
    LevelManager::Dispose();
    ChallengeLevelManager::Dispose();
    ConfigManager::Clear();
    Store::SetStore(nullptr);
}

// The first level number that plays a level file (the level choice is
// seeded by the number); throws `missing` when none up to 1000 does.
inline int LevelPlaying(int levelFile, const std::string& missing) {
    for (int lv = 1; lv <= 1000; ++lv) {
        DB::User->MaxLv(lv);
        const auto info = LevelManager::I().ChooseLevelData();
        if (info && info->data.LevelShape == levelFile) return lv;
    }
    throw std::runtime_error(missing);
}

// Every tenth piece cleared raises the player's level, and its dialog covers
// the board until answered: closes an open one and lets the board's held
// check go on. True when there was one (the caller then runs a frame).
inline bool AnswerLevelUp() {
    UIMgr::Entry entry;
    if (!UIMgr::TryGet<UserLevelUpDialog>(entry)) return false;
    if (auto* dialog = dynamic_cast<UserLevelUpDialog*>(entry->UIBase.Get())) dialog->Dispose();
    UserLevelMgr::I().ContinueHeldCheck();
    return true;
}

} // namespace benchscene
