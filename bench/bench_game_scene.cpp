// One frame of the game scene on the shipped level file with the most pieces
// (84 on 9 x 13 cells): update, routines, tweens, layout and the sorted draw
// list on the null backend. Idle, and while a tapped arrow flies off the
// board with its star flying to the counter.
#include "GameSceneSetup.h"

#include "game/core/data/DataManager.h"
#include "game/core/events/EventMgr.h"
#include "game/gameplay/control/GameManager.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/view/LevelView.h"
#include "game/player/DB.h"
#include "game/ui/frame/SceneMgr.h"
#include "game/ui/frame/SceneShells.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/null/NullBackend.h"
#include "platform/storage/MemoryPrefStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

using GameScene_Main::GameManager;
using Ornix::GamePlay::NodeBase;
using Ornix::GamePlay::Vector2Int;

constexpr int kLargestLevelFile = 103;
constexpr double kFrame = 1.0 / 60;

struct Scene {
    Scene() {
        benchscene::LoadTables(prefs, manager);
        benchscene::BuildScene(engine);
        DB::User->MaxLv(benchscene::LevelPlaying(kLargestLevelFile, "no level plays the largest level file"));
        // The one-time guidance boxes would open over the board and take
        // every tap of the bench.
        DB::User->IsShowWheelGuidence(true);
        DB::User->IsShowStepGuidence(true);
        DB::User->IsShowSawGuidence(true);
        DB::User->IsShowObstacleGuidence(true);
        DB::User->IsShowStrangeGuidence(true);
        SceneMgr::LoadScene3D(SceneShells::GameScene);
        for (int i = 0; i < 60; ++i) Frame();
        if (!GameManager::I() || !GameManager::I()->GetLevel()) throw std::runtime_error("no game scene");
    }
    ~Scene() {
        EventMgr::Clear();
        benchscene::DisposeTables();
    }

    void Frame() {
        clock.Advance(kFrame);
        engine.Frame();
    }

    // An unanswered level-up dialog would take the taps of later rounds.
    void AnswerLevelUp() {
        if (benchscene::AnswerLevelUp()) Frame();
    }

    // Taps an arrow with nothing ahead at its screen position; the cell is
    // where it stood, to check the tap reached the board.
    bool TapFlyingArrow(Vector2Int& cell) {
        GameManager& gm = *GameManager::I();
        for (NodeBase* node : gm.GetLevel()->Nodes()) {
            if (node->Type() != Ornix::GamePlay::NodeType::Arrow || node->Blocked()) continue;
            Vector2Int ahead;
            if (gm.GetLevel()->GetNextNode(node->Index(), node->GoDirection(), ahead)) continue;
            const pk::Vector3 world = gm.Root()->GetTransform().TransformPoint(gm.GetLevelView()->GetNodePositionLocal(node->Index()));
            const pk::Vector3 at = pk::Camera::Main()->WorldToScreenPoint(world);
            events.Post({pk::PointerPhase::Down, pk::kMousePointer, {at.x, at.y}});
            events.Post({pk::PointerPhase::Up, pk::kMousePointer, {at.x, at.y}});
            cell = node->Index();
            return true;
        }
        return false;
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

void BM_GameSceneFrameIdle(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.Frame();
    state.counters["pieces"] = static_cast<double>(GameManager::I()->GetLevel()->Nodes().size());
    state.counters["draws"] = static_cast<double>(scene.backend.LastFrame().Size());
    // A frame's time as a share of a 60 Hz frame; the console prints it as a
    // time with an SI prefix: 5.0ms reads 0.005 of the frame (0.5%).
    state.counters["of_60Hz_frame"] =
        benchmark::Counter(1.0 / 60, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameSceneFrameIdle)->Unit(benchmark::kMicrosecond);

// Each round rebuilds the board untimed, taps a free arrow, and times the
// 30 frames (0.5 s) of its flight off the board.
void BM_GameSceneFrameFlyOut(benchmark::State& state) {
    Scene scene;
    int frame = 30;
    Vector2Int tapped;
    bool tapping = false;
    for (auto _ : state) {
        if (frame == 30) {
            state.PauseTiming();
            if (tapping && GameManager::I()->GetLevel()->GetNode(tapped)) {
                state.SkipWithError("the tap did not reach the board");
                break;
            }
            scene.AnswerLevelUp();
            GameManager::I()->Reset();
            scene.Frame();
            tapping = scene.TapFlyingArrow(tapped);
            if (!tapping) {
                state.SkipWithError("no arrow can fly off");
                break;
            }
            frame = 0;
            state.ResumeTiming();
        }
        scene.Frame();
        ++frame;
    }
}
BENCHMARK(BM_GameSceneFrameFlyOut)->Unit(benchmark::kMicrosecond);

} // namespace
