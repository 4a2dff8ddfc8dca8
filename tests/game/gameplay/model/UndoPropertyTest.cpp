// Random play with undo: after every undo the board must be exactly what it
// was before the undone action, less what the hammer took since.
#include "BoardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <random>
#include <set>

using namespace boardtest;

namespace {

// Spends steps as the step control does, so the test sees that undo neither
// costs nor refunds one.
class StepCounter {
public:
    Level* level = nullptr;
    StepCounter() {
        _s.Subscribe<NodeMovedEvent>([this](const NodeMovedEvent& e) { Step(e.Node()); });
        _s.Subscribe<NodesMovedEvent>([this](const NodesMovedEvent& e) { Step(e.Nodes().front()); });
        _s.Subscribe<NodeWillMoveOutEvent>([this](const NodeWillMoveOutEvent& e) { Step(e.Node()); });
        _s.Subscribe<StrangeNodeWillMoveOutEvent>([this](const StrangeNodeWillMoveOutEvent& e) { Step(e.Nodes().front()); });
        _s.Subscribe<SpecialNodeClickedEvent>([this](const SpecialNodeClickedEvent& e) { Step(e.Node()); });
        _s.Subscribe<NodeWillDestroyEvent>([this](const NodeWillDestroyEvent& e) {
            if (e.Node()->Index() == e.OriginIndex()) Step(e.Node());
        });
    }

private:
    void Step(const NodeBase* node) {
        if (level != nullptr && node->GetLevel() == level) level->ReduceStep();
    }
    Tolvane::EventSystem::EventSubscriber _s;
};

// Counts what the walk went through, so a quiet run cannot pass unnoticed.
class Coverage {
public:
    std::map<std::string, int> seen;
    Coverage() {
        _s.Subscribe<NodeDestroyOnRotateEvent>([this](const NodeDestroyOnRotateEvent& e) {
            ++seen[e.Node()->GetLevel()->IsOnBoard(*e.Node()) ? "carried piece died on a saw" : "crush"];
        });
        _s.Subscribe<NodeWillRotateEvent>([this](const NodeWillRotateEvent& e) { ++seen[e.Opposite() ? "turn undone" : "turn"]; });
        _s.Subscribe<NodesMovedEvent>([this](const NodesMovedEvent&) { ++seen["group slide"]; });
        _s.Subscribe<StrangeNodeWillMoveOutEvent>([this](const StrangeNodeWillMoveOutEvent&) { ++seen["group fly-out"]; });
        _s.Subscribe<NodeWillDestroyEvent>([this](const NodeWillDestroyEvent&) { ++seen["saw kill"]; });
        _s.Subscribe<NodeRestoredEvent>([this](const NodeRestoredEvent& e) {
            ++seen[e.WasDestroyed() ? "restored from off the board" : "restored on the board"];
        });
        _s.Subscribe<NodeBlockerCountChangedEvent>([this](const NodeBlockerCountChangedEvent&) { ++seen["lock count"]; });
        _s.Subscribe<NodeHammeredEvent>([this](const NodeHammeredEvent&) { ++seen["hammered"]; });
        _s.Subscribe<SpecialNodeClickedEvent>([this](const SpecialNodeClickedEvent& e) {
            ++seen[e.IsClick() ? "special tapped" : "special hammered"];
        });
    }

private:
    Tolvane::EventSystem::EventSubscriber _s;
};

struct Snapshot {
    std::vector<const NodeBase*> nodes;
    std::vector<const NodeBase*> map;
    std::vector<Vector2Int> cells;  // per AllNodes
    std::vector<int> locks;         // per AllNodes; INT_MIN without a lock
    std::vector<bool> special;      // per AllNodes
    std::vector<std::vector<std::vector<Vector2Int>>> arms;  // per AllNodes (wheels only)
    std::set<const NodeBase*> gone;  // hammered since: not compared
};

Snapshot Take(const Level& level) {
    Snapshot s;
    s.nodes.assign(level.Nodes().begin(), level.Nodes().end());
    for (int x = 0; x < level.MapSize().x; ++x)
        for (int y = 0; y < level.MapSize().y; ++y) s.map.push_back(level.GetNode({x, y}));
    for (const auto& node : level.AllNodes()) {
        s.cells.push_back(node->Index());
        s.locks.push_back(node->Blocker() ? node->Blocker()->LeftCount() : INT_MIN);
        s.special.push_back(node->IsSpecial());
        std::vector<std::vector<Vector2Int>> arms;
        if (node->Type() == NodeType::Wheel)
            for (const auto& arm : static_cast<const WheelNode&>(*node).AllLockedPoint()) arms.push_back(arm.cells);
        s.arms.push_back(arms);
    }
    return s;
}

std::size_t Slot(const Level& level, const NodeBase* node) {
    for (std::size_t i = 0; i < level.AllNodes().size(); ++i)
        if (level.AllNodes()[i].get() == node) return i;
    return SIZE_MAX;
}

// What the hammer did cannot be undone: earlier snapshots take it on.
void ApplyHammer(Snapshot& s, const Level& level, const std::set<const NodeBase*>& hammered,
                 const Snapshot& before, const Snapshot& after) {
    for (const NodeBase* node : hammered) {
        s.gone.insert(node);
        std::erase(s.nodes, node);
        std::replace(s.map.begin(), s.map.end(), node, static_cast<const NodeBase*>(nullptr));
    }
    for (std::size_t i = 0; i < level.AllNodes().size(); ++i)
        if (s.locks[i] != INT_MIN) s.locks[i] += after.locks[i] - before.locks[i];
}

::testing::AssertionResult Equal(const Level& level, const Snapshot& want, const Snapshot& got) {
    auto name = [&](const NodeBase* n) { return Text(n); };
    if (want.nodes != got.nodes) {
        std::string a, b;
        for (auto* n : want.nodes) a += name(n) + " ";
        for (auto* n : got.nodes) b += name(n) + " ";
        return ::testing::AssertionFailure() << "piece list\n want " << a << "\n got  " << b;
    }
    if (want.map != got.map) return ::testing::AssertionFailure() << "map";
    for (std::size_t i = 0; i < level.AllNodes().size(); ++i) {
        const NodeBase* node = level.AllNodes()[i].get();
        // A hammered piece is gone for good; its lock counts on but never back.
        if (want.gone.count(node) || node->IsHammered()) continue;
        if (want.cells[i] != got.cells[i])
            return ::testing::AssertionFailure() << "cell of " << name(node) << " want " << Text(want.cells[i]);
        if (want.locks[i] != got.locks[i])
            return ::testing::AssertionFailure() << "lock of " << name(node) << " want " << want.locks[i] << " got "
                                                 << got.locks[i];
        if (want.special[i] != got.special[i]) return ::testing::AssertionFailure() << "special mark of " << name(node);
        if (want.arms[i] != got.arms[i]) return ::testing::AssertionFailure() << "arms of " << name(node);
    }
    return ::testing::AssertionSuccess();
}

// The board's own invariants, after every action.
::testing::AssertionResult Consistent(const Level& level) {
    std::size_t inMap = 0;
    for (int x = 0; x < level.MapSize().x; ++x)
        for (int y = 0; y < level.MapSize().y; ++y) {
            const NodeBase* n = level.GetNode({x, y});
            if (n == nullptr) continue;
            ++inMap;
            if (n->Index() != Vector2Int{x, y}) return ::testing::AssertionFailure() << "ghost of " << Text(n) << " at " << Text(Vector2Int{x, y});
            if (!level.IsOnBoard(*n)) return ::testing::AssertionFailure() << Text(n) << " in the map but not on the board";
        }
    if (inMap != level.Nodes().size()) return ::testing::AssertionFailure() << "map and piece list disagree";
    std::size_t last = 0;
    for (std::size_t i = 0; i < level.Nodes().size(); ++i) {
        const std::size_t slot = Slot(level, level.Nodes()[i]);
        if (i > 0 && slot <= last) return ::testing::AssertionFailure() << "piece list out of file order";
        last = slot;
        if (level.Nodes()[i]->IsHammered()) return ::testing::AssertionFailure() << "a hammered piece came back";
    }
    return ::testing::AssertionSuccess();
}

struct Entry {
    Snapshot before;
};

// Every piece an undo puts back comes back plain.
class RestoredPieces {
public:
    std::vector<const NodeBase*> nodes;
    RestoredPieces() {
        _s.Subscribe<NodeRestoredEvent>([this](const NodeRestoredEvent& e) { nodes.push_back(e.Node()); });
    }

private:
    Tolvane::EventSystem::EventSubscriber _s;
};

void ExpectPlain(const Level& level, const std::vector<const NodeBase*>& restored, Entry& undone,
                 std::vector<Entry>& stack) {
    for (const NodeBase* node : restored) {
        const std::size_t i = Slot(level, node);
        undone.before.special[i] = false;
        for (Entry& e : stack) e.before.special[i] = false;
    }
}

Coverage* walkCoverage = nullptr;  // of the running test

void Walk(const std::function<void(Pieces&)>& board, std::uint32_t seed, int actions) {
    StepCounter steps;
    Pieces pieces;
    board(pieces);
    auto level = pieces.Build(1000);
    steps.level = level.get();
    std::mt19937 rng(seed);
    auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
    std::vector<Entry> stack;
    OperationStack& ops = level->GetOperationStack();
    std::string history;  // the actions so far, for the failure message

    for (int a = 0; a < actions; ++a) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", action " + std::to_string(a) + ":" + history);
        const int kind = roll(100);
        const Snapshot before = Take(*level);
        const int stepsBefore = level->Steps();
        if (kind < 30) {
            history += " undo";
            RestoredPieces restored;
            const bool undone = ops.Revert();
            ASSERT_EQ(undone, !stack.empty());
            ASSERT_EQ(level->Steps(), stepsBefore) << "undo changed the steps";
            if (!undone) continue;
            Entry entry = std::move(stack.back());
            stack.pop_back();
            ExpectPlain(*level, restored.nodes, entry, stack);
            ASSERT_TRUE(Equal(*level, entry.before, Take(*level)));
        } else if (kind < 37 && !level->Nodes().empty()) {
            NodeBase* target = level->Nodes()[static_cast<std::size_t>(roll(static_cast<int>(level->Nodes().size())))];
            const int count = ops.GetOperationStackCount();
            history += " hammer" + Text(target);
            level->TryHammerNode(target->Index());
            ASSERT_EQ(ops.GetOperationStackCount(), count) << "a hammer blow was recorded";
            std::set<const NodeBase*> hammered;
            for (const auto& node : level->AllNodes())
                if (node->IsHammered() && !before.gone.count(node.get()) && std::count(before.nodes.begin(), before.nodes.end(), node.get()))
                    hammered.insert(node.get());
            const Snapshot after = Take(*level);
            for (Entry& e : stack) ApplyHammer(e.before, *level, hammered, before, after);
        } else if (kind < 40 && !level->Nodes().empty()) {
            NodeBase* target = level->Nodes()[static_cast<std::size_t>(roll(static_cast<int>(level->Nodes().size())))];
            if (target->Type() == NodeType::Arrow && static_cast<ArrowNode*>(target)->SetSpecialInfo()) {
                history += " special" + Text(target);
                const std::size_t i = Slot(*level, target);
                for (Entry& e : stack) e.before.special[i] = true;
            }
        } else {
            Vector2Int cell{roll(level->MapSize().x + 2) - 1, roll(level->MapSize().y + 2) - 1};
            if (kind < 90 && !level->Nodes().empty())  // mostly taps on pieces
                cell = level->Nodes()[static_cast<std::size_t>(roll(static_cast<int>(level->Nodes().size())))]->Index();
            const int count = ops.GetOperationStackCount();
            history += " tap" + Text(cell);
            level->OnNodeClick(cell);
            const int recorded = ops.GetOperationStackCount() - count;
            ASSERT_GE(recorded, 0);
            ASSERT_LE(recorded, 1) << "one tap, more than one step";
            if (recorded == 1) {
                stack.push_back({before});
            } else {
                ASSERT_TRUE(Equal(*level, before, Take(*level))) << "an unrecorded tap changed the board";
            }
        }
        ASSERT_TRUE(Consistent(*level));
        // The deadlock test starts where the board's own checks left it; its
        // answer must be the full walk's.
        const bool dead = level->IsDeadlock();
        ASSERT_EQ(dead, level->IsDeadlockFullWalk()) << "the deadlock test and the full walk disagree";
        if (dead && walkCoverage != nullptr) ++walkCoverage->seen["deadlocked"];
    }
    // Undo everything that is left.
    while (!stack.empty()) {
        RestoredPieces restored;
        ASSERT_TRUE(ops.Revert());
        Entry entry = std::move(stack.back());
        stack.pop_back();
        ExpectPlain(*level, restored.nodes, entry, stack);
        ASSERT_TRUE(Equal(*level, entry.before, Take(*level)));
        ASSERT_TRUE(Consistent(*level));
        ASSERT_EQ(level->IsDeadlock(), level->IsDeadlockFullWalk()) << "the deadlock test and the full walk disagree";
    }
    EXPECT_FALSE(ops.Revert());
}

// A wheel whose arms carry arrows and saws and whose turns crush cube cells
// and arrows and drop arrows onto saws; locked arrows, a locked saw, a locked
// wheel, and cube groups of several cells.
void WheelYard(Pieces& p) {
    p.Wheel({3, 3}, {.Right = 2, .Up = 2, .Down = 1, .Left = 2})
        .Arrow({3, 4}, R)        // up arm
        .Saw({3, 5})             // up arm: lands on the right arm's far cell
        .Arrow({4, 3}, U)        // right arm
        .Arrow({5, 3}, D)        // right arm, overhangs onto the down arm's second cell
        .Cube({3, 2}, L, "g")    // down arm
        .Cube({3, 1}, L, "g")    // where the right arm's overhang lands: crushed
        .Cube({2, 1}, L, "g")
        .Arrow({2, 3}, D, 2)     // left arm, locked
        .Saw({1, 3})             // left arm
        .Saw({0, 2}, 1)          // locked saw
        .Arrow({1, 2}, R)
        .Arrow({2, 5}, L)        // lands where a carried saw may stand
        .Wheel({6, 6}, {.Down = 1}, 2)  // locked wheel
        .Arrow({6, 5}, L)
        .Arrow({5, 0}, U, 1)
        .Cube({5, 5}, D, "h")
        .Cube({4, 5}, D, "h", 1)
        .Arrow({0, 6}, R)
        .Arrow({1, 0}, U);
}

// Saws in front of arrows, a group that slides into a wheel's reach, special
// pieces and locks that open and close.
void SawRow(Pieces& p) {
    p.Arrow({0, 0}, R)
        .Saw({4, 0})
        .Arrow({5, 0}, L)
        .Arrow({0, 1}, R, 1)
        .Saw({1, 1}, 1)
        .Arrow({3, 1}, U)
        .Cube({2, 3}, R, "k")
        .Cube({2, 4}, R, "k")
        .Cube({3, 4}, R, "k", 2)
        .Wheel({5, 3}, {.Up = 1, .Down = 2, .Left = 1})
        .Arrow({5, 4}, L)
        .Saw({5, 2})
        .Arrow({5, 1}, U)
        .Arrow({4, 3}, D)
        .Arrow({0, 5}, D, 3)
        .Arrow({6, 6}, L);
}

// A long arm turning onto a short one drops arrows onto a saw and a cube
// cell, and a carried saw crushes an arrow.
void SawDrop(Pieces& p) {
    p.Wheel({2, 2}, {.Right = 1, .Up = 3})
        .Arrow({2, 3}, R)
        .Arrow({2, 4}, L)   // lands on the saw at (4, 2)
        .Arrow({2, 5}, D)   // lands on the cube cell at (5, 2)
        .Saw({3, 2})        // right arm: turns down onto the arrow at (2, 1)
        .Saw({4, 2})
        .Cube({5, 2}, U, "m")
        .Cube({5, 3}, U, "m")
        .Arrow({2, 1}, U)
        .Arrow({0, 2}, R)
        .Arrow({4, 5}, D, 1)
        .Arrow({0, 0}, U)
        .Saw({5, 5}, 1);
}

// Random boards of every kind; those the board refuses are skipped.
void RandomBoard(Pieces& p, std::uint32_t seed) {
    std::mt19937 rng(seed);
    auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
    const Direction dirs[] = {L, R, U, D};
    const Direction groupDir[] = {dirs[roll(4)], dirs[roll(4)], dirs[roll(4)]};
    std::vector<Vector2Int> wheels;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) {
            const int k = roll(100);
            const int lock = roll(100) < 15 ? 1 + roll(3) : 0;
            if (k < 28) {
                p.Arrow({x, y}, dirs[roll(4)], lock);
            } else if (k < 36) {
                p.Saw({x, y}, lock);
            } else if (k < 52) {
                const int g = roll(3);
                p.Cube({x, y}, groupDir[g], std::string(1, static_cast<char>('a' + g)), lock);
            } else if (k < 56) {
                // Wheels apart from each other: one per row and column band.
                const bool clash = std::any_of(wheels.begin(), wheels.end(), [&](Vector2Int w) { return w.x == x || w.y == y; });
                if (clash) continue;
                wheels.push_back({x, y});
                p.Wheel({x, y}, {.Right = roll(3), .Up = roll(3), .Down = roll(3), .Left = roll(3)}, roll(100) < 15 ? 1 : 0);
            }
        }
}

} // namespace

TEST(UndoPropertyTest, every_undo_restores_the_board_before_the_action) {
    Coverage coverage;
    walkCoverage = &coverage;
    struct Release {
        ~Release() { walkCoverage = nullptr; }
    } release;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Walk(WheelYard, seed, 250);
        if (HasFatalFailure()) return;
        Walk(SawRow, seed, 250);
        if (HasFatalFailure()) return;
        Walk(SawDrop, seed, 150);
        if (HasFatalFailure()) return;
    }
    for (std::uint32_t seed = 100; seed < 400; ++seed) {
        Walk([seed](Pieces& p) { RandomBoard(p, seed); }, seed, 150);
        if (HasFatalFailure()) return;
    }
    // The walk must have gone through every kind of action and undo.
    for (const char* what : {"crush", "carried piece died on a saw", "turn", "turn undone", "group slide",
                             "group fly-out", "saw kill", "restored from off the board", "restored on the board",
                             "lock count", "hammered", "special tapped", "special hammered", "deadlocked"})
        EXPECT_GE(coverage.seen[what], 20) << what;
}
