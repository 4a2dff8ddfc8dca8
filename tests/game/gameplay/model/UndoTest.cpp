/*
 * Plays one or two actions on small hand-built boards, undoes them, and compares the result with
 * exact values written in the test. The largest test runs a table of cases: each builds a board,
 * performs one action, clears the log, undoes the action and compares the whole list of events.
 * Board events and the undo stack's string notices go into one shared list, so their relative
 * order is checked too. The remaining tests cover the record count, special marks, hammered
 * pieces, steps, the order of the piece list, and restoring into an occupied cell.
 */
#include "BoardFixture.h"
#include "game/core/events/EventMgr.h"

#include <gtest/gtest.h>

#include <functional>

using namespace boardtest;

namespace {

// The undo stack's string-keyed notices, in the same list as the events.
class RecordNotices {
public:
    // Both handlers keep a reference to the caller's list, so that list must outlive this object.
    explicit RecordNotices(std::vector<std::string>& log) {
        _have = EventMgr::On("GameScene_Platform_Have_Record", [&log](bool b) {
            log.push_back(std::string("Have_Record(") + (b ? "true" : "false") + ")");
        });
        _none = EventMgr::On("GameScene_Platform_No_Record", [&log](bool b) {
            log.push_back(std::string("No_Record(") + (b ? "true" : "false") + ")");
        });
    }
    // Unsubscribes with the tokens kept from the constructor; a handler left registered would
    // write into a list that may be gone by the next case.
    ~RecordNotices() {
        EventMgr::Off("GameScene_Platform_Have_Record", _have);
        EventMgr::Off("GameScene_Platform_No_Record", _none);
    }

private:
    EventMgr::Token _have, _none;
};

struct UndoCase {
    const char* name;
    std::function<void(Pieces&)> board;
    std::function<void(Level&)> act;  // one recorded action
    std::vector<std::string> expected;  // of the undo
};

// A piece in the far corner that no case taps or hits, so the board still holds something after a
// case's own pieces have left, as in the fly-out of a lone arrow.
void Keeper(Pieces& p) { p.Arrow({7, 7}, U); }
// The cell is captured by value because the returned lambda runs long after this call has ended.
auto Tap(Vector2Int c) { return [c](Level& l) { l.OnNodeClick(c); }; }

} // namespace

TEST(UndoTest, undo_of_each_action_raises_its_exact_event_sequence) {
    // In NodeRestoredEvent the piece prints with the cell it is back in, then whether it had left
    // the board, then the cell it returns from. An arrow at (0, 0) facing right stops at (2, 0)
    // before the piece at (3, 0), giving (0, 0), false, (2, 0). With a saw at (3, 0) the last cell
    // is the same, but the flag is true. No_Record closes each list because the only record has
    // been taken off.
    const UndoCase cases[] = {
        {"a slide: back on the board from the cell it slid to",
         [](Pieces& p) { p.Arrow({0, 0}, R).Arrow({3, 0}, U); Keeper(p); }, Tap({0, 0}),
         {"NodeRestoredEvent(Arrow(0, 0), false, (2, 0))", "LevelDeadlockedEvent(false)", "No_Record(false)"}},
        {"a fly-out: back from off the board at its last cell",
         [](Pieces& p) { p.Arrow({0, 3}, L); Keeper(p); }, Tap({0, 3}),
         {"NodeRestoredEvent(Arrow(0, 3), true, (0, 3))", "LevelDeadlockedEvent(false)", "No_Record(false)"}},
        {"a slide into a saw: back at its start",
         [](Pieces& p) { p.Arrow({0, 0}, R).Saw({3, 0}); Keeper(p); }, Tap({0, 0}),
         {"NodeRestoredEvent(Arrow(0, 0), true, (2, 0))", "LevelDeadlockedEvent(false)", "No_Record(false)"}},
        {"a saw kill without a move",
         [](Pieces& p) { p.Arrow({2, 0}, R).Saw({3, 0}); Keeper(p); }, Tap({2, 0}),
         {"NodeRestoredEvent(Arrow(2, 0), true, (2, 0))", "LevelDeadlockedEvent(false)", "No_Record(false)"}},
        {"a tapped special piece",
         [](Pieces& p) { p.Arrow({2, 0}, R).Arrow({3, 0}, U); Keeper(p); },
         [](Level& l) {
             // Marked before the tap: the neighbour at (3, 0) blocks a plain arrow here, so only
             // the special mark lets the tap remove the piece and leave a record.
             static_cast<ArrowNode*>(l.GetNode({2, 0}))->SetSpecialInfo();
             l.OnNodeClick({2, 0});
         },
         {"NodeRestoredEvent(Arrow(2, 0), true, (2, 0))", "LevelDeadlockedEvent(false)", "No_Record(false)"}},
        {"a cube group slide",
         [](Pieces& p) { p.Cube({0, 0}, U, "g").Cube({1, 0}, U, "g").Saw({1, 4}); Keeper(p); }, Tap({0, 0}),
         {"NodeRestoredEvent(Cube(0, 0), false, (0, 3))", "NodeRestoredEvent(Cube(1, 0), false, (1, 3))",
          "LevelDeadlockedEvent(false)", "No_Record(false)"}},
        {"a cube group leaving",
         [](Pieces& p) { p.Cube({0, 0}, L, "g").Cube({1, 0}, L, "g"); Keeper(p); }, Tap({1, 0}),
         {"NodeRestoredEvent(Cube(0, 0), true, (0, 0))", "NodeRestoredEvent(Cube(1, 0), true, (1, 0))",
          "LevelDeadlockedEvent(false)", "No_Record(false)"}},
        {"a slide that counted a lock gives the count back",
         [](Pieces& p) { p.Arrow({0, 0}, R).Arrow({3, 0}, U).Saw({5, 5}, 2); Keeper(p); }, Tap({0, 0}),
         {"NodeRestoredEvent(Arrow(0, 0), false, (2, 0))", "NodeBlockerCountChangedEvent(Saw(5, 5), 2)",
          "LevelDeadlockedEvent(false)", "No_Record(false)"}},
        // The up arm's arrow turns right, the right arm's near arrow turns down,
        // and its far arrow overhangs onto the saw at (2, 0) and dies there.
        {"a wheel turn: exactly what it carried goes back, then what it destroyed",
         [](Pieces& p) {
             // The turn is clockwise, so an offset (x, y) from the hub becomes (y, -x): (2, 3)
             // goes to (3, 2), (3, 2) to (2, 1), and (4, 2) to (2, 0), where the saw stands.
             p.Wheel({2, 2}, {.Right = 2, .Up = 1})
                 .Arrow({2, 3}, U)   // carried right
                 .Arrow({3, 2}, U)   // carried down
                 .Arrow({4, 2}, D)   // overhangs onto the saw at (2, 0): dies
                 .Saw({2, 0});
             Keeper(p);
         },
         Tap({2, 2}),
         {"NodeDoRotateAnimationEvent(Arrow(2, 3), (2, 3))", "NodeDoRotateAnimationEvent(Arrow(3, 2), (3, 2))",
          "NodeWillRotateEvent(Wheel(2, 2), true)", "ClickWheelNodeEvent(Wheel(2, 2))",
          "NodeRestoredEvent(Arrow(4, 2), true, (4, 2))", "LevelDeadlockedEvent(false)", "No_Record(false)"}},
        {"a crushing wheel turn puts the crushed piece back in its cell",
         [](Pieces& p) { p.Wheel({2, 2}, {.Up = 1}).Saw({2, 3}).Arrow({3, 2}, U); Keeper(p); }, Tap({2, 2}),
         {"NodeDoRotateAnimationEvent(Saw(2, 3), (2, 3))", "NodeWillRotateEvent(Wheel(2, 2), true)",
          "ClickWheelNodeEvent(Wheel(2, 2))", "NodeRestoredEvent(Arrow(3, 2), true, (3, 2))",
          "LevelDeadlockedEvent(false)", "No_Record(false)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventRecorder recorder;
        // Declared after the recorder, so it is destroyed first and unsubscribes while the
        // recorder's list still exists.
        RecordNotices notices(recorder.events);
        Pieces pieces;
        c.board(pieces);
        auto level = pieces.Build();
        c.act(*level);
        // Revert takes back a single record, so the expected list holds only if the action left
        // exactly one. A failure here ends the whole test, not just this case.
        ASSERT_EQ(level->GetOperationStack().GetOperationStackCount(), 1);
        // Drops what building and the action raised, leaving only the undo's own events to
        // compare.
        recorder.Clear();

        EXPECT_TRUE(level->GetOperationStack().Revert());

        EXPECT_EQ(recorder.events, c.expected);
    }
}

TEST(UndoTest, an_undone_special_piece_comes_back_plain) {
    auto level = Pieces().Arrow({2, 0}, R).Arrow({3, 0}, U).Arrow({7, 7}, U).Build();
    auto* special = static_cast<ArrowNode*>(level->GetNode({2, 0}));
    special->SetSpecialInfo();
    level->OnNodeClick({2, 0});
    level->GetOperationStack().Revert();
    // The same object must return, not a replacement, so the pointer taken before the tap is
    // compared.
    EXPECT_EQ(level->GetNode({2, 0}), special);
    EXPECT_FALSE(special->IsSpecial());
}

// Two recorded fly-outs give two Have_Record notices. Of the three later undos, the first leaves
// one record and is silent, the second empties the stack and gives No_Record, and the third finds
// nothing and is silent again.
TEST(UndoTest, the_stack_announces_records_and_an_empty_stack) {
    std::vector<std::string> log;
    RecordNotices notices(log);
    auto level = Pieces().Arrow({0, 0}, L).Arrow({0, 1}, L).Arrow({1, 1}, L).Arrow({7, 7}, U).Build();
    OperationStack& ops = level->GetOperationStack();

    EXPECT_FALSE(ops.Revert());
    EXPECT_TRUE(log.empty());

    level->OnNodeClick({0, 0});
    // Must come before the tap on (0, 1): that piece is what blocks this one, and once it is gone
    // the tap would fly out and be recorded.
    level->OnNodeClick({1, 1});  // blocked: not recorded
    level->OnNodeClick({0, 1});
    level->TryHammerNode({1, 1});  // not recorded
    EXPECT_EQ(ops.GetOperationStackCount(), 2);
    EXPECT_TRUE(ops.Revert());
    EXPECT_TRUE(ops.Revert());
    EXPECT_FALSE(ops.Revert());
    EXPECT_EQ(log, (std::vector<std::string>{"Have_Record(true)", "Have_Record(true)", "No_Record(false)"}));
}

TEST(UndoTest, undo_never_brings_back_a_hammered_piece) {
    struct Case {
        const char* name;
        std::function<void(Pieces&)> board;
        Vector2Int tap, hammer;
    };
    // The hammer cell is where the tap leaves the piece: the arrow slides from (0, 0) to (2, 0),
    // the cube from (1, 0) to (1, 3) below the saw, and the wheel carries (2, 3) to (3, 2).
    const Case cases[] = {
        {"a slid arrow", [](Pieces& p) { p.Arrow({0, 0}, R).Arrow({3, 0}, U); }, {0, 0}, {2, 0}},
        {"a slid group", [](Pieces& p) { p.Cube({0, 0}, U, "g").Cube({1, 0}, U, "g").Saw({1, 4}); }, {0, 0}, {1, 3}},
        {"a carried arrow", [](Pieces& p) { p.Wheel({2, 2}, {.Up = 1}).Arrow({2, 3}, U); }, {2, 2}, {3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pieces pieces;
        c.board(pieces);
        Keeper(pieces);
        auto level = pieces.Build();
        level->OnNodeClick(c.tap);
        NodeBase* hammered = level->GetNode(c.hammer);
        ASSERT_NE(hammered, nullptr);
        level->TryHammerNode(c.hammer);
        // A copy, so it keeps the list as the hammer left it while the undo works on the level.
        const auto left = level->Nodes();
        EventRecorder recorder;

        // The record outlives the hammer blow, so the undo still succeeds even though it has no
        // piece to bring back.
        EXPECT_TRUE(level->GetOperationStack().Revert());

        EXPECT_EQ(level->Nodes(), left);
        EXPECT_FALSE(level->IsOnBoard(*hammered));
        // The prefix also matches NodeRestoredDestroyEvent, so neither a restore nor a failed
        // restore may be raised for any piece.
        for (const auto& e : recorder.events) EXPECT_FALSE(e.starts_with("NodeRestored")) << e;
    }
}

TEST(UndoTest, undo_costs_no_step_and_ends_with_the_status_check) {
    EventRecorder recorder;
    RecordingHost host(recorder.events);
    host.challenge = true;
    // After the fly-out the pair is stuck: a challenge level fails; undo gives
    // back a board that can act, and its check says so.
    auto level = Pieces().Arrow({0, 0}, R).Arrow({1, 0}, L).Arrow({0, 3}, L).Build(5, &host);
    level->OnNodeClick({0, 3});
    EXPECT_EQ(recorder.events.back(), "GameFailedEvent()");
    recorder.Clear();

    level->GetOperationStack().Revert();

    // No record notices are subscribed in this test, so the status check is the last entry.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"NodeRestoredEvent(Arrow(0, 3), true, (0, 3))", "LevelDeadlockedEvent(false)"}));
    EXPECT_EQ(level->Steps(), 5);
}

// The pieces return in the reverse order of their taps, (0, 0) and then (0, 1). Appending them
// would give (0, 2), (0, 0), (0, 1); each must go back to its original place in the list instead.
TEST(UndoTest, pieces_come_back_in_file_order) {
    auto level = Pieces().Arrow({0, 0}, L).Arrow({0, 1}, L).Arrow({0, 2}, L).Build();
    std::vector<NodeBase*> order = level->Nodes();
    level->OnNodeClick({0, 1});
    level->OnNodeClick({0, 0});
    level->GetOperationStack().Revert();
    level->GetOperationStack().Revert();
    EXPECT_EQ(level->Nodes(), order);
}

// Not reachable by undo in play; the safe path when a piece's earlier cell is taken.
TEST(UndoTest, restoring_into_a_taken_cell_destroys_the_piece_instead) {
    EventRecorder recorder;
    auto level = Pieces().Arrow({0, 0}, R).Saw({1, 0}).Arrow({7, 7}, U).Build();
    NodeBase& arrow = *level->GetNode({0, 0});
    NodeBase& saw = *level->GetNode({1, 0});
    // Each call aims at an occupied cell: the arrow at the saw's, then the saw at the corner
    // arrow's. The piece being restored is the one that goes, and its old cell is emptied as well.
    level->RestoreNode(arrow, {1, 0});
    level->RestoreNode(saw, {7, 7});
    // The first event names the arrow, while the one for the saw carries no piece, only the cell.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"NodeRestoredDestroyEvent(Arrow(0, 0), (1, 0))",
                                                         "NodeRestoredDestroyEvent(none, (7, 7))"}));
    EXPECT_FALSE(level->IsOnBoard(arrow));
    EXPECT_FALSE(level->IsOnBoard(saw));
    EXPECT_EQ(level->GetNode({0, 0}), nullptr);
    EXPECT_EQ(level->GetNode({1, 0}), nullptr);
}
