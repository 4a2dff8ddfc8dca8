/*
 * Checks how a group of cubes acts as one body when a cell of it is tapped, hammered or crushed.
 * The table test builds a board, taps it and compares the complete list of events and host calls,
 * so order matters as much as content. The fixture tests start from a board where a wheel turn has
 * already crushed one cell, and check that the remaining cells act without it. The last test looks
 * at which cells of a group count as outer ones.
 */
#include "BoardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace boardtest;
using GameScene_Main::GameStatus;

namespace {

// One board, its taps and the exact log of the last tap. Host calls and events share that log, so
// expected also fixes how the two interleave.
struct GroupCase {
    const char* name;
    std::function<void(Pieces&)> board;
    std::vector<Vector2Int> taps;  // the last one is recorded
    std::vector<std::string> expected;
    // Cases that leave this out run as a game in play; the Waiting case shows that the status
    // gates the group's move but not the end of the tap.
    GameStatus status = GameStatus::Playing;
};

// Far pieces that keep the board alive and undecided.
void Keeper(Pieces& p) { p.Arrow({7, 7}, U); }

} // namespace

// The cell with the least room sets the distance for the whole group. In the last case (0, 4) has
// 4 free cells down to the edge, but (3, 5) has only 2 above the saw at (3, 2), so both slide 2,
// to (0, 2) and (3, 3). A cell facing its own group sets no limit: in the second case (1, 2) looks
// at (1, 3), and the distance comes from (0, 2) and the saw at (0, 5).
TEST(CubeGroupTest, each_tap_raises_its_exact_event_sequence) {
    const GroupCase cases[] = {
        {"a foreign piece directly ahead: nothing moves",
         [](Pieces& p) { p.Cube({0, 0}, R, "g").Cube({1, 0}, R, "g").Cube({1, 1}, R, "g").Arrow({2, 1}, U); Keeper(p); },
         {{0, 0}},
         {"StrangeNodeMoveBlockedEvent([Cube(0, 0), Cube(1, 0), Cube(1, 1)], Right)", "NodeClickEndedEvent(Cube(0, 0))",
          "LevelDeadlockedEvent(false)"}},
        {"nearest foreign piece 3 cells ahead: slides 2, keeping its shape; the check runs inside the slide",
         [](Pieces& p) { p.Cube({0, 2}, U, "g").Cube({1, 2}, U, "g").Cube({1, 3}, U, "g").Saw({0, 5}); Keeper(p); },
         {{1, 2}},
         {"LevelDeadlockedEvent(false)",
          "NodesMovedEvent([Cube(0, 4), Cube(1, 4), Cube(1, 5)], [(0, 2), (1, 2), (1, 3)])",
          "NodeClickEndedEvent(Cube(1, 4))", "LevelDeadlockedEvent(false)"}},
        {"nothing foreign ahead: every cell leaves, then the group's event",
         [](Pieces& p) { p.Cube({3, 0}, L, "g").Cube({4, 0}, L, "g").Arrow({3, 1}, U); Keeper(p); },
         {{4, 0}},
         {"host.OnNormalBlockCollect", "NodeRemovedEvent(Cube(3, 0))", "host.OnNormalBlockCollect",
          "NodeRemovedEvent(Cube(4, 0))", "StrangeNodeWillMoveOutEvent([Cube(3, 0), Cube(4, 0)], [(3, 0), (4, 0)])",
          "NodeClickEndedEvent(Cube(4, 0))", "LevelDeadlockedEvent(false)"}},
        {"an unlocked cell moves its locked cells too",
         [](Pieces& p) { p.Cube({0, 0}, U, "g", 2).Cube({1, 0}, U, "g").Saw({1, 3}); Keeper(p); },
         {{1, 0}},
         {"LevelDeadlockedEvent(false)", "NodesMovedEvent([Cube(0, 2), Cube(1, 2)], [(0, 0), (1, 0)])",
          "NodeClickEndedEvent(Cube(1, 2))", "LevelDeadlockedEvent(false)"}},
        {"a locked cell ignores the tap", [](Pieces& p) { p.Cube({0, 0}, U, "g", 2).Cube({1, 0}, U, "g"); Keeper(p); },
         {{0, 0}}, {}},
        {"while the game waits the rule does nothing; the tap still ends and checks",
         [](Pieces& p) { p.Cube({0, 0}, U, "g"); Keeper(p); }, {{0, 0}},
         {"NodeClickEndedEvent(Cube(0, 0))", "LevelDeadlockedEvent(false)"}, GameStatus::Waiting},
        // One cell at the edge, another with a piece 3 ahead: sliding 2 would
        // push the edge cell off the board, so the edge stops the group.
        {"the board's edge stops a sliding group like a wall",
         [](Pieces& p) { p.Cube({0, 0}, D, "g").Cube({3, 3}, D, "g").Saw({3, 0}); Keeper(p); },
         {{3, 3}},
         {"StrangeNodeMoveBlockedEvent([Cube(0, 0), Cube(3, 3)], Down)", "NodeClickEndedEvent(Cube(3, 3))",
          "LevelDeadlockedEvent(false)"}},
        {"an edge farther than the piece ahead does not shorten the slide",
         [](Pieces& p) { p.Cube({0, 4}, D, "g").Cube({3, 5}, D, "g").Saw({3, 2}); Keeper(p); },
         {{3, 5}},
         {"LevelDeadlockedEvent(false)", "NodesMovedEvent([Cube(0, 2), Cube(3, 3)], [(0, 4), (3, 5)])",
          "NodeClickEndedEvent(Cube(3, 3))", "LevelDeadlockedEvent(false)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order of these locals matters: the host refers to the recorder's list and the level
        // points to the host, so destruction in reverse order takes the level down first.
        EventRecorder recorder;
        RecordingHost host(recorder.events);
        host.status = c.status;
        Pieces pieces;
        c.board(pieces);
        auto level = pieces.Build(-1, &host);
        // Taps before the last one only prepare the board. The condition i + 1 < size avoids the
        // unsigned wrap that size() - 1 would give for an empty list, and a single tap skips the
        // loop.
        for (std::size_t i = 0; i + 1 < c.taps.size(); ++i) level->OnNodeClick(c.taps[i]);
        // Drops what building and the preparing taps logged, so that only the last tap is
        // compared.
        recorder.Clear();

        level->OnNodeClick(c.taps.back());

        EXPECT_EQ(recorder.events, c.expected);
    }
}

// A wheel crushes one cell of a group; the rest acts without it, and the
// crushing piece is never overwritten.
class CrushedGroupTest : public ::testing::Test {
protected:
    // The turn moves the arm's arrow from (2, 3) to (3, 2). No recorder exists yet, so the events
    // of this turn are in no test's list.
    void SetUp() override {
        // The up arm's arrow turns right onto (3, 2), where the right arm is
        // empty: it overhangs and crushes that cube cell.
        level = Pieces()
                    .Wheel({2, 2}, {.Up = 1})
                    .Arrow({2, 3}, L)
                    .Cube({3, 2}, D, "g")  // crushed by the arrow
                    .Cube({3, 3}, D, "g")
                    .Cube({4, 3}, D, "g")
                    .Arrow({6, 6}, U)
                    .Build();
        // Groups keep the order in which cells were added, so index 0 is the cube at (3, 2). It
        // must be fetched before the tap, because afterwards a lookup of that cell gives the
        // arrow. The pointer stays usable, since the level keeps pieces that have left the board.
        group = &level->GetStrangeNodeManager().GetGroup("g");
        crushed = (*group)[0];
        level->OnNodeClick({2, 2});
        crusher = level->GetNode({3, 2});
    }
    std::unique_ptr<Level> level;
    const std::vector<StrangeNode*>* group = nullptr;
    StrangeNode* crushed = nullptr;
    NodeBase* crusher = nullptr;
};

TEST_F(CrushedGroupTest, the_turn_took_one_cell_off) {
    // A fatal assertion, because the next check dereferences crusher.
    ASSERT_NE(crusher, nullptr);
    EXPECT_EQ(crusher->Type(), NodeType::Arrow);
    EXPECT_FALSE(level->IsOnBoard(*crushed));
    // Three cells were added and one was crushed, which leaves 2.
    EXPECT_EQ(level->GetStrangeNodeManager().GetMembersOnBoard("g").size(), 2u);
}

TEST_F(CrushedGroupTest, the_rest_is_stopped_by_the_crushing_piece) {
    // (3, 3) faces down onto the arrow that took (3, 2): the group cannot move.
    EventRecorder recorder;
    // The tapped cell (4, 3) has a clear way down, yet the group stays: (3, 3) has no free cell
    // ahead, and one blocked cell holds all of them.
    level->OnNodeClick({4, 3});
    EXPECT_EQ(recorder.events.front(), "StrangeNodeMoveBlockedEvent([Cube(3, 3), Cube(4, 3)], Down)");
    EXPECT_EQ(level->GetNode({3, 2}), crusher);
}

TEST_F(CrushedGroupTest, a_fly_out_takes_only_the_cells_on_the_board) {
    // With the arrow gone, the columns below (3, 3) and (4, 3) are empty, so the next tap sends
    // the group off the board. The recorder is created after this blow to keep its events out of
    // the list.
    level->TryHammerNode({3, 2});  // the crusher goes
    EventRecorder recorder;
    level->OnNodeClick({4, 3});
    // This board has no host, so the log holds events alone, without the OnNormalBlockCollect
    // calls seen in the table test.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"NodeRemovedEvent(Cube(3, 3))", "NodeRemovedEvent(Cube(4, 3))",
                                        "StrangeNodeWillMoveOutEvent([Cube(3, 3), Cube(4, 3)], [(3, 3), (4, 3)])",
                                        "NodeClickEndedEvent(Cube(4, 3))", "LevelDeadlockedEvent(false)"}));
    EXPECT_EQ(crushed->Index(), (Vector2Int{3, 2}));  // untouched: no ghost moved with the group
    EXPECT_EQ(level->GetNode({3, 2}), nullptr);
}

TEST_F(CrushedGroupTest, the_hammer_hits_only_the_cells_on_the_board) {
    EventRecorder recorder;
    // Both cells are removed before the first NodeHammeredEvent is raised, and one deadlock check
    // follows for the whole blow.
    EXPECT_TRUE(level->TryHammerNode({3, 3}));
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"NodeRemovedEvent(Cube(3, 3))", "NodeRemovedEvent(Cube(4, 3))",
                                        "NodeHammeredEvent(Cube(3, 3))", "NodeHammeredEvent(Cube(4, 3))",
                                        "LevelDeadlockedEvent(false)"}));
    EXPECT_EQ(level->GetNode({3, 2}), crusher);  // the cell of the piece that crushed it stays
    EXPECT_FALSE(crushed->IsHammered());
}

// An outer cell has at least one side where the group does not continue, and the board's edge or
// an empty way counts as such a side. Corner (0, 0), for example, meets the edge to the left and
// below.
TEST(CubeGroupTest, outer_cells_are_those_that_face_something_else) {
    // A 3 x 3 group: the middle cell finds its own group every way.
    Pieces p;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) p.Cube({x, y}, U, "g");
    // Shares no row or column with the group, so it cannot affect the result; it only widens the
    // board to 6 x 6.
    p.Arrow({5, 5}, U);
    auto level = p.Build();
    const auto& outer = level->GetStrangeNodeManager().GetOutSideNodes("g");
    // Nine cells less the middle one at (1, 1).
    EXPECT_EQ(outer.size(), 8u);
    EXPECT_EQ(std::count(outer.begin(), outer.end(), level->GetNode({1, 1})), 0);
}
