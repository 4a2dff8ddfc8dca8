// The tween load the game sets room for at start-up: 500 tweens and 50
// sequences, all running, advanced by one frame of the tween update.
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_TweenFrame(benchmark::State& state) {
    pk::ManualClock clock;
    pk::Engine engine(clock);
    pk::TweenManager tweens(engine);
    tweens.SetCapacity(500, 50);

    std::vector<pk::SceneObject*> objects;
    for (int i = 0; i < 100; ++i) objects.push_back(&engine.CreateObject("o"));
    float sink = 0;
    // 400 loose tweens of transforms and values, endless so that the load stays constant.
    for (int i = 0; i < 100; ++i) {
        pk::Transform& tf = objects[i]->GetTransform();
        tweens.LocalMove(tf, {1, 2, 0}, 0.5f).SetLoops(-1, pk::LoopType::Yoyo);
        tweens.LocalRotateBy(tf, -360, 2).SetLoops(-1).SetEase(pk::Ease::Linear);
        tweens.Count(0.0f, 1.0f, 0.3f, [&sink](float v) { sink += v; }).SetLoops(-1).SetId("count");
        tweens.Count(0, 100, 1.0f, [&sink](int v) { sink += static_cast<float>(v); }).SetLoops(-1);
    }
    // 50 sequences of two nested tweens each (the other 100 tweens) and two callbacks.
    for (int i = 0; i < 50; ++i) {
        pk::Transform& tf = objects[i]->GetTransform();
        pk::Sequence s = tweens.NewSequence();
        s.Append(tweens.Scale(tf, 1.1f, 0.2f))
            .AppendInterval(0.1f)
            .Append(tweens.Scale(tf, 1.0f, 0.2f))
            .InsertCallback(0.25f, [&sink] { sink += 1; })
            .AppendCallback([&sink] { sink -= 1; })
            .SetEase(pk::Ease::InQuad)
            .SetLoops(-1);
    }
    if (tweens.TweenCount() != 500 || tweens.SequenceCount() != 50) state.SkipWithError("unexpected load");

    for (auto _ : state) {
        tweens.Update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * 550);
}
BENCHMARK(BM_TweenFrame);

} // namespace
