/*
 * Builds small boards from a list of pieces and checks how a wheel's arms are cut to length, when
 * a turn is allowed, and what a turn does to the pieces it carries. The tests come in layers: arm
 * lists read from a built level, the yes or no of CanBeRotate, the static rules of WheelManager on
 * loose nodes, and whole taps through OnNodeClick. Tap tests compare either the recorded event
 * texts or the final cells of the nodes. A cell is (x, y) with up as growing y, so a clockwise
 * turn takes the up arm to the right.
 */
#include "BoardFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace boardtest;

namespace {
// The cast is unchecked: the cell must hold a wheel, since an empty cell or another piece gives
// undefined behaviour rather than a failed test.
const WheelNode& WheelAt(Level& level, Vector2Int c) { return static_cast<const WheelNode&>(*level.GetNode(c)); }
} // namespace

// An arm ends at its farthest piece, at its own length or at the board's edge, whichever comes
// first. Right has length 3 but its last piece is at distance 2, so (5, 2) is dropped; down has
// length 5 but row 0 lies only 2 cells away.
TEST(WheelTest, arms_are_trimmed_to_the_farthest_piece_and_the_board) {
    auto level = Pieces()
                     .Wheel({2, 2}, {.Right = 3, .Up = 2, .Down = 5, .Left = 1})
                     .Arrow({4, 2}, U)   // right arm, distance 2 of 3
                     .Arrow({2, 0}, U)   // down arm, at the board's edge
                     .Arrow({1, 2}, U)   // left arm, distance 1
                     .Saw({5, 5})
                     .Build();
    const auto& arms = WheelAt(*level, {2, 2}).AllLockedPoint();

    // The iteration order is checked apart from the contents, because the list can be walked in
    // sequence as well as indexed by direction; the walk has to go clockwise from up.
    std::vector<Direction> order;
    for (const auto& arm : arms) order.push_back(arm.direction);
    EXPECT_EQ(order, (std::vector<Direction>{U, R, D, L}));
    EXPECT_TRUE(arms[U].empty());  // nothing within its length: carries nothing
    // The empty cell (3, 2) stays in the list: trimming cuts only what lies beyond the farthest
    // piece, so a cell's position in the list still gives its distance minus one.
    EXPECT_EQ(arms[R], (std::vector<Vector2Int>{{3, 2}, {4, 2}}));
    EXPECT_EQ(arms[D], (std::vector<Vector2Int>{{2, 1}, {2, 0}}));
    EXPECT_EQ(arms[L], (std::vector<Vector2Int>{{1, 2}}));
}

// A length of 2000000000 must end at the arrow two cells away, and a negative length must count as
// no arm. A loop over the raw length would make this test crawl, which is how it guards the
// trimming.
TEST(WheelTest, huge_file_lengths_are_trimmed_without_walking_them) {
    auto level = Pieces().Wheel({1, 1}, {.Right = 2000000000, .Up = -5}).Arrow({3, 1}, U).Build();
    const auto& arms = WheelAt(*level, {1, 1}).AllLockedPoint();
    EXPECT_EQ(arms[R], (std::vector<Vector2Int>{{2, 1}, {3, 1}}));
    EXPECT_TRUE(arms[U].empty());
}

TEST(WheelTest, four_full_arms_of_equal_length_turn_without_a_test_failing) {
    Pieces p;
    // Equal lengths mean that no piece overhangs: each one lands on a cell that the next arm
    // leaves in the same turn. The arrows there must therefore not count as obstacles, although an
    // arrow may not land on a standing arrow.
    p.Wheel({2, 2}, {2, 2, 2, 2});
    for (Vector2Int c : {Vector2Int{3, 2}, {4, 2}, {2, 3}, {2, 4}, {2, 1}, {2, 0}, {1, 2}, {0, 2}}) p.Arrow(c, U);
    auto level = p.Build();
    EXPECT_TRUE(static_cast<WheelNode*>(level->GetNode({2, 2}))->CanBeRotate());
}

// Columns 0 and 1 exist, so the up arm's piece at (1, 2) would land on (2, 1), outside the board.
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
    // The up arm's pieces at distances 1, 2 and 3 land on (4, 3), (5, 3) and (6, 3). Only the
    // first of these belongs to the right arm, so whatever is put on (5, 3) is not carried away
    // and decides the result.
    const Case cases[] = {
        {"an empty cell", [](Pieces&) {}, true},
        {"an arrow on an arrow", [](Pieces& p) { p.Arrow({5, 3}, U); }, false},
        {"an arrow on a cube cell", [](Pieces& p) { p.Cube({5, 3}, U, "g"); }, true},
        {"an arrow on a saw", [](Pieces& p) { p.Saw({5, 3}); }, true},
        {"an arrow on a locked piece", [](Pieces& p) { p.Cube({5, 3}, U, "g", 1); }, false},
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
        // The landing piece has to be added before Build, which turns the collected pieces into a
        // level.
        c.landing(p);
        auto level = p.Build();
        EXPECT_EQ(static_cast<WheelNode*>(level->GetNode({3, 3}))->CanBeRotate(), c.turns);
    }
}

// A wheel never stands where an arm can land (such boards are refused), so
// "lands on a wheel" is checked on the rule itself.
TEST(WheelTest, a_wheel_or_a_lock_at_the_landing_cell_stops_the_turn) {
    // Loose nodes are enough here, because the rule is asked about two nodes directly and no level
    // takes part.
    WheelNode wheel({0, 0}, Ornix::GamePlay::Wheel{});
    ArrowNode arrow({1, 1}, U, ""), other({2, 2}, D, "");
    SawNode saw({3, 3});
    ArrowNode locked({4, 4}, U, "");
    // The blocker gets the address of the node it is set on, so the node must stay where it is
    // while it is locked.
    locked.SetBlocker(std::make_unique<NodeBlocker>(1, &locked));
    EXPECT_TRUE(WheelManager::CheckHasObstacle(&wheel, &arrow));
    EXPECT_TRUE(WheelManager::CheckHasObstacle(&arrow, &other));
    // A lock stops the turn from either side of the pair, even with a saw as the other piece,
    // while the unlocked saw and arrow below may meet.
    EXPECT_TRUE(WheelManager::CheckHasObstacle(&locked, &saw));
    EXPECT_TRUE(WheelManager::CheckHasObstacle(&saw, &locked));
    EXPECT_FALSE(WheelManager::CheckHasObstacle(&saw, &arrow));
    // A null node stands for an empty cell and is no obstacle.
    EXPECT_FALSE(WheelManager::CheckHasObstacle(nullptr, &arrow));
}

// Clockwise runs left, up, right, down and back to left; true as second argument reverses it.
// Direction::None gives up both ways, so a caller gets a valid direction even from a piece without
// one.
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
    // The last argument counts from zero: 2 means the third cell of the arm, so x becomes 3 + 2 +
    // 1 = 6. With no direction the result is (0, 0), which is also a real cell, so a caller can't
    // use it as an error mark.
    EXPECT_EQ(WheelManager::GetIndexByDirection({3, 3}, R, 2), (Vector2Int{6, 3}));
    EXPECT_EQ(WheelManager::GetIndexByDirection({3, 3}, Direction::None, 2), (Vector2Int{0, 0}));
}

namespace {

// One tap on the wheel at (2, 2) with the exact event texts it must raise, in order. An event that
// is missing, extra or out of place fails the case.
struct TurnCase {
    const char* name;
    std::function<void(Pieces&)> board;  // a wheel at (2, 2)
    std::vector<std::string> expected;
    // Sits last with a default, so that only the case that needs another status has to name it.
    GameScene_Main::GameStatus status = GameScene_Main::GameStatus::Playing;
};

// Far pieces that keep the board alive and undecided, and make it 8 x 8.
void Keeper(Pieces& p) { p.Arrow({7, 7}, U); }

} // namespace

// The up arm's one piece turns right onto (3, 2), where the right arm is
// empty: it overhangs and meets whatever stands there.
TEST(WheelTest, each_turn_raises_its_exact_event_sequence) {
    const TurnCase cases[] = {
        {"carries an arrow onto an empty cell",
         [](Pieces& p) { p.Wheel({2, 2}, {.Up = 1}).Arrow({2, 3}, U); Keeper(p); },
         {"NodeRotateStateEvent(true)", "NodeDoRotateAnimationEvent(Arrow(3, 2), (3, 2))",
          "NodeWillRotateEvent(Wheel(2, 2), false)", "ClickWheelNodeEvent(Wheel(2, 2))", "LevelDeadlockedEvent(false)",
          "NodeClickEndedEvent(Wheel(2, 2))", "LevelDeadlockedEvent(false)"}},
        {"a carried arrow crushes a cube cell and earns a combo star",
         [](Pieces& p) { p.Wheel({2, 2}, {.Up = 1}).Arrow({2, 3}, U).Cube({3, 2}, U, "g"); Keeper(p); },
         {"NodeRotateStateEvent(true)", "NodeDestroyOnRotateEvent(Cube(3, 2))",
          "NodeDoRotateAnimationEvent(Arrow(3, 2), (3, 2))", "host.AddComboStars(1, (3, 2))",
          "NodeWillRotateEvent(Wheel(2, 2), false)", "ClickWheelNodeEvent(Wheel(2, 2))", "LevelDeadlockedEvent(false)",
          "NodeClickEndedEvent(Wheel(2, 2))", "LevelDeadlockedEvent(false)"}},
        {"a carried saw crushes an arrow",
         [](Pieces& p) { p.Wheel({2, 2}, {.Up = 1}).Saw({2, 3}).Arrow({3, 2}, U); Keeper(p); },
         {"NodeRotateStateEvent(true)", "NodeDestroyOnRotateEvent(Arrow(3, 2))",
          "NodeDoRotateAnimationEvent(Saw(3, 2), (3, 2))", "host.AddComboStars(1, (3, 2))",
          "NodeWillRotateEvent(Wheel(2, 2), false)", "ClickWheelNodeEvent(Wheel(2, 2))", "LevelDeadlockedEvent(false)",
          "NodeClickEndedEvent(Wheel(2, 2))", "LevelDeadlockedEvent(false)"}},
        {"a carried arrow lands on a saw and dies; the saw stays",
         [](Pieces& p) { p.Wheel({2, 2}, {.Up = 1}).Arrow({2, 3}, U).Saw({3, 2}); Keeper(p); },
         {"NodeRotateStateEvent(true)", "NodeDestroyOnRotateEvent(Arrow(2, 3))", "host.OnNormalBlockCollect",
          "NodeRemovedEvent(Arrow(2, 3))", "NodeWillRotateEvent(Wheel(2, 2), false)",
          "ClickWheelNodeEvent(Wheel(2, 2))", "LevelDeadlockedEvent(false)", "NodeClickEndedEvent(Wheel(2, 2))",
          "LevelDeadlockedEvent(false)"}},
        {"an arrow would land on an arrow: refused, nothing moves",
         [](Pieces& p) { p.Wheel({2, 2}, {.Up = 1}).Arrow({2, 3}, U).Arrow({3, 2}, U); Keeper(p); },
         {"NodeRotateStateEvent(false)", "NodeClickEndedEvent(Wheel(2, 2))", "LevelDeadlockedEvent(false)"}},
        {"a locked wheel ignores the tap",
         [](Pieces& p) { p.Wheel({2, 2}, {.Up = 1}, 1).Arrow({2, 3}, U); Keeper(p); }, {}},
        {"while the game waits the wheel does nothing",
         [](Pieces& p) { p.Wheel({2, 2}, {.Up = 1}).Arrow({2, 3}, U); Keeper(p); },
         {"NodeClickEndedEvent(Wheel(2, 2))", "LevelDeadlockedEvent(false)"}, GameScene_Main::GameStatus::Waiting},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder comes first because the host writes into its list, and the level built
        // below gets the host's address; destruction in reverse order keeps each one alive as long
        // as its user.
        EventRecorder recorder;
        RecordingHost host(recorder.events);
        host.status = c.status;
        Pieces pieces;
        c.board(pieces);
        auto level = pieces.Build(-1, &host);
        // Drops whatever building the board raised, so that the comparison covers the tap alone.
        recorder.Clear();

        level->OnNodeClick({2, 2});

        EXPECT_EQ(recorder.events, c.expected);
    }
}

// Arms of lengths 1, 2, 1 and 2 turn together, so pieces move onto cells that others leave in the
// same step. Each piece keeps its distance: the saw at distance 2 on the right ends at distance 2
// below, on (2, 0).
TEST(WheelTest, a_turn_carries_every_arm_a_quarter_turn_and_the_arms_follow) {
    auto level = Pieces()
                     .Wheel({2, 2}, {.Right = 2, .Up = 1, .Down = 1, .Left = 2})
                     .Arrow({2, 3}, U)
                     .Arrow({3, 2}, R)
                     .Saw({4, 2})
                     .Arrow({2, 1}, D)
                     .Arrow({0, 2}, L)  // left arm, distance 2; (1, 2) is empty
                     .Saw({5, 5})       // room for the left arm to turn up
                     .Build();
    // The nodes are looked up before the tap, since afterwards the same cells hold other pieces;
    // the checks below follow the objects, not the cells.
    NodeBase* up = level->GetNode({2, 3});
    NodeBase* right = level->GetNode({3, 2});
    NodeBase* saw = level->GetNode({4, 2});
    NodeBase* down = level->GetNode({2, 1});
    NodeBase* left = level->GetNode({0, 2});
    auto& wheel = static_cast<WheelNode&>(*level->GetNode({2, 2}));

    level->OnNodeClick({2, 2});

    EXPECT_EQ(up->Index(), (Vector2Int{3, 2}));
    EXPECT_EQ(right->Index(), (Vector2Int{2, 1}));
    EXPECT_EQ(saw->Index(), (Vector2Int{2, 0}));
    EXPECT_EQ(down->Index(), (Vector2Int{1, 2}));
    EXPECT_EQ(left->Index(), (Vector2Int{2, 4}));
    EXPECT_EQ(level->GetNode({0, 2}), nullptr);
    const auto& arms = wheel.AllLockedPoint();
    EXPECT_EQ(arms[R], (std::vector<Vector2Int>{{3, 2}}));
    EXPECT_EQ(arms[D], (std::vector<Vector2Int>{{2, 1}, {2, 0}}));
    EXPECT_EQ(arms[L], (std::vector<Vector2Int>{{1, 2}}));
    // The left arm arrives with its gap: (2, 3) is empty but listed, because the piece sits at
    // distance 2. The other lists show that lengths move with their arms, as right now holds one
    // cell and down holds two.
    EXPECT_EQ(arms[U], (std::vector<Vector2Int>{{2, 3}, {2, 4}}));
}

// An arm of 3 onto an arm of 1 whose first overhanging cell is empty: what
// arrives at distance 3 is the piece from distance 3, not the first piece found.
TEST(WheelTest, the_turn_test_pairs_overhang_cells_by_position) {
    auto level = Pieces()
                     .Wheel({3, 3}, {.Right = 1, .Up = 3})
                     .Saw({3, 4})
                     .Arrow({3, 6}, U)  // (3, 5) is empty
                     .Saw({4, 3})
                     .Arrow({5, 3}, U)  // where nothing lands
                     .Arrow({7, 7}, U)
                     .Build();
    auto& wheel = static_cast<WheelNode&>(*level->GetNode({3, 3}));
    NodeBase* far = level->GetNode({3, 6});
    NodeBase* bystander = level->GetNode({5, 3});

    EXPECT_TRUE(wheel.CanBeRotate());
    level->OnNodeClick({3, 3});

    EXPECT_EQ(far->Index(), (Vector2Int{6, 3}));
    // The bystander is compared by pointer, so an arrow that had replaced it on the cell would not
    // pass for it.
    EXPECT_EQ(level->GetNode({5, 3}), bystander);
    EXPECT_TRUE(level->IsOnBoard(*bystander));
}
