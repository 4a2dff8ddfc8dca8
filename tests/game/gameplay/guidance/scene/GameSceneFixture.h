/*
 * Runs the game scene headless, so that a test can enter a level, let time pass, tap pieces and
 * read what happened. Enter() must come first: it loads the scene and fills in the tutorials
 * pointer, and the view lookups and taps need the loaded board and camera. Time moves only through
 * Frame() and Run(), while hint stage changes are written to the trail as they are raised.
 */
#pragma once

#include "GuidanceFixture.h"  // Trail, ForgetRecords
#include "tests/game/gameplay/GameSceneWorld.h"

#include "game/core/config/ConfigManager.h"
#include "game/gameplay/control/ChallengeLevelManager.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/control/GameSceneTemplates.h"
#include "game/gameplay/control/LevelManager.h"
#include "game/gameplay/guidance/LevelTutorials.h"
#include "game/gameplay/progress/UserLevelMgr.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/NodeViewBase.h"
#include "game/ui/frame/SceneMgr.h"
#include "platform/storage/Resources.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/Witness.h"

namespace guidancetest {

// The game scene as the program enters it, on the shipped tables and levels:
// the real engine headless on a manual clock, the null backend, the game
// scene's templates and the UI roots. Each test sets the player's level,
// then Enter()s.
class GameSceneFixture : public ::testing::Test, protected GameSceneWorld {
protected:
    using GameManager = GameScene_Main::GameManager;

    GameSceneFixture() {
        LoadTables();
        RegisterTemplates();
        UIRoots::Build(engine).HandOver();
        stages.Subscribe<HintStageChangeEvent>(
            [this](const HintStageChangeEvent& e) { trail.Add(e.IsHintStage() ? "hint on" : "hint off"); });
    }
    // The scene goes first and at once, while the managers its objects may use still exist and
    // because no further frame is run. The subscription ends before the trail it writes to is
    // destroyed, and the store is detached last.
    ~GameSceneFixture() override {
        if (pk::SceneObject* scene = SceneMgr::GetCurScene3D()) engine.DestroyImmediate(*scene);
        HintManager::I().Destroy();
        HintManager::Dispose();
        UserLevelMgr::Dispose();
        LevelManager::Dispose();
        ChallengeLevelManager::Dispose();
        stages.Dispose();
        EventMgr::Clear();
        ConfigManager::Clear();
        ForgetRecords();
        Store::SetStore(nullptr);
    }

    // Returns void because the ASSERT macros need it; they leave only this function, not the
    // calling test.
    void Enter(int maxLv) {
        DB::User->MaxLv(maxLv);
        HintManager::I().InitData();
        SceneMgr::LoadScene3D("GameScene");
        // The first frame takes in the scene load without moving the clock, so a test starts with
        // exactly 0.5 s on the board. Waits measured from the level build must count that in.
        Frame(0);
        Run(0.5);
        ASSERT_NE(Manager(), nullptr);
        ASSERT_NE(Level(), nullptr);
        pk::SceneObject* owner = SceneMgr::GetCurScene3D()->Find("LevelTutorials");
        tutorials = owner ? owner->GetComponent<LevelTutorials>() : nullptr;
        ASSERT_NE(tutorials, nullptr);
        // Drops what entering the scene wrote, so a test reads only the events it causes.
        trail.Take();
    }

    void Frame(double step = 0.1) {
        clock.Advance(step);
        engine.Frame();
    }
    void Run(double seconds, double step = 0.1) {
        // Rounded, not cut off: 0.3 / 0.1 comes out just below 3 in floating point, and a plain
        // cast would run 2 frames instead of 3.
        const int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) Frame(step);
    }

    GameManager* Manager() const { return GameManager::I(); }
    Ornix::GamePlay::Level* Level() const { return Manager() ? Manager()->GetLevel() : nullptr; }
    pk::SceneObject* ViewObject(const NodeBase* node) const {
        auto* view = Manager()->GetLevelView()->FindView(node);
        return view ? view->SceneObject() : nullptr;
    }
    // The first arrow of the board, in board order, that can / cannot move.
    NodeBase* FirstArrow(bool movable) const {
        for (NodeBase* node : Level()->Nodes())
            if (node->Type() == NodeType::Arrow && Level()->IsNodeMovable(*node) == movable) return node;
        return nullptr;
    }
    // A tap at the piece's screen position, through the real hit testing.
    void Tap(const NodeBase& node) {
        const pk::Vector3 local = Manager()->GetLevelView()->GetNodePositionLocal(node.Index());
        const pk::Vector3 world = Manager()->Root()->GetTransform().TransformPoint(local);
        const pk::Vector3 screen = pk::Camera::Main()->WorldToScreenPoint(world);
        // Down and up are posted at the same point before a single frame, which makes a tap
        // without a drag. The tap itself takes 0.1 s of game time.
        events.Post({pk::PointerPhase::Down, pk::kMousePointer, {screen.x, screen.y}});
        events.Post({pk::PointerPhase::Up, pk::kMousePointer, {screen.x, screen.y}});
        Frame();
    }

    Trail trail;
    Tolvane::EventSystem::EventSubscriber stages;
    // Null until Enter() has found it; the component belongs to the scene.
    LevelTutorials* tutorials = nullptr;
};

} // namespace guidancetest
