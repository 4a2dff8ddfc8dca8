/*
 * Checks when a board counts as deadlocked, that is, when arrows or cubes remain but nothing the
 * player can do frees one. Each table row builds a small board, often around a pair of arrows that
 * block each other, and adds one piece that may or may not offer a way out. Three separate queries
 * on Level must then give the same answer. A final test covers the event that CheckDeadlock
 * raises.
 */
#include "BoardFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace boardtest;

namespace {

struct DeadlockCase {
    const char* name;
    std::function<void(Pieces&)> board;
    bool dead;
    // Runs after Build, for state the builder cannot set: SetSpecialInfo refuses an arrow that is
    // on no board.
    std::function<void(Level&)> prepare = nullptr;
};

// Two arrows pointing into each other: stuck on their own.
void StuckPair(Pieces& p) { p.Arrow({0, 0}, R).Arrow({1, 0}, L); }

} // namespace

// Board size decides some rows. A wheel at (3, 3) turns its upper arm from (3, 4) to (4, 3).
// Without a piece further right the board is 4 wide and (4, 3) lies outside, so the turn is
// impossible; the saw at (5, 5) widens it to 6 and makes room. Over several turns a carried saw
// visits (4, 3), (3, 2) and (2, 3), which is why an arrow on the latter two is met on the second
// or third turn.
TEST(DeadlockTest, deadlock_by_board) {
    const DeadlockCase cases[] = {
        {"an empty board", [](Pieces&) {}, false},
        {"only saws and wheels left", [](Pieces& p) { p.Saw({0, 0}).Wheel({2, 2}, {.Up = 1}).Saw({2, 3}); }, false},
        {"arrows pointing into each other", StuckPair, true},
        {"an arrow that can fly out", [](Pieces& p) { StuckPair(p); p.Arrow({0, 3}, U); }, false},
        {"an arrow that can slide", [](Pieces& p) { p.Arrow({0, 0}, R).Arrow({2, 0}, L); }, false},
        {"an arrow facing an unlocked saw", [](Pieces& p) { StuckPair(p); p.Arrow({0, 1}, R).Saw({1, 1}); }, false},
        {"an arrow facing a locked saw", [](Pieces& p) { StuckPair(p); p.Arrow({0, 1}, R).Saw({1, 1}, 2); }, false},
        {"a locked arrow that could fly out", [](Pieces& p) { StuckPair(p); p.Arrow({0, 3}, U, 1); }, true},
        {"a special arrow", [](Pieces& p) { StuckPair(p); p.Arrow({0, 1}, R).Arrow({1, 1}, L); }, false,
         [](Level& l) { static_cast<ArrowNode*>(l.GetNode({0, 1}))->SetSpecialInfo(); }},
        {"a wheel that can turn and carries an arrow",
         [](Pieces& p) { StuckPair(p); p.Wheel({3, 3}, {.Up = 1}).Arrow({3, 4}, D).Saw({5, 5}); }, false},
        {"a locked wheel that could turn an arrow",
         [](Pieces& p) { StuckPair(p); p.Wheel({3, 3}, {.Up = 1}, 1).Arrow({3, 4}, D).Saw({5, 5}); }, true},
        {"a wheel whose arm would turn off the board",
         [](Pieces& p) { StuckPair(p); p.Wheel({3, 3}, {.Up = 1}).Arrow({3, 4}, D); }, true},
        {"a wheel whose turn would land an arrow on an arrow",
         [](Pieces& p) {
             // The turn would take (3, 4) to (4, 3), where an arrow stands, and (3, 5) to (5, 3).
             // The saw at (5, 5) keeps (5, 3) on the board, so the occupied cell is the reason for
             // the deadlock, not the edge.
             StuckPair(p);
             p.Wheel({3, 3}, {.Up = 2}).Arrow({3, 4}, D).Arrow({3, 5}, D).Arrow({4, 3}, L).Saw({5, 5});
         },
         true},
        {"a wheel carrying a saw that would land in front of an arrow",
         [](Pieces& p) { StuckPair(p); p.Wheel({3, 3}, {.Up = 1}).Saw({3, 4}).Arrow({4, 3}, L); }, false},
        {"a wheel carrying a saw that reaches an arrow only on its second turn",
         [](Pieces& p) { StuckPair(p); p.Wheel({3, 3}, {.Up = 1}).Saw({3, 4}).Arrow({3, 2}, U).Saw({5, 5}); }, false},
        {"a wheel carrying a saw that reaches an arrow only on its third turn",
         [](Pieces& p) { StuckPair(p); p.Wheel({3, 3}, {.Up = 1}).Saw({3, 4}).Arrow({2, 3}, R).Saw({5, 5}); }, false},
        {"a wheel carrying a saw that lands next to nothing",
         [](Pieces& p) { StuckPair(p); p.Wheel({3, 3}, {.Up = 1}).Saw({3, 4}).Saw({5, 5}); }, true},
        {"a cube group that can move",
         [](Pieces& p) { StuckPair(p); p.Cube({0, 3}, U, "g").Cube({1, 3}, U, "g"); }, false},
        {"a cube group is not stopped by its own cells",
         [](Pieces& p) { StuckPair(p); p.Cube({0, 2}, R, "g").Cube({1, 2}, R, "g"); }, false},
        {"stuck cube groups and no arrow", [](Pieces& p) { p.Cube({0, 0}, R, "a").Cube({1, 0}, L, "b"); }, true},
        {"a cube group whose every cell is locked",
         [](Pieces& p) { p.Cube({0, 0}, U, "g", 1).Cube({1, 0}, U, "g", 2); }, true},
        {"a cube group with one unlocked cell", [](Pieces& p) { p.Cube({0, 0}, U, "g", 1).Cube({1, 0}, U, "g"); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pieces pieces;
        c.board(pieces);
        auto level = pieces.Build();
        // Most rows leave prepare empty, and calling an empty std::function throws.
        if (c.prepare) c.prepare(*level);
        // The queries are compared with the same expected value, so a change to one of them that
        // lets it drift from the others fails here with the row's name.
        EXPECT_EQ(level->IsDeadlock(), c.dead);
        EXPECT_EQ(level->IsDead(), c.dead);
        EXPECT_EQ(level->IsDeadlockFullWalk(), c.dead);
    }
}

TEST(DeadlockTest, check_raises_the_state_every_time) {
    // One recorder hears both boards. The exact list also shows that Build raises no deadlock
    // event of its own, and that a board with moves left is reported too, with false.
    EventRecorder recorder;
    auto stuck = Pieces().Arrow({0, 0}, R).Arrow({1, 0}, L).Build();
    auto free = Pieces().Arrow({0, 0}, L).Build();
    stuck->CheckDeadlock();
    free->CheckDeadlock();
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"LevelDeadlockedEvent(true)", "LevelDeadlockedEvent(false)"}));
}
