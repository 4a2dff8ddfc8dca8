/*
 * Checks the rules of Level below the tap logic: board size, refused layouts, walking the grid,
 * what may move or be destroyed, touch, hammer, removal, cube group registration and special
 * arrows. Most tests build a small board, call one method directly and compare its result, often
 * with the full log of events and host calls. Tests that set up state first clear the recorder
 * before the call under test.
 */
#include "BoardFixture.h"
#include "game/gameplay/model/DirectionUtility.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace boardtest;

// Each side is the highest coordinate plus one, with 2 as the minimum. Arrow (4, 0) gives the
// width 5 and saw (0, 7) the height 8, though neither sets both.
TEST(LevelTest, map_size_comes_from_the_cells_and_is_at_least_two_by_two) {
    EXPECT_EQ(Pieces().Arrow({0, 0}, U).Build()->MapSize(), (Vector2Int{2, 2}));
    EXPECT_EQ(Pieces().Arrow({0, 0}, U).Saw({0, 1}).Build()->MapSize(), (Vector2Int{2, 2}));
    EXPECT_EQ(Pieces().Arrow({4, 0}, U).Saw({0, 7}).Build()->MapSize(), (Vector2Int{5, 8}));
}

// Coordinates must lie in 0 to MaxMapSide - 1 and no two pieces may share a cell; MaxMapSide
// itself is the first value too large. A refused board throws from Build, so no level reaches the
// caller.
TEST(LevelTest, setup_refuses_boards_that_would_corrupt_the_map) {
    EXPECT_THROW(Pieces().Arrow({1, 1}, U).Saw({1, 1}).Build(), std::invalid_argument);
    EXPECT_THROW(Pieces().Arrow({-1, 0}, U).Build(), std::invalid_argument);
    EXPECT_THROW(Pieces().Arrow({0, Level::MaxMapSide}, U).Build(), std::invalid_argument);
    // A group sliding one way while its cells look another would run into pieces.
    EXPECT_THROW(Pieces().Cube({0, 0}, U, "g").Cube({1, 0}, R, "g").Build(), std::invalid_argument);
    // A wheel carried by another would leave its arms behind: refused in any
    // turn (the left arm, 2 long to the arrow, turns up onto (3, 5)).
    EXPECT_THROW(Pieces().Wheel({3, 3}, {.Left = 2}).Arrow({1, 3}, U).Wheel({3, 5}, {}).Build(),
                 std::invalid_argument);
}

TEST(LevelTest, next_node_walks_from_the_neighbour_to_the_first_piece_or_off_the_board) {
    auto level = Pieces().Arrow({0, 0}, U).Saw({3, 0}).Arrow({3, 4}, U).Build();  // 4 x 5
    struct Case {
        // When found is false, next still has a meaning: the first cell outside the board, or the
        // start cell for Direction::None.
        Vector2Int from;
        Direction d;
        bool found;
        Vector2Int next;
    };
    const Case cases[] = {
        {{0, 0}, R, true, {3, 0}},   // the start cell itself is never tested
        {{3, 0}, U, true, {3, 4}},
        {{3, 0}, L, true, {0, 0}},
        {{3, 0}, R, false, {4, 0}},  // the first cell off the board
        {{0, 0}, D, false, {0, -1}},
        {{1, 1}, L, false, {-1, 1}},
        {{0, 0}, Direction::None, false, {0, 0}},
    };
    for (const auto& c : cases) {
        // A value that no row expects, so the test fails if GetNextNode returns without writing
        // next.
        Vector2Int next{99, 99};
        EXPECT_EQ(level->GetNextNode(c.from, c.d, next), c.found) << Text(c.from) << " " << Text(c.d);
        EXPECT_EQ(next, c.next) << Text(c.from) << " " << Text(c.d);
    }
    // GetSiblingNode looks at the adjacent cell alone. From (3, 0) to the left GetNextNode finds
    // the arrow at (0, 0), but the neighbour (2, 0) is empty and the result is null. The other two
    // neighbours lie off the board.
    EXPECT_EQ(level->GetNode({3, 0})->GetSiblingNode(L), nullptr);
    EXPECT_EQ(level->GetNode({0, 0})->GetSiblingNode(D), nullptr);
    EXPECT_EQ(level->GetNode({3, 4})->GetSiblingNode(R), nullptr);
}

TEST(LevelTest, movable_and_destroyable_by_what_stands_ahead) {
    auto level = Pieces()
                     .Arrow({0, 0}, R).Saw({1, 0})       // unlocked saw ahead
                     .Arrow({0, 1}, R).Saw({1, 1}, 1)    // locked saw ahead
                     .Arrow({0, 2}, R).Arrow({1, 2}, U)  // arrow ahead
                     .Arrow({0, 3}, L)                   // the edge ahead
                     .Arrow({2, 3}, L, 1)                // locked itself
                     .Build();
    struct Case {
        Vector2Int cell;
        // The two answers are independent. An arrow against a locked saw cannot move but can be
        // destroyed, one at the edge can move but not be destroyed, and an open saw directly ahead
        // allows both.
        bool movable, destroyable;
    };
    // The arrow at (2, 3) has a free cell ahead, so its own lock alone makes both answers false.
    // The last row asks about a saw, which has neither ability.
    const Case cases[] = {{{0, 0}, true, true}, {{0, 1}, false, true}, {{0, 2}, false, false},
                          {{0, 3}, true, false}, {{2, 3}, false, false}, {{1, 0}, false, false}};
    for (const auto& c : cases) {
        const NodeBase& node = *level->GetNode(c.cell);
        EXPECT_EQ(level->IsNodeMovable(node), c.movable) << Text(c.cell);
        EXPECT_EQ(level->IsNodeDestroyable(node), c.destroyable) << Text(c.cell);
    }
}

// The piece is looked up at the first cell, and the last payload value tells whether the second
// cell is the same one. Releasing over (1, 0) after pressing (0, 0) therefore still names the
// arrow at (0, 0), with false.
TEST(LevelTest, touch_reports_unlocked_pieces_only) {
    EventRecorder recorder;
    auto level = Pieces().Arrow({0, 0}, U).Arrow({1, 1}, U, 2).Build();
    level->OnNodeTouch(true, {0, 0}, {0, 0});
    level->OnNodeTouch(false, {0, 0}, {1, 0});
    level->OnNodeTouch(true, {1, 1}, {1, 1});  // locked
    level->OnNodeTouch(true, {1, 0}, {1, 0});  // empty
    level->OnNodeTouch(true, {5, 5}, {5, 5});  // off the board
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"NodeTouchEvent(true, Arrow(0, 0), true)",
                                                         "NodeTouchEvent(false, Arrow(0, 0), false)"}));
}

// A lock does not protect a piece from the hammer. A refused target, whether an obstacle, an empty
// cell or a cell off the board, returns false and leaves no trace in the log, not even a deadlock
// check.
TEST(LevelTest, hammer_removes_arrows_and_whole_cube_groups_but_not_obstacles) {
    struct Case {
        const char* name;
        Vector2Int cell;
        bool hammered;
        std::vector<std::string> expected;
        // Kept last with a default so that only the row that needs it has to name it.
        bool special = false;
    };
    const Case cases[] = {
        {"a locked arrow", {0, 0}, true,
         {"host.OnNormalBlockCollect", "NodeRemovedEvent(Arrow(0, 0))", "NodeHammeredEvent(Arrow(0, 0))",
          "LevelDeadlockedEvent(false)"}},
        {"a special arrow", {0, 2}, true,
         {"host.OnSpecialBlockCollect(Arrow(0, 2))", "SpecialNodeClickedEvent(Arrow(0, 2), false)",
          "NodeBlockerCountChangedEvent(Arrow(0, 0), 2)",  // a special piece counts even when hammered
          "NodeRemovedEvent(Arrow(0, 2))", "NodeHammeredEvent(Arrow(0, 2))", "LevelDeadlockedEvent(false)"},
         true},
        {"a cube cell takes its whole group", {3, 1}, true,
         {"host.OnNormalBlockCollect", "NodeRemovedEvent(Cube(2, 1))", "host.OnNormalBlockCollect",
          "NodeRemovedEvent(Cube(3, 1))", "NodeHammeredEvent(Cube(2, 1))", "NodeHammeredEvent(Cube(3, 1))",
          "LevelDeadlockedEvent(false)"}},
        {"a saw", {4, 4}, false, {}},
        {"a wheel", {4, 0}, false, {}},
        {"an empty cell", {1, 1}, false, {}},
        {"off the board", {9, 9}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventRecorder recorder;
        RecordingHost host(recorder.events);
        auto level = Pieces()
                         .Arrow({0, 0}, R, 3)
                         .Arrow({0, 2}, R)
                         .Cube({2, 1}, U, "g")
                         .Cube({3, 1}, U, "g")
                         .Saw({4, 4})
                         .Wheel({4, 0}, {})
                         .Arrow({0, 4}, U)
                         .Build(-1, &host);
        // Must come before the Clear below, because turning an arrow special makes a host call and
        // raises an event of its own.
        if (c.special) static_cast<ArrowNode*>(level->GetNode(c.cell))->SetSpecialInfo();
        // Nodes() lists the pieces on the board, so its size drops with each removal; AllNodes()
        // would not change.
        const auto before = level->Nodes().size();
        recorder.Clear();

        EXPECT_EQ(level->TryHammerNode(c.cell), c.hammered);

        EXPECT_EQ(recorder.events, c.expected);
        // The blow on (3, 1) also takes (2, 1), so that row loses 2 pieces; other successful blows
        // take 1, refused ones 0.
        const std::size_t removed = c.hammered ? (c.cell == Vector2Int{3, 1} ? 2u : 1u) : 0u;
        EXPECT_EQ(level->Nodes().size(), before - removed);
    }
}

TEST(LevelTest, move_nodes_shifts_a_whole_group_then_checks) {
    EventRecorder recorder;
    auto level = Pieces().Cube({0, 0}, R, "g").Cube({1, 0}, R, "g").Cube({1, 1}, R, "g").Arrow({4, 4}, U).Build();
    auto& group = level->GetStrangeNodeManager().GetGroup("g");
    // The checks below index the group up to 2, so a wrong size has to end the test here.
    ASSERT_EQ(group.size(), 3u);

    // MoveNodes clears the old cells and fills the new ones for the whole group: (0, 0), (1, 0)
    // and (1, 1) go to (2, 0), (3, 0) and (3, 1).
    level->MoveNodes(group, {2, 0});  // cells move onto cells the group itself left

    EXPECT_EQ(level->GetNode({0, 0}), nullptr);
    EXPECT_EQ(level->GetNode({1, 1}), nullptr);
    EXPECT_EQ(level->GetNode({2, 0}), group[0]);
    EXPECT_EQ(level->GetNode({3, 0}), group[1]);
    EXPECT_EQ(level->GetNode({3, 1}), group[2]);
    // MoveNodes raises only the deadlock check. That is why a tapped slide logs
    // LevelDeadlockedEvent ahead of its NodesMovedEvent.
    EXPECT_EQ(recorder.events, std::vector<std::string>{"LevelDeadlockedEvent(false)"});
}

TEST(LevelTest, cube_groups_are_registered_per_board_in_file_order) {
    // The first "g" cell is deliberately not the leftmost, so an order sorted by position would
    // fail the comparison below. The second board reuses the name "g" to show that groups of
    // different boards do not mix.
    auto a = Pieces().Cube({1, 0}, U, "g").Cube({0, 0}, U, "g").Cube({0, 1}, U, "h").Build();
    auto b = Pieces().Cube({0, 0}, U, "g").Build();
    const auto& groups = a->GetStrangeNodeManager().AllStrangeNodes();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups.at("g"), (std::vector<StrangeNode*>{static_cast<StrangeNode*>(a->GetNode({1, 0})),
                                                        static_cast<StrangeNode*>(a->GetNode({0, 0}))}));
    EXPECT_EQ(b->GetStrangeNodeManager().GetGroup("g").size(), 1u);
}

// RemoveNode reports an ordinary piece to the host before it raises NodeRemovedEvent. Saws count
// as ordinary; a special arrow skips the host call, so the log has three removals but two
// collects.
TEST(LevelTest, removals_count_ordinary_pieces_for_the_special_reward) {
    EventRecorder recorder;
    RecordingHost host(recorder.events);
    auto level = Pieces().Arrow({0, 0}, L).Arrow({0, 1}, L).Saw({3, 3}).Build(-1, &host);
    static_cast<ArrowNode*>(level->GetNode({0, 1}))->SetSpecialInfo();
    recorder.Clear();
    level->RemoveNode(*level->GetNode({0, 1}));
    level->RemoveNode(*level->GetNode({3, 3}));
    // The pointer is kept for the second removal, since the cell will be empty by then. The node
    // outlives its removal because the level still owns it.
    NodeBase* arrow = level->GetNode({0, 0});
    level->RemoveNode(*arrow);
    level->RemoveNode(*arrow);  // no longer on the board: nothing happens
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"NodeRemovedEvent(Arrow(0, 1))", "host.OnNormalBlockCollect",
                                        "NodeRemovedEvent(Saw(3, 3))", "host.OnNormalBlockCollect",
                                        "NodeRemovedEvent(Arrow(0, 0))"}));
    // The board is empty while AllNodes() still holds all 3 pieces.
    EXPECT_TRUE(level->Nodes().empty());
    EXPECT_EQ(level->AllNodes().size(), 3u);
}

TEST(LevelTest, set_special_info_refuses_locked_arrows_and_announces_the_first_special_once) {
    EventRecorder recorder;
    RecordingHost host(recorder.events);
    auto level = Pieces().Arrow({0, 0}, L, 1).Arrow({0, 1}, L).Arrow({0, 2}, L).Build(-1, &host);
    auto* locked = static_cast<ArrowNode*>(level->GetNode({0, 0}));
    auto* first = static_cast<ArrowNode*>(level->GetNode({0, 1}));
    auto* second = static_cast<ArrowNode*>(level->GetNode({0, 2}));
    ArrowNode loose({0, 0}, U, "");  // on no board: nothing shows it

    // Both refusals return false and leave no log entry, and the locked arrow keeps its plain
    // state.
    EXPECT_FALSE(locked->SetSpecialInfo());
    EXPECT_FALSE(loose.SetSpecialInfo());
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FALSE(locked->IsSpecial());

    // The host is told about each special arrow, but SpecialNodeSpawnEvent is raised just for the
    // first, after the host call.
    EXPECT_TRUE(first->SetSpecialInfo());
    EXPECT_TRUE(second->SetSpecialInfo());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"host.TurnSkinSpecial(Arrow(0, 1))",
                                                         "SpecialNodeSpawnEvent(Arrow(0, 1))",
                                                         "host.TurnSkinSpecial(Arrow(0, 2))"}));

    // Back to plain: a tap moves it again.
    first->ClearSpecialStage();
    // Leaves only the tap's events, so that front() below is the first thing the tap does. The
    // arrow faces left at x = 0 and goes straight off the board.
    recorder.Clear();
    level->OnNodeClick({0, 1});
    EXPECT_EQ(recorder.events.front(), "NodeWillMoveOutEvent(Arrow(0, 1))");
}

// Up is +y. A value that is none of the four directions gives the zero vector and an empty name
// instead of failing, which fits GetNextNode staying on its start cell for None.
TEST(LevelTest, direction_vectors_and_names) {
    struct Case {
        Direction d;
        Vector2Int v;
        const char* name;
    };
    const Case cases[] = {{L, {-1, 0}, "left"}, {R, {1, 0}, "right"}, {U, {0, 1}, "up"}, {D, {0, -1}, "down"},
                          {Direction::None, {0, 0}, ""}, {static_cast<Direction>(3), {0, 0}, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(DirectionUtility::GetVector(c.d), c.v);
        EXPECT_EQ(DirectionUtility::GetDirectionName(c.d), c.name);
    }
}
