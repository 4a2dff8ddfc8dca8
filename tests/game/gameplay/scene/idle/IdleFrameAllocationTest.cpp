// Counts the heap allocations of this program to show that a frame of the
// game scene left idle allocates nothing once the scene has settled.
#include "tests/AllocationCounter.h"
#include "tests/game/gameplay/scene/GameSceneFixture.h"

using testalloc::g_allocations;

namespace {

class IdleFrameAllocationTest : public GameSceneFixture {};

// The largest shipped board, past the levels with a tutorial hand or idle hints.
TEST_F(IdleFrameAllocationTest, idle_frames_of_the_game_scene_allocate_nothing) {
    constexpr int kLargestLevelFile = 103;
    const int level = LevelPlaying(kLargestLevelFile);
    ASSERT_NE(level, 0);
    MarkGuidanceSeen();
    Enter(level);
    Run(2);
    const std::size_t pieces = Board().Nodes().size();

    const long before = g_allocations;
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(g_allocations - before, 0);
    EXPECT_EQ(Board().Nodes().size(), pieces);
    EXPECT_GT(backend.LastFrame().Size(), pieces);
}

} // namespace
