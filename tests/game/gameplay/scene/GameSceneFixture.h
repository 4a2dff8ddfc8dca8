#pragma once

#include "tests/game/gameplay/GameSceneWorld.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/config/level_const.h"
#include "game/core/data/DataManager.h"
#include "game/core/data/LocalStoreOperator.h"
#include "game/core/events/EventMgr.h"
#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/control/GameSceneTemplates.h"
#include "game/gameplay/control/LevelManager.h"
#include "game/gameplay/control/LevelScaleSize.h"
#include "game/gameplay/guidance/GuidanceBoxes.h"
#include "game/gameplay/guidance/GuidenceBoxDialogs.h"
#include "game/gameplay/guidance/HintManager.h"
#include "game/gameplay/hud/StarControl.h"
#include "game/gameplay/hud/StepControl.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/view/LevelView.h"
#include "game/player/DB.h"
#include "game/ui/frame/FrameTemplates.h"
#include "game/ui/frame/SceneMgr.h"
#include "game/ui/frame/SceneShells.h"
#include "game/ui/frame/UIMgr.h"
#include "game/ui/frame/UIRoots.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/null/NullBackend.h"
#include "platform/storage/MemoryPrefStore.h"
#include "platform/storage/Resources.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace Ornix::GamePlay {
inline void PrintTo(Vector2Int c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }
} // namespace Ornix::GamePlay

// The game scene as the program enters it: the real engine headless on a
// virtual clock with the null backend, layout, pointer dispatch and tweens;
// fresh player records, the shipped tables and levels. Taps go through the
// real hit testing at screen positions.
class GameSceneFixture : public ::testing::Test, protected GameSceneWorld {
protected:
    using GameManager = GameScene_Main::GameManager;
    using GameStatus = GameScene_Main::GameStatus;
    using Level = Ornix::GamePlay::Level;
    using LevelView = Ornix::GamePlay::LevelView;
    using Vector2Int = Ornix::GamePlay::Vector2Int;

    GameSceneFixture() {
        LoadTables();
        HintManager::I().InitData();
        RegisterTemplates();
        roots = UIRoots::Build(engine);
        roots.HandOver();
        Frame(0);
    }
    ~GameSceneFixture() override {
        EventMgr::Clear();
        HintManager::Dispose();
        LevelManager::Dispose();
        ChallengeLevelManager::Dispose();
        ConfigManager::Clear();
        Store::SetStore(nullptr);
    }

    void Frame(double step = 1.0 / 60) {
        clock.Advance(step);
        engine.Frame();
    }
    void Run(double seconds, double step = 1.0 / 60) {
        const int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) Frame(step);
    }

    // The one-time guidance boxes open over the board and take its taps.
    static void MarkGuidanceSeen() {
        DB::User->IsShowWheelGuidence(true);
        DB::User->IsShowObstacleGuidence(true);
        DB::User->IsShowSawGuidence(true);
    }

    // Loads the game scene on the stored level and runs until it is built.
    // The how-to box of the very first level is answered unless kept.
    void Enter(int level, bool keepLevelBox = false) {
        DB::User->MaxLv(level);
        SceneMgr::LoadScene3D(SceneShells::GameScene);
        Run(0.5);
        ASSERT_NE(GameManager::I(), nullptr);
        ASSERT_NE(GM().GetLevel(), nullptr);
        if (!keepLevelBox) AnswerLevelBox();
    }

    static DialogBase* OpenLevelBox() {
        UIMgr::Entry entry;
        if (!UIMgr::TryGet<StrangeGuidenceBox>(entry)) return nullptr;
        auto* box = dynamic_cast<DialogBase*>(entry->UIBase.Get());
        return box && box->Owner().Name() == pk::TemplateRegistry::NameOf(Ornix::GamePlay::GuidanceBoxes::LevelBoxPath) ? box : nullptr;
    }
    // Taps the how-to box's button, as a player does, when it is open.
    void AnswerLevelBox() {
        DialogBase* box = OpenLevelBox();
        if (!box) return;
        TapObject(*box->Owner().Find("Panel/OkBtn"));
        Run(0.5);
    }
    void TapObject(pk::SceneObject& o) {
        const auto corners = pk::RectTransform::Of(o).WorldCorners();
        Tap(pk::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }

    // The first level number that plays a level file (the level choice is
    // seeded by the number); 0 when none up to 1000 does.
    static int LevelPlaying(int levelFile) {
        const int kept = DB::User->MaxLv();
        int found = 0;
        for (int lv = 1; lv <= 1000 && found == 0; ++lv) {
            DB::User->MaxLv(lv);
            const auto info = LevelManager::I().ChooseLevelData();
            if (info && info->data.LevelShape == levelFile) found = lv;
        }
        DB::User->MaxLv(kept);
        return found;
    }

    GameManager& GM() const { return *GameManager::I(); }
    Level& Board() const { return *GM().GetLevel(); }
    LevelView& View() const { return *GM().GetLevelView(); }
    pk::Camera& Camera() const { return *pk::Camera::Main(); }

    // Where a board point (in the root's local units) shows on the screen.
    pk::Vector2 ScreenOf(pk::Vector3 local) const {
        const pk::Vector3 world = GM().Root()->GetTransform().TransformPoint(local);
        const pk::Vector3 screen = Camera().WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    pk::Vector2 ScreenOfCell(Vector2Int cell) const { return ScreenOf(View().GetNodePositionLocal(cell)); }

    void Tap(pk::Vector2 at) {
        events.Post({pk::PointerPhase::Down, pk::kMousePointer, at});
        events.Post({pk::PointerPhase::Up, pk::kMousePointer, at});
        Frame();
    }
    void TapCell(Vector2Int cell) { Tap(ScreenOfCell(cell)); }

    UIRoots roots;
};
