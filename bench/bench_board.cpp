// Board rules on a 30 x 30 board: one tap (slide with and without saws, and
// fly-out) beside a bare scan and move over the same cells, the deadlock
// test, reading plus building a level file, and undoing 1,000 actions.
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/ReadLevelData.h"
#include "game/gameplay/model/SawNode.h"
#include "game/gameplay/model/StrangeNode.h"
#include "game/gameplay/model/WheelNode.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>

// Every allocation of the program is counted, so the tap and undo
// benchmarks can report how many the measured calls made (the goal is none).
namespace {
std::atomic<std::size_t> g_allocations{0};
} // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace Ornix::GamePlay;

namespace {

std::size_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }

constexpr int Side = 30;
using Pieces = std::vector<std::unique_ptr<NodeBase>>;

std::unique_ptr<Level> Build(Pieces pieces) {
    auto level = std::make_unique<Level>();
    level->Init(1, -1);
    level->Setup(std::move(pieces));
    level->UpdateWheelInfo();
    return level;
}

// Row y: an arrow at (0, y) pointing right, empty cells up to x = 14, then
// a wall of upward arrows, with a saw in every third cell when asked.
Pieces SlideBoard(bool saws = true) {
    Pieces p;
    for (int y = 0; y < Side; ++y) {
        p.push_back(std::make_unique<ArrowNode>(Vector2Int{0, y}, Direction::Right, ""));
        for (int x = 15; x < Side; ++x) {
            if (saws && x > 15 && (x + y) % 3 == 0)
                p.push_back(std::make_unique<SawNode>(Vector2Int{x, y}));
            else
                p.push_back(std::make_unique<ArrowNode>(Vector2Int{x, y}, Direction::Up, ""));
        }
    }
    return p;
}

// Every cell an arrow pointing left: each tap from the left edge flies out.
Pieces FlyOutBoard() {
    Pieces p;
    for (int x = 0; x < Side; ++x)
        for (int y = 0; y < Side; ++y) p.push_back(std::make_unique<ArrowNode>(Vector2Int{x, y}, Direction::Left, ""));
    return p;
}

// Pairs pointing into each other: nothing can act, so the test walks every piece.
Pieces StuckBoard() {
    Pieces p;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            p.push_back(std::make_unique<ArrowNode>(Vector2Int{x, y}, x % 2 == 0 ? Direction::Right : Direction::Left, ""));
    return p;
}

// Arrows pointing left, locks on every seventh, a cube group in the top rows,
// and a wheel in the middle whose four one-cell arms carry arrows.
constexpr Vector2Int UndoWheel{15, 15};
Pieces UndoBoard() {
    Pieces p;
    for (int x = 0; x < Side; ++x)
        for (int y = 0; y < Side; ++y) {
            const Vector2Int c{x, y};
            if (c == UndoWheel) {
                p.push_back(std::make_unique<WheelNode>(c, Wheel{.Right = 1, .Up = 1, .Down = 1, .Left = 1}));
            } else if (y >= 28 && x < 4) {
                p.push_back(std::make_unique<StrangeNode>(c, Direction::Left, "g", ""));
            } else {
                auto arrow = std::make_unique<ArrowNode>(c, Direction::Left, "");
                if ((x + y) % 7 == 0) arrow->SetBlocker(std::make_unique<NodeBlocker>(2, arrow.get()));
                p.push_back(std::move(arrow));
            }
        }
    return p;
}

// Taps column by column from the left edge, in passes (a lock opens after
// two moves), with a wheel turn every eighth tap, until 1,000 actions are on
// the undo stack.
bool PlayThousandActions(Level& level) {
    OperationStack& ops = level.GetOperationStack();
    int cell = 0, tap = 0;
    while (ops.GetOperationStackCount() < 1000) {
        if (++tap % 8 == 0) {
            level.OnNodeClick(UndoWheel);
            continue;
        }
        if (cell == 4 * Side * Side) return false;
        const int c = cell++ % (Side * Side);
        level.OnNodeClick({c / Side, c % Side});
    }
    return true;
}

void BM_UndoThousandActions(benchmark::State& state) {
    pk::Log::SetEnabled(false);
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = Build(UndoBoard());
        if (!PlayThousandActions(*level)) {
            state.SkipWithError("the board ran out of actions before 1,000");
            return;
        }
        state.ResumeTiming();
        const std::size_t before = Allocations();
        while (level->GetOperationStack().Revert()) {
        }
        allocations += Allocations() - before;
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["allocs_per_undo"] = static_cast<double>(allocations) / static_cast<double>(state.iterations() * 1000);
}
BENCHMARK(BM_UndoThousandActions)->Unit(benchmark::kMillisecond);

// The floor a tap is measured against: the same cells scanned and the piece
// moved on a bare grid of pointers, with no rules around it.
struct BareGrid {
    explicit BareGrid(const Pieces& pieces) : cells(Side * Side, nullptr) {
        for (const auto& piece : pieces) At(piece->Index()) = piece.get();
    }
    const NodeBase*& At(Vector2Int c) { return cells[static_cast<std::size_t>(c.x * Side + c.y)]; }
    static bool Inside(Vector2Int c) { return c.x >= 0 && c.y >= 0 && c.x < Side && c.y < Side; }
    // Slides the piece at `from` along `step` up to the next piece, or off the board.
    void Move(Vector2Int from, Vector2Int step) {
        const NodeBase* piece = At(from);
        Vector2Int at = from + step;
        while (Inside(at) && At(at) == nullptr) at = at + step;
        At(from) = nullptr;
        if (Inside(at)) At(at - step) = piece;
    }
    std::vector<const NodeBase*> cells;
};

// Taps are timed in batches by a clock of their own, between board rebuilds:
// a pause and resume of the benchmark's timer costs far more than a bare
// move, so pausing inside the timed loop would flatten every ratio. Several
// boards make one batch, so reading the clock is lost in the taps.
template <class Make, class Tap>
void TimeTapBatches(benchmark::State& state, int boardsPerBatch, int tapsPerBoard, Make make, Tap tap) {
    pk::Log::SetEnabled(false);
    using Board = decltype(make());
    std::vector<Board> boards;
    boards.reserve(static_cast<std::size_t>(boardsPerBatch));
    std::int64_t taps = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        boards.clear();
        for (int b = 0; b < boardsPerBatch; ++b) boards.push_back(make());
        const std::size_t before = Allocations();
        const auto start = std::chrono::steady_clock::now();
        for (Board& board : boards)
            for (int t = 0; t < tapsPerBoard; ++t) tap(board, t);
        const auto end = std::chrono::steady_clock::now();
        allocations += Allocations() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        taps += static_cast<std::int64_t>(boardsPerBatch) * tapsPerBoard;
    }
    state.SetItemsProcessed(taps);
    state.counters["per_tap"] = benchmark::Counter(static_cast<double>(taps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_tap"] = static_cast<double>(allocations) / static_cast<double>(taps);
}

// Eight slide boards (30 taps each) or one fly-out board (900 taps) a batch.
constexpr int SlideBoardsPerBatch = 1;

void TapSlide(benchmark::State& state, bool saws) {
    TimeTapBatches(
        state, SlideBoardsPerBatch, Side, [saws] { return Build(SlideBoard(saws)); },
        [](std::unique_ptr<Level>& level, int row) { level->OnNodeClick({0, row}); });
}
void BM_TapSlide(benchmark::State& state) { TapSlide(state, true); }
BENCHMARK(BM_TapSlide)->UseManualTime();
void BM_TapSlide_NoSaws(benchmark::State& state) { TapSlide(state, false); }
BENCHMARK(BM_TapSlide_NoSaws)->UseManualTime();

void BM_BareScanSlide(benchmark::State& state) {
    const Pieces pieces = SlideBoard();
    TimeTapBatches(
        state, SlideBoardsPerBatch, Side, [&pieces] { return BareGrid(pieces); },
        [](BareGrid& grid, int row) {
            grid.Move({0, row}, {1, 0});
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_BareScanSlide)->UseManualTime();

void BM_BareScanFlyOut(benchmark::State& state) {
    const Pieces pieces = FlyOutBoard();
    TimeTapBatches(
        state, 1, Side * Side, [&pieces] { return BareGrid(pieces); },
        [](BareGrid& grid, int tap) {
            grid.Move({tap / Side, tap % Side}, {-1, 0});
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_BareScanFlyOut)->UseManualTime();

void BM_TapFlyOut(benchmark::State& state) {
    TimeTapBatches(
        state, 1, Side * Side, [] { return Build(FlyOutBoard()); },
        [](std::unique_ptr<Level>& level, int tap) { level->OnNodeClick({tap / Side, tap % Side}); });
}
BENCHMARK(BM_TapFlyOut)->UseManualTime();

void BM_IsDeadlock_SlideBoard(benchmark::State& state) {
    auto level = Build(SlideBoard());
    for (auto _ : state) benchmark::DoNotOptimize(level->IsDeadlock());
}
BENCHMARK(BM_IsDeadlock_SlideBoard);

void BM_IsDeadlock_StuckBoard(benchmark::State& state) {
    auto level = Build(StuckBoard());
    for (auto _ : state) benchmark::DoNotOptimize(level->IsDeadlock());
}
BENCHMARK(BM_IsDeadlock_StuckBoard);

void BM_ReadAndBuildLevelFile(benchmark::State& state) {
    pk::Log::SetEnabled(false);
    const auto oldRoot = pk::Resources::Root();
    const auto root = std::filesystem::temp_directory_path() / ("pk_bench_board_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "LevelData");
    {
        std::string text = R"({"time": 0, "sizeX": 30, "sizeY": 30, "nodeDataArray": [)";
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) {
                if (x || y) text += ",";
                const int kind = (x * 7 + y * 3) % 10;
                text += R"({"pos": [{"X": )" + std::to_string(x) + R"(, "Y": )" + std::to_string(y) + "}]";
                if (kind == 0)
                    text += R"(, "type": 2})";
                else if (kind == 1)
                    text += R"(, "type": 4, "dir": 4, "cubeGroup": "g)" + std::to_string(y / 5) + R"(", "color": "c1"})";
                else
                    text += R"(, "dir": )" + std::to_string(1 << (kind % 4)) + R"(, "color": "c2", "blockCount": )" +
                            std::to_string(kind == 2 ? 3 : 0) + "}";
            }
        text += "]}";
        std::ofstream(root / "LevelData" / "Level1.json") << text;
    }
    pk::Resources::SetRoot(root);
    for (auto _ : state) {
        LevelData data;
        int loaded = 0;
        auto nodes = ReadLevelData::ReadLevelDataFromJson(1, data, loaded);
        auto level = Build(std::move(nodes));
        benchmark::DoNotOptimize(level->Nodes().size());
    }
    pk::Resources::SetRoot(oldRoot);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_ReadAndBuildLevelFile);

} // namespace
