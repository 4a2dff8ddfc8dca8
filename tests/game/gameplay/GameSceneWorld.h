#pragma once

#include "game/core/config/ConfigManager.h"
#include "game/core/data/DataManager.h"
#include "game/core/data/LocalStoreOperator.h"
#include "game/core/events/EventMgr.h"
#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/gameplay/control/GameSceneTemplates.h"
#include "game/gameplay/control/LevelManager.h"
#include "game/player/DB.h"
#include "game/ui/frame/FrameTemplates.h"
#include "game/ui/frame/SceneShells.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/null/NullBackend.h"
#include "platform/storage/MemoryPrefStore.h"
#include "platform/storage/Resources.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

// What the game scene stands on in the scene tests: the real engine headless
// on a manual clock with the null backend, layout, pointer dispatch and
// tweens, and the player's records in memory. The fixtures build on it in
// their own order and tear down their own way.
struct GameSceneWorld {
    using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;

    // Fresh player records on the shipped tables and levels.
    void LoadTables() {
        Store::SetStore(&prefs);
        EventMgr::Clear();
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        DB::Init(manager);
        ConfigManager::Initialized();
        LevelManager::I().InitData();
        ChallengeLevelManager::I().InitData();
    }
    // The game scene's templates, the frame's and the scene shells.
    void RegisterTemplates() {
        GameSceneTemplates::Register(engine.Templates());
        FrameTemplates::Register(engine.Templates());
        SceneShells::Register(engine.Templates());
    }

    pk::MemoryPrefStore prefs;
    Tolvane::DataCenter::DataManager manager;
    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::TweenManager tweens{engine};
    pk::NullBackend backend{{720, 1280}};
    pk::RenderSystem render{engine, backend};
    pk::UiSystem ui{engine, backend.ScreenSize()};
    pk::EventSystem events{engine};
};
