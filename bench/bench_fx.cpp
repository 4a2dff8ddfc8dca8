// One frame of effects on the null backend: 50 moving trails, 10 emitters
// of 100 live particles each and 50 skeletons playing their idle loops,
// simulated and drawn into the draw list.
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/null/NullBackend.h"
#include "platform/storage/Resources.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {
// Measures the cost of one engine frame for a chosen mix of effects, together or one kind at a
// time. The benchmark argument picks the mix, Build fills the scene with it, and a manual clock
// moves time on by one fixed step before each frame, so the simulated time does not depend on how
// fast the machine runs. Warm-up frames run before the timed loop, and the size of the last draw
// list is reported beside the timing.
constexpr int kTrails = 50;
constexpr int kEmitters = 10;
constexpr int kSkeletons = 50;
constexpr double kFrame = 1.0 / 60;

// The values index the label table in BM_FxFrame, so both must keep the same order.
enum Mix { All, Trails, Particles, Skeletons };

// Drives a trail round a circle, as a sliding arrow would sweep the board.
class Circler : public pk::Component {
public:
    explicit Circler(float phase) : _phase(phase) {}

protected:
    void Update() override {
        // At 3 radians a second on a radius of 4 the object covers 12 units a second, or 0.2 a
        // frame, well over the trail's minimum vertex distance of 0.05.
        const auto t = static_cast<float>(GetEngine().GetClock().Time()) * 3 + _phase;
        GetTransform().SetLocalPosition({4 * std::cos(t), 4 * std::sin(t), 0});
    }

private:
    float _phase;
};

void Build(pk::Engine& engine, Mix mix) {
    auto& eye = engine.CreateObject("Camera");
    eye.GetTransform().SetLocalPosition({0, 0, -10});
    eye.AddComponent<pk::Camera>().SetOrthographicSize(12);
    if (mix == All || mix == Trails) {
        for (int i = 0; i < kTrails; ++i) {
            auto& o = engine.CreateObject("trail");
            // Phases run from 0 to 49 * 0.125 = 6.125, just under a full turn, which spreads the
            // trails round the circle.
            o.AddComponent<Circler>(static_cast<float>(i) * 0.125f);
            auto& trail = o.AddComponent<pk::TrailRenderer>();
            trail.SetTime(0.3f);
            trail.SetMinVertexDistance(0.05f);
            trail.SetStartColor({0.2f, 0.6f, 0.9f, 1});
        }
    }
    if (mix == All || mix == Particles) {
        pk::ParticleSettings s;
        // 100 particles a second, each living 1 second, settle at 100 alive, which is also the
        // cap.
        s.rateOverTime = 100;
        s.startLifetime = 1;
        s.maxParticles = 100;
        s.startSpeed = {1, 3};
        s.startSize = {0.1f, 0.3f};
        s.gravity = {0, -3, 0};
        s.sizeOverLifetime = pk::Keyframes<float>({{0, 1}, {1, 0}});
        s.colorOverLifetime = pk::Keyframes<pk::Color>({{0, pk::Color::White()}, {1, pk::Color{1, 1, 1, 0}}});
        s.sprite = "Sprites/pixel";
        for (int i = 0; i < kEmitters; ++i) {
            auto& o = engine.CreateObject("emitter");
            o.GetTransform().SetLocalPosition({static_cast<float>(i) - 5, 0, 0});
            // The index as seed gives each emitter its own sequence, the same on every run.
            o.AddComponent<pk::ParticleSystem>(s).SetSeed(static_cast<std::uint32_t>(i));
        }
    }
    if (mix == All || mix == Skeletons) {
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        const auto data = pk::SkeletonData::Load("Skeletons/Skin1");
        const char* directions[] = {"left", "right", "up", "down"};
        const char* keys[] = {"red", "blue", "green", "yellow"};
        // If the skeleton data fails to load, the loop adds nothing.
        for (int i = 0; i < kSkeletons && data; ++i) {
            auto& o = engine.CreateObject("piece");
            o.GetTransform().SetLocalPosition({static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 2, 0});
            auto& skeleton = o.AddComponent<pk::SkeletonAnimation>(data);
            skeleton.SetSkin(keys[i % 4]);
            skeleton.State().SetAnimation(0, std::string("idle_") + directions[i % 4], true);
        }
    }
}

void BM_FxFrame(benchmark::State& state) {
    const auto mix = static_cast<Mix>(state.range(0));
    pk::ManualClock clock;
    pk::Engine engine(clock);
    pk::NullBackend backend({720, 1280});
    pk::RenderSystem renderSystem(engine, backend);
    Build(engine, mix);
    // 120 frames are 2 seconds, longer than the 1 second particle life and the 0.3 second trail
    // time.
    for (int i = 0; i < 120; ++i) {  // to steady state: full trails, 100 particles per emitter
        clock.Advance(kFrame);
        engine.Frame();
    }
    for (auto _ : state) {
        clock.Advance(kFrame);
        engine.Frame();
        benchmark::DoNotOptimize(backend.LastFrame().Size());
    }
    state.counters["entries"] = static_cast<double>(backend.LastFrame().Size());
    static const char* const names[] = {"all", "trails", "particles", "skeletons"};
    state.SetLabel(names[mix]);
}
BENCHMARK(BM_FxFrame)->Arg(All)->Arg(Trails)->Arg(Particles)->Arg(Skeletons)->Unit(benchmark::kMicrosecond);
} // namespace
