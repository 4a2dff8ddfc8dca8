/*
 * Checks how locks count down as the player moves, and how undo gives those counts back. A lock
 * starts at a number, falls by one for each move that counts, and opens at zero. The table test
 * filters the recorded events down to those that show when the count falls relative to the end of
 * the tap. The later tests follow LeftCount through taps, hammer blows and reverts, and check that
 * two boards alive at once leave each other's locks and undo stacks alone.
 */
#include "BoardFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace boardtest;

namespace {

// What a lock does within a tap: where it counts relative to the tap's end.
std::vector<std::string> LockView(const std::vector<std::string>& events) {
    // Other events are dropped, so the cases below do not depend on how a slide or a removal is
    // announced, only on the order of the four kinds kept.
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.starts_with("NodeBlockerCountChangedEvent") || e.starts_with("NodeClickEndedEvent") ||
            e.starts_with("SpecialNodeClickedEvent") || e.starts_with("NodeHammeredEvent"))
            out.push_back(e);
    return out;
}

struct LockCase {
    const char* name;
    std::function<void(Pieces&)> board;  // the lock under test is the arrow at (0, 7), count 3
    // A function and not just a cell, because some cases hammer or first turn an arrow special.
    std::function<void(Level&)> act;
    std::vector<std::string> expected;
};

// The unlocked arrow at (7, 7) can leave upwards at any time. Cases add their pieces after these
// two, so the lock at (0, 7) is first in piece order.
void Locked(Pieces& p) { p.Arrow({0, 7}, U, 3).Arrow({7, 7}, U); }
// The cell is captured by value, because the returned lambda runs long after the argument is gone.
auto Tap(Vector2Int c) { return [c](Level& l) { l.OnNodeClick(c); }; }

} // namespace

// Counting waits for NodeClickEndedEvent, so a tap that both slides and hits a saw still lowers
// the lock once, from 3 to 2. Special pieces are the exception and count right after
// SpecialNodeClickedEvent, before the tap or blow ends. With two locks the events follow piece
// order: (0, 7) first, then the saw at (5, 5).
TEST(LockTest, a_lock_counts_one_per_move_at_the_end_of_the_tap) {
    const LockCase cases[] = {
        {"a slide", [](Pieces& p) { Locked(p); p.Arrow({0, 0}, R).Arrow({3, 0}, U); }, Tap({0, 0}),
         {"NodeClickEndedEvent(Arrow(2, 0))", "NodeBlockerCountChangedEvent(Arrow(0, 7), 2)"}},
        {"a fly-out", [](Pieces& p) { Locked(p); p.Arrow({0, 0}, D); }, Tap({0, 0}),
         {"NodeClickEndedEvent(Arrow(0, 0))", "NodeBlockerCountChangedEvent(Arrow(0, 7), 2)"}},
        {"a slide into a saw is one move", [](Pieces& p) { Locked(p); p.Arrow({0, 0}, R).Saw({3, 0}); }, Tap({0, 0}),
         {"NodeClickEndedEvent(Arrow(2, 0))", "NodeBlockerCountChangedEvent(Arrow(0, 7), 2)"}},
        {"a saw kill without a move", [](Pieces& p) { Locked(p); p.Arrow({2, 0}, R).Saw({3, 0}); }, Tap({2, 0}),
         {"NodeClickEndedEvent(Arrow(2, 0))", "NodeBlockerCountChangedEvent(Arrow(0, 7), 2)"}},
        {"a blocked tap does not count", [](Pieces& p) { Locked(p); p.Arrow({2, 0}, R).Arrow({3, 0}, U); }, Tap({2, 0}),
         {"NodeClickEndedEvent(Arrow(2, 0))"}},
        {"a cube group leaving counts", [](Pieces& p) { Locked(p); p.Cube({2, 0}, D, "g").Cube({3, 0}, D, "g"); },
         Tap({2, 0}), {"NodeClickEndedEvent(Cube(2, 0))", "NodeBlockerCountChangedEvent(Arrow(0, 7), 2)"}},
        {"a cube group sliding does not", [](Pieces& p) { Locked(p); p.Cube({2, 0}, U, "g").Saw({2, 4}); }, Tap({2, 0}),
         {"NodeClickEndedEvent(Cube(2, 3))"}},
        {"a wheel turn does not", [](Pieces& p) { Locked(p); p.Wheel({2, 2}, {.Up = 1}).Arrow({2, 3}, U); },
         Tap({2, 2}), {"NodeClickEndedEvent(Wheel(2, 2))"}},
        {"a hammer blow on a plain piece does not", [](Pieces& p) { Locked(p); p.Arrow({2, 0}, R); },
         [](Level& l) { l.TryHammerNode({2, 0}); }, {"NodeHammeredEvent(Arrow(2, 0))"}},
        {"a special piece counts at once when tapped",
         [](Pieces& p) { Locked(p); p.Arrow({2, 0}, R).Arrow({3, 0}, U); },
         [](Level& l) {
             // Must precede the tap, which otherwise would be a blocked one: the arrow at (3, 0)
             // stands directly ahead. The event raised by becoming special is not among those
             // LockView keeps.
             static_cast<ArrowNode*>(l.GetNode({2, 0}))->SetSpecialInfo();
             l.OnNodeClick({2, 0});
         },
         {"SpecialNodeClickedEvent(Arrow(2, 0), true)", "NodeBlockerCountChangedEvent(Arrow(0, 7), 2)",
          "NodeClickEndedEvent(Arrow(2, 0))"}},
        {"and when hammered", [](Pieces& p) { Locked(p); p.Arrow({2, 0}, R); },
         [](Level& l) {
             static_cast<ArrowNode*>(l.GetNode({2, 0}))->SetSpecialInfo();
             l.TryHammerNode({2, 0});
         },
         {"SpecialNodeClickedEvent(Arrow(2, 0), false)", "NodeBlockerCountChangedEvent(Arrow(0, 7), 2)",
          "NodeHammeredEvent(Arrow(2, 0))"}},
        {"two locks count the same move each",
         [](Pieces& p) { Locked(p); p.Saw({5, 5}, 1).Arrow({0, 0}, D); }, Tap({0, 0}),
         {"NodeClickEndedEvent(Arrow(0, 0))", "NodeBlockerCountChangedEvent(Arrow(0, 7), 2)",
          "NodeBlockerCountChangedEvent(Saw(5, 5), 0)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventRecorder recorder;
        Pieces pieces;
        c.board(pieces);
        auto level = pieces.Build();
        recorder.Clear();

        c.act(*level);

        // An expected list without NodeBlockerCountChangedEvent is a check too: it proves that the
        // action did not count.
        EXPECT_EQ(LockView(recorder.events), c.expected);
    }
}

// The count runs 2, 1, 0, -1 over three fly-outs. The piece is free from 0 on, and the step to -1
// changes the number without an event. The count has to go below zero, or undo could not tell how
// many moves to give back before the lock closes again.
TEST(LockTest, a_lock_of_two_opens_goes_below_zero_silently_and_closes_again_by_undo) {
    EventRecorder recorder;
    auto level = Pieces().Saw({3, 3}, 2).Arrow({0, 0}, D).Arrow({1, 0}, D).Arrow({2, 0}, D).Arrow({5, 5}, U).Build();
    NodeBase& saw = *level->GetNode({3, 3});
    // Returns the count events since the previous call and empties the recorder, so each
    // expectation below covers only the steps directly above it.
    auto counts = [&] {
        std::vector<std::string> out;
        for (const auto& e : recorder.events)
            if (e.starts_with("NodeBlockerCountChangedEvent")) out.push_back(e);
        recorder.Clear();
        return out;
    };

    level->OnNodeClick({0, 0});
    level->OnNodeClick({1, 0});
    EXPECT_EQ(counts(), (std::vector<std::string>{"NodeBlockerCountChangedEvent(Saw(3, 3), 1)",
                                                  "NodeBlockerCountChangedEvent(Saw(3, 3), 0)"}));
    // Zero already means open; Blocked needs a count above zero.
    EXPECT_FALSE(saw.Blocked());
    level->OnNodeClick({2, 0});
    EXPECT_EQ(counts(), std::vector<std::string>{});
    EXPECT_EQ(saw.Blocker()->LeftCount(), -1);

    // Undo goes from the latest move back: -1 to 0 raises an event again, and 0 to 1 closes the
    // lock.
    level->GetOperationStack().Revert();
    EXPECT_EQ(counts(), std::vector<std::string>{"NodeBlockerCountChangedEvent(Saw(3, 3), 0)"});
    level->GetOperationStack().Revert();
    EXPECT_EQ(counts(), std::vector<std::string>{"NodeBlockerCountChangedEvent(Saw(3, 3), 1)"});
    EXPECT_TRUE(saw.Blocked());
    level->GetOperationStack().Revert();
    EXPECT_EQ(saw.Blocker()->LeftCount(), 2);
}

// Undo does not raise every lock once per restored piece; a lock
// rises only by what the undone action counted.
TEST(LockTest, undo_gives_back_only_what_the_undone_action_counted) {
    struct Case {
        const char* name;
        std::function<void(Pieces&)> board;
        Vector2Int tap;
        // 2 when the tap did not count and 1 when it did, because an earlier move has already
        // taken the lock from 3 to 2.
        int leftAfterTap;
    };
    const Case cases[] = {
        {"a cube group slide", [](Pieces& p) { p.Cube({2, 0}, U, "g").Cube({3, 0}, U, "g").Saw({2, 4}); }, {2, 0}, 2},
        {"a wheel turn that crushed a piece",
         [](Pieces& p) { p.Wheel({2, 2}, {.Up = 1}).Arrow({2, 3}, U).Cube({3, 2}, U, "g"); }, {2, 2}, 2},
        {"a cube group leaving", [](Pieces& p) { p.Cube({2, 0}, D, "g").Cube({3, 0}, D, "g"); }, {2, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pieces pieces;
        // These go in before the case's own pieces. The arrow at (0, 0) faces the left edge and
        // supplies the counted move that each case starts with.
        pieces.Arrow({0, 7}, U, 3).Arrow({7, 7}, U).Arrow({0, 0}, L);
        c.board(pieces);
        auto level = pieces.Build();
        // The reference stays usable throughout, as the locked arrow is never removed here.
        const NodeBlocker& lock = *level->GetNode({0, 7})->Blocker();
        level->OnNodeClick({0, 0});  // one counted move first: 3 -> 2
        level->OnNodeClick(c.tap);
        EXPECT_EQ(lock.LeftCount(), c.leftAfterTap);

        // Back to 2 in each case, whatever the tap did. Undoing the group that left restores two
        // cubes but raises the lock by one, from 1 to 2; undoing the slide or the wheel turn
        // restores pieces without touching the count.
        level->GetOperationStack().Revert();
        EXPECT_EQ(lock.LeftCount(), 2);
        // This undoes the first move, the only one left, and gives back its single count.
        level->GetOperationStack().Revert();
        EXPECT_EQ(lock.LeftCount(), 3);
    }
}

// The tap on (0, 0) lowers the lock to 2 before the hammer hits the locked arrow itself. A single
// Revert must leave that 2 in place, neither resetting the lock to 3 nor lowering it further.
TEST(LockTest, a_hammered_piece_keeps_its_count_through_undo) {
    auto level = Pieces().Arrow({0, 7}, U, 3).Arrow({0, 0}, L).Arrow({7, 7}, U).Build();
    // Taken before the blow, since the cell is empty afterwards. The level keeps the removed
    // arrow, and with it the blocker.
    const NodeBlocker& lock = *level->GetNode({0, 7})->Blocker();
    level->OnNodeClick({0, 0});
    level->TryHammerNode({0, 7});
    EXPECT_TRUE(lock.IsNodeHammered());
    level->GetOperationStack().Revert();
    EXPECT_EQ(lock.LeftCount(), 2);
}

// Both boards listen on the one bus; the checker's board runs beside the game's.
TEST(LockTest, locks_and_undo_stacks_ignore_another_board) {
    auto game = Pieces().Arrow({0, 7}, U, 3).Arrow({7, 7}, U).Build();
    auto checker = Pieces().Arrow({0, 0}, L).Cube({2, 0}, D, "g").Arrow({7, 7}, U).Build();
    // Both taps are moves that would count for a lock: an arrow leaving to the left and a cube
    // leaving downwards. The lock on the other board still shows 3.
    checker->OnNodeClick({0, 0});
    checker->OnNodeClick({2, 0});
    EXPECT_EQ(game->GetNode({0, 7})->Blocker()->LeftCount(), 3);
    // Each board stacks only its own moves, so the two taps give 0 here and 2 for the checker.
    EXPECT_EQ(game->GetOperationStack().GetOperationStackCount(), 0);
    EXPECT_EQ(checker->GetOperationStack().GetOperationStackCount(), 2);
    // With nothing to undo, Revert returns false. On the checker it takes back the latest move,
    // which puts the cube at (2, 0) on the board again.
    EXPECT_FALSE(game->GetOperationStack().Revert());
    EXPECT_TRUE(checker->GetOperationStack().Revert());
    EXPECT_EQ(checker->GetNode({2, 0})->Type(), NodeType::Strange);
}
