/*
 * Compares two ways to reach one position: replaying taps from the level file, and building
 * straight from a captured BoardState. CheckWalk does this along a walk of taps, on small
 * hand-made boards with three seeds each and on shipped levels seeded by their number. A single
 * CheckedBoard plays both parts in turn, so the real board's results must be stored before Build
 * replaces its position.
 */
#include "LevelBuilder.h"

#include "tools/levelcheck/CheckedBoard.h"
#include "tools/levelcheck/LevelFile.h"

#include <gtest/gtest.h>

#include <functional>

using namespace checktest;
using levelcheck::BoardState;
using levelcheck::CheckedBoard;

namespace {

// A fixed pseudo-random walk: the same taps on every run.
struct Walk {
    unsigned state;
    // Returns a number from 0 to n - 1, so n must not be 0. The high half is used because the low
    // bits of such a generator repeat after a short cycle. From state 1 the new state is
    // 1103527590, its high half is 16838, and n = 5 gives 3.
    unsigned Next(unsigned n) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    }
};

// Plays a walk of taps on the board built from the file; before each tap,
// rebuilds the position from its snapshot and checks that the rebuilt board
// offers the same taps and answers the next tap exactly like the real one.
void CheckWalk(const LevelData& level, unsigned seed, int taps) {
    CheckedBoard board(level, false);
    const auto& records = board.Records();
    std::vector<Vector2Int> played;
    Walk walk{seed};
    for (int i = 0; i < taps; ++i) {
        // The last round left the board in its rebuilt form. Starting again from the file keeps a
        // mistake in Build from leaking into the position taken as real.
        board.BuildFromFile();
        for (Vector2Int t : played) board.Tap(t);
        const BoardState before = board.Capture();
        const Vector2Int size = board.Board().MapSize();
        const auto offered = board.UsefulTaps();
        // Leaving on an empty offer also keeps Next from dividing by zero.
        if (offered.empty() || board.Host().Status() != levelcheck::CheckerHost::GameStatus::Playing) return;
        const Vector2Int tap = offered[walk.Next(static_cast<unsigned>(offered.size()))];
        const auto real = board.Tap(tap);
        const std::string after = board.Capture().Key(records);

        board.Build(before);
        SCOPED_TRACE("tap " + std::to_string(i + 1));
        EXPECT_EQ(board.Capture().Key(records), before.Key(records));
        EXPECT_TRUE(board.Board().MapSize() == size);
        // The order of the offers counts too. A mismatch ends the walk, since the chosen tap may
        // mean nothing on the rebuilt board.
        ASSERT_EQ(board.UsefulTaps(), offered);
        const auto rebuilt = board.Tap(tap);
        EXPECT_EQ(rebuilt.steps, real.steps);
        EXPECT_EQ(rebuilt.status, real.status);
        EXPECT_EQ(board.Capture().Key(records), after);
        played.push_back(tap);
    }
}

} // namespace

TEST(RebuildTest, a_rebuilt_position_plays_like_the_real_one) {
    struct Case {
        const char* name;
        std::function<LevelBuilder()> level;
    };
    const Case cases[] = {
        {"arrows and saws on a board whose far column empties",
         [] {
             // The arrow at 6,2 is the only piece in column 6. Once it has left, a size worked out
             // from the remaining pieces would be too small, which the MapSize check would catch.
             return LevelBuilder().Arrow(0, 0, R).Saw(3, 0).Arrow(6, 2, U).Arrow(1, 1, U).Arrow(1, 4, D).Arrow(4, 4, L).Arrow(
                 2, 2, R);
         }},
        {"locks counting down on arrows and a saw",
         [] {
             return LevelBuilder().Arrow(0, 0, U, 2).Saw(0, 3, 1).Arrow(2, 0, L).Arrow(3, 3, U).Arrow(4, 1, L, 1).Arrow(
                 5, 5, D);
         }},
        {"a wheel whose long arm empties and keeps its length",
         [] {
             return LevelBuilder()
                 .WheelAt(3, 3, Wheel{2, 2, 1, 1})
                 .Arrow(5, 3, U)
                 .Arrow(3, 5, R)
                 .Arrow(3, 2, L)
                 .Arrow(2, 3, D)
                 .Arrow(0, 0, R)
                 .Arrow(6, 6, D);
         }},
        {"a cube group next to arrows",
         [] {
             return LevelBuilder().Cube(1, 1, R, "a").Cube(1, 2, R, "a").Arrow(4, 2, D).Arrow(4, 0, L).Arrow(0, 4, R);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (unsigned seed : {1u, 2u, 3u}) CheckWalk(c.level().Data(), seed, 12);
    }
}

TEST(RebuildTest, shipped_levels_rebuild_faithfully) {
    for (int n : {5, 8, 11, 21, 40, 120}) {
        SCOPED_TRACE("Level" + std::to_string(n));
        const auto level =
            levelcheck::LevelFile::Load(std::string(PLONKIT_ASSETS_DIR) + "/LevelData/Level" + std::to_string(n) + ".json");
        CheckWalk(level, static_cast<unsigned>(n), 15);
    }
}
