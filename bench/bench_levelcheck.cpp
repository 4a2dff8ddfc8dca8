// The level checker's bounded search where its lower bound is loose: a budget
// one step below the fewest on boards under loose-bound/, whose slides, cube
// groups and wheels cost steps the bound does not see. On the shipped levels
// the bound refutes such a budget at the first board, so they time nothing.
// Each run reports the boards the search visited ("boards") beside the time.
#include "tools/levelcheck/LevelFile.h"
#include "tools/levelcheck/Solver.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using levelcheck::SolveOptions;
using levelcheck::SolveResult;
using levelcheck::Solver;

void BM_BudgetOneShort(benchmark::State& state, const std::string& name) {
    const auto file = std::filesystem::path(PLONKIT_BENCH_DIR) / "loose-bound" / (name + ".json");
    const auto level = levelcheck::LevelFile::Load(file);
    const SolveResult fewest = Solver::Solve(level, {});
    if (fewest.outcome != SolveResult::Outcome::Won) {
        state.SkipWithError("the board cannot be won");
        return;
    }
    SolveOptions options;
    options.stepLimit = fewest.steps - 1;
    SolveResult result;
    for (auto _ : state) {
        result = Solver::Solve(level, options);
        benchmark::DoNotOptimize(result.states);
    }
    if (result.outcome != SolveResult::Outcome::NotWinnable) {
        state.SkipWithError("the budget one short was not proven short");
        return;
    }
    state.counters["fewest"] = fewest.steps;
    state.counters["boards"] = static_cast<double>(result.states);
}

// Three rings of arrows on rows and columns of their own: each ring is
// broken by a slide, one step more than its arrows.
BENCHMARK_CAPTURE(BM_BudgetOneShort, rings, std::string("rings"))->Unit(benchmark::kMillisecond);
// The same rings with two cube groups of two cells in each, counted once each.
BENCHMARK_CAPTURE(BM_BudgetOneShort, cube_rings, std::string("cube-rings"))->Unit(benchmark::kMillisecond);
// A wheel with uneven arms and a saw on the board: the bound leaves out the
// eight arrows on the wheel's axes, which it never crushes.
BENCHMARK_CAPTURE(BM_BudgetOneShort, wheel_axes, std::string("wheel-axes"))->Unit(benchmark::kMillisecond);
// The same with three more arrows off the axes.
BENCHMARK_CAPTURE(BM_BudgetOneShort, wheel_axes_more, std::string("wheel-axes-more"))->Unit(benchmark::kMillisecond);

} // namespace
