// The busiest moment of the game scene on the largest shipped board with a
// wheel (75 pieces on 9 x 13 cells): an arrow flies off with its trail and
// click effect while the wheel turns and carries its pieces. One frame:
// update, routines, tweens, layout and the sorted draw list, on the null
// backend, and the same frame drawn by SDL's software renderer.
#include "GameSceneSetup.h"

#include "game/core/data/DataManager.h"
#include "game/core/events/EventMgr.h"
#include "game/gameplay/control/GameManager.h"
#include "game/core/events/EventSubscriber.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/view/LevelView.h"
#include "game/meta/skins/SkinColoring.h"
#include "game/meta/skins/SkinManager.h"
#include "game/player/DB.h"
#include "game/ui/frame/SceneMgr.h"
#include "game/ui/frame/SceneShells.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/null/NullBackend.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/render/sdl/SdlWindow.h"
#include "platform/storage/MemoryPrefStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

using GameScene_Main::GameManager;
using Ornix::GamePlay::NodeBase;
using Ornix::GamePlay::NodeType;
using Ornix::GamePlay::Vector2Int;

constexpr int kLargestWheelLevelFile = 154;
constexpr double kFrame = 1.0 / 60;
constexpr int kTurnFrames = 20;  // 0.3 s and the frames that end it
const pk::Vector2 kScreen{720, 1280};

struct Scene {
    explicit Scene(pk::RenderBackend& backend) : render(engine, backend) {
        benchscene::LoadTables(prefs, manager);
        SkinManager::I().InitData();
        SkinColoring::InstallSeam();
        benchscene::BuildScene(engine);
        DB::User->IsShowWheelGuidence(true);
        DB::User->IsShowStepGuidence(true);
        DB::User->IsShowSawGuidence(true);
        DB::User->IsShowObstacleGuidence(true);
        DB::User->IsShowStrangeGuidence(true);
        DB::User->MaxLv(benchscene::LevelPlaying(kLargestWheelLevelFile, "no level plays the largest wheel level file"));
        SceneMgr::LoadScene3D(SceneShells::GameScene);
        for (int i = 0; i < 60; ++i) Frame();
        if (!GameManager::I() || !GameManager::I()->GetLevel()) throw std::runtime_error("no game scene");
    }
    ~Scene() {
        EventMgr::Clear();
        ISkinColoring::Install(nullptr);
        SkinManager::Dispose();
        benchscene::DisposeTables();
        pk::Log::SetEnabled(true);
    }

    void Frame() {
        clock.Advance(kFrame);
        engine.Frame();
    }

    // An unanswered level-up dialog would take the taps of later rounds.
    void AnswerLevelUp() {
        if (benchscene::AnswerLevelUp()) Frame();
    }

    // A fly-out, then the wheel's turn on the next frame.
    bool StartBusyMoment() {
        GameManager& gm = *GameManager::I();
        const NodeBase* wheel = nullptr;
        const NodeBase* flyer = nullptr;
        for (NodeBase* node : gm.GetLevel()->Nodes()) {
            if (node->Type() == NodeType::Wheel) wheel = node;
            Vector2Int ahead;
            if (!flyer && node->Type() == NodeType::Arrow && !node->Blocked() &&
                !gm.GetLevel()->GetNextNode(node->Index(), node->GoDirection(), ahead))
                flyer = node;
        }
        if (!wheel || !flyer) return false;
        // Straight to the game manager, as board input does: the bench times
        // the board, not the pointer's way through the UI.
        gm.OnNodeClick(flyer->Index());
        Frame();
        gm.OnNodeClick(wheel->Index());
        return true;
    }

    pk::MemoryPrefStore prefs;
    Tolvane::DataCenter::DataManager manager;
    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::TweenManager tweens{engine};
    pk::RenderSystem render;
    pk::UiSystem ui{engine, kScreen};
    pk::EventSystem events{engine};
};

// Each round rebuilds the board untimed, starts the busy moment and times
// the frames of the turn.
void Run(benchmark::State& state, pk::RenderBackend& backend) {
    Scene scene(backend);
    int turns = 0, rounds = 0;
    Tolvane::EventSystem::EventSubscriber counter;
    counter.Subscribe<Ornix::GamePlay::NodeWillRotateEvent>([&](const Ornix::GamePlay::NodeWillRotateEvent&) { ++turns; });
    int frame = kTurnFrames;
    for (auto _ : state) {
        if (frame == kTurnFrames) {
            state.PauseTiming();
            scene.AnswerLevelUp();
            GameManager::I()->Reset();
            scene.Frame();
            if (!scene.StartBusyMoment()) state.SkipWithError("no wheel or no arrow that can fly off");
            ++rounds;
            frame = 0;
            state.ResumeTiming();
        }
        scene.Frame();
        ++frame;
    }
    state.counters["pieces"] = static_cast<double>(GameManager::I()->GetLevel()->Nodes().size());
    // Every timed round holds a turn (1 when each round's tap turned the wheel).
    state.counters["turns_per_round"] = rounds ? static_cast<double>(turns) / rounds : 0;
    // A frame's time as a share of a 60 Hz frame; the console prints it as a
    // time with an SI prefix: 5.0ms reads 0.005 of the frame (0.5%).
    state.counters["of_60Hz_frame"] =
        benchmark::Counter(1.0 / 60, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WheelTurnFrame_Null(benchmark::State& state) {
    pk::NullBackend backend{kScreen};
    Run(state, backend);
    state.counters["draws"] = static_cast<double>(backend.LastFrame().Size());
}
BENCHMARK(BM_WheelTurnFrame_Null)->Unit(benchmark::kMicrosecond);

void BM_WheelTurnFrame_SdlSoftware(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = pk::SdlWindow::Open({.title = "bench", .width = 720, .height = 1280, .hidden = true});
    if (!window) {
        state.SkipWithError("no window on the dummy video driver");
        return;
    }
    pk::SdlBackend backend(window->Renderer(), kScreen);
    if (!backend.Ready()) {
        state.SkipWithError("the software renderer cannot draw off screen");
        return;
    }
    Run(state, backend);
}
BENCHMARK(BM_WheelTurnFrame_SdlSoftware)->Unit(benchmark::kMicrosecond);

} // namespace
