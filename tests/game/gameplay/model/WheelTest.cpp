#include "BoardFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace boardtest;

namespace {
const WheelNode& WheelAt(Level& level, Vector2Int c) { return static_cast<const WheelNode&>(*level.GetNode(c)); }
} // namespace

TEST(WheelTest, arms_are_trimmed_to_the_farthest_piece_and_the_board) {
    auto level = Pieces()
                     .Wheel({2, 2}, {.Right = 3, .Up = 2, .Down = 5, .Left = 1})
                     .Arrow({4, 2}, U)   // right arm, distance 2 of 3
                     .Arrow({2, 0}, U)   // down arm, at the board's edge
                     .Arrow({1, 2}, U)   // left arm, distance 1
                     .Saw({5, 5})
                     .Build();
    const auto& arms = WheelAt(*level, {2, 2}).AllLockedPoint();

    std::vector<Direction> order;
    for (const auto& arm : arms) order.push_back(arm.direction);
    EXPECT_EQ(order, (std::vector<Direction>{U, R, D, L}));
    EXPECT_TRUE(arms[U].empty());  // nothing within its length: carries nothing
    EXPECT_EQ(arms[R], (std::vector<Vector2Int>{{3, 2}, {4, 2}}));
    EXPECT_EQ(arms[D], (std::vector<Vector2Int>{{2, 1}, {2, 0}}));
    EXPECT_EQ(arms[L], (std::vector<Vector2Int>{{1, 2}}));
}

TEST(WheelTest, huge_file_lengths_are_trimmed_without_walking_them) {
    auto level = Pieces().Wheel({1, 1}, {.Right = 2000000000, .Up = -5}).Arrow({3, 1}, U).Build();
    const auto& arms = WheelAt(*level, {1, 1}).AllLockedPoint();
    EXPECT_EQ(arms[R], (std::vector<Vector2Int>{{2, 1}, {3, 1}}));
    EXPECT_TRUE(arms[U].empty());
}

TEST(WheelTest, four_full_arms_of_equal_length_turn_without_a_test_failing) {
    Pieces p;
    p.Wheel({2, 2}, {2, 2, 2, 2});
    for (Vector2Int c : {Vector2Int{3, 2}, {4, 2}, {2, 3}, {2, 4}, {2, 1}, {2, 0}, {1, 2}, {0, 2}}) p.Arrow(c, U);
    auto level = p.Build();
    EXPECT_TRUE(static_cast<WheelNode*>(level->GetNode({2, 2}))->CanBeRotate());
}

TEST(WheelTest, an_arm_that_would_turn_off_the_board_refuses) {
    auto level = Pieces().Wheel({1, 1}, {.Up = 1}).Arrow({1, 2}, U).Build();  // the board is 2 wide
    EXPECT_FALSE(static_cast<WheelNode*>(level->GetNode({1, 1}))->CanBeRotate());
}

// An arm of 3 turning onto an arm of 1: its two outer pieces land at
// distances 2 and 3 of the next arm, where they meet what stands there.
TEST(WheelTest, overhanging_pieces_meet_the_piece_at_their_landing_cell) {
    struct Case {
        const char* name;
        std::function<void(Pieces&)> landing;  // what stands at (5, 3)
        bool turns;
    };
    const Case cases[] = {
        {"an empty cell", [](Pieces&) {}, true},
        {"an arrow on an arrow", [](Pieces& p) { p.Arrow({5, 3}, U); }, false},
        {"an arrow on a cube cell", [](Pieces& p) { p.Cube({5, 3}, U, "g"); }, true},
        {"an arrow on a saw", [](Pieces& p) { p.Saw({5, 3}); }, true},
        {"an arrow on a locked piece", [](Pieces& p) { p.Cube({5, 3}, U, "g", 1); }, false},
        {"an arrow on a wheel", [](Pieces& p) { p.Wheel({5, 3}, {}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pieces p;
        p.Wheel({3, 3}, {.Right = 1, .Up = 3})
            .Arrow({3, 4}, U)
            .Arrow({3, 5}, U)
            .Arrow({3, 6}, U)
            .Saw({4, 3})   // the right arm's piece turns down onto an empty cell
            .Saw({7, 7});  // room on the board for every landing cell
        c.landing(p);
        auto level = p.Build();
        EXPECT_EQ(static_cast<WheelNode*>(level->GetNode({3, 3}))->CanBeRotate(), c.turns);
    }
}

TEST(WheelTest, turn_directions) {
    struct Case {
        Direction from;
        Direction clockwise, anticlockwise;
    };
    const Case cases[] = {{L, U, D}, {U, R, L}, {R, D, U}, {D, L, R}, {Direction::None, U, U}};
    for (const auto& c : cases) {
        EXPECT_EQ(WheelManager::GetTargetRotate(c.from, false), c.clockwise);
        EXPECT_EQ(WheelManager::GetTargetRotate(c.from, true), c.anticlockwise);
    }
    EXPECT_EQ(WheelManager::GetIndexByDirection({3, 3}, R, 2), (Vector2Int{6, 3}));
    EXPECT_EQ(WheelManager::GetIndexByDirection({3, 3}, Direction::None, 2), (Vector2Int{0, 0}));
}
