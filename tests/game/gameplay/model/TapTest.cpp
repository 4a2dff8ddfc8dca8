/*
 * Checks what a single tap does to the board and in which order its events come out. The table
 * test builds a board, taps one cell and compares bus events, host calls and the pass callback,
 * all recorded in one sequence. The later tests look at the state after a saw kills an arrow, at
 * the order in which subscribers hear of it, and at how boards attach to and leave the shared
 * event bus. Subscription order matters: a listener made before the board hears a move before the
 * board's saw reacts to it.
 */
#include "BoardFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace boardtest;

namespace {

struct TapCase {
    const char* name;
    std::function<void(Pieces&)> board;
    Vector2Int tap;
    // The whole list in order; an extra event fails the case as much as a missing one.
    std::vector<std::string> expected;
    std::function<void(Level&)> prepare = nullptr;  // runs after Setup, before the tap
};

// Far pieces that keep the board alive (the arrow at (6, 6) can always fly
// out) and undecided (an ordinary piece stays).
void Keeper(Pieces& p) { p.Arrow({6, 6}, U); }

} // namespace

TEST(TapTest, each_tap_raises_its_exact_event_sequence) {
    // The pair after the piece in NodeMovedEvent is the distance moved, so (0, 4) to (0, 3) gives
    // (0, -1); in NodeWillDestroyEvent it is the cell the tap began at. The piece itself is
    // printed with its cell at that moment, after a slide. Locks count down after the click has
    // ended and before the status check: a saw locked with 2 shows 1. A special arrow that leaves
    // a deadlock brings LevelDeadlockedEvent(true) twice, once right after its removal and once in
    // the check that closes the tap.
    const TapCase cases[] = {
        {"slide into an unlocked saw",
         [](Pieces& p) { p.Arrow({0, 0}, R).Saw({3, 0}); Keeper(p); },
         {0, 0},
         {"NodeMovedEvent(Arrow(2, 0), (2, 0))", "NodeWillDestroyEvent(Arrow(2, 0), (0, 0))",
          "host.OnNormalBlockCollect", "NodeRemovedEvent(Arrow(2, 0))", "NodeClickEndedEvent(Arrow(2, 0))",
          "LevelDeadlockedEvent(false)"}},
        {"blocked tap into an unlocked saw",
         [](Pieces& p) { p.Arrow({2, 0}, R).Saw({3, 0}); Keeper(p); },
         {2, 0},
         {"NodeMoveBlockedEvent(Arrow(2, 0), Right)", "NodeWillDestroyEvent(Arrow(2, 0), (2, 0))",
          "host.OnNormalBlockCollect", "NodeRemovedEvent(Arrow(2, 0))", "NodeClickEndedEvent(Arrow(2, 0))",
          "LevelDeadlockedEvent(false)"}},
        {"slide up to a locked saw: it stops and survives",
         [](Pieces& p) { p.Arrow({0, 0}, R).Saw({3, 0}, 2); Keeper(p); },
         {0, 0},
         {"NodeMovedEvent(Arrow(2, 0), (2, 0))", "NodeClickEndedEvent(Arrow(2, 0))",
          "NodeBlockerCountChangedEvent(Saw(3, 0), 1)", "LevelDeadlockedEvent(false)"}},
        {"blocked by an arrow directly ahead",
         [](Pieces& p) { p.Arrow({2, 0}, R).Arrow({3, 0}, U); Keeper(p); },
         {2, 0},
         {"NodeMoveBlockedEvent(Arrow(2, 0), Right)", "NodeClickEndedEvent(Arrow(2, 0))",
          "LevelDeadlockedEvent(false)"}},
        {"a piece two cells ahead: moves exactly one cell",
         [](Pieces& p) { p.Arrow({0, 4}, D).Arrow({0, 2}, R); Keeper(p); },
         {0, 4},
         {"NodeMovedEvent(Arrow(0, 3), (0, -1))", "NodeClickEndedEvent(Arrow(0, 3))", "LevelDeadlockedEvent(false)"}},
        {"fly-out from the edge",
         [](Pieces& p) { p.Arrow({0, 3}, L); Keeper(p); },
         {0, 3},
         {"NodeWillMoveOutEvent(Arrow(0, 3))", "host.OnNormalBlockCollect", "NodeRemovedEvent(Arrow(0, 3))",
          "NodeClickEndedEvent(Arrow(0, 3))", "LevelDeadlockedEvent(false)"}},
        {"fly-out across the board past nothing",
         [](Pieces& p) { p.Arrow({1, 3}, R); Keeper(p); },
         {1, 3},
         {"NodeWillMoveOutEvent(Arrow(1, 3))", "host.OnNormalBlockCollect", "NodeRemovedEvent(Arrow(1, 3))",
          "NodeClickEndedEvent(Arrow(1, 3))", "LevelDeadlockedEvent(false)"}},
        {"fly-out of the last ordinary piece passes the level",
         [](Pieces& p) { p.Arrow({1, 1}, U).Saw({4, 4}); },
         {1, 1},
         {"NodeWillMoveOutEvent(Arrow(1, 1))", "host.OnNormalBlockCollect", "NodeRemovedEvent(Arrow(1, 1))",
          "NodeClickEndedEvent(Arrow(1, 1))", "Pass"}},
        {"special tap: taken whatever stands ahead",
         [](Pieces& p) { p.Arrow({0, 0}, R).Arrow({1, 0}, U); Keeper(p); },
         {0, 0},
         {"host.HideView(Arrow(0, 0))", "host.OnSpecialBlockCollect(Arrow(0, 0))",
          "SpecialNodeClickedEvent(Arrow(0, 0), true)", "NodeRemovedEvent(Arrow(0, 0))",
          "NodeClickEndedEvent(Arrow(0, 0))", "LevelDeadlockedEvent(false)"},
         [](Level& level) { static_cast<ArrowNode*>(level.GetNode({0, 0}))->SetSpecialInfo(); }},
        {"special tap that leaves the board deadlocked checks at once",
         [](Pieces& p) { p.Arrow({0, 0}, U).Arrow({1, 0}, R).Arrow({2, 0}, L); },
         {0, 0},
         {"host.HideView(Arrow(0, 0))", "host.OnSpecialBlockCollect(Arrow(0, 0))",
          "SpecialNodeClickedEvent(Arrow(0, 0), true)", "NodeRemovedEvent(Arrow(0, 0))",
          "LevelDeadlockedEvent(true)", "NodeClickEndedEvent(Arrow(0, 0))", "LevelDeadlockedEvent(true)"},
         [](Level& level) { static_cast<ArrowNode*>(level.GetNode({0, 0}))->SetSpecialInfo(); }},
        {"tap on an unlocked saw: no rule, the tap still ends and checks",
         [](Pieces& p) { p.Saw({3, 0}); Keeper(p); },
         {3, 0},
         {"NodeClickEndedEvent(Saw(3, 0))", "LevelDeadlockedEvent(false)"}},
        {"tap on an empty cell raises nothing", [](Pieces& p) { Keeper(p); }, {2, 2}, {}},
        {"tap off the board raises nothing", [](Pieces& p) { Keeper(p); }, {-1, 9}, {}},
        {"tap on a locked arrow raises nothing",
         [](Pieces& p) { p.Arrow({0, 0}, L, 1); Keeper(p); }, {0, 0}, {}},
        {"tap on a locked saw raises nothing", [](Pieces& p) { p.Saw({0, 0}, 3); Keeper(p); }, {0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventRecorder recorder;
        RecordingHost host(recorder.events);
        Pieces pieces;
        c.board(pieces);
        // No step limit and no challenge flag, so neither steps nor a deadlock adds a failure
        // event to the lists.
        auto level = pieces.Build(-1, &host);
        level->OnLevelPass = [&] { recorder.events.push_back("Pass"); };
        if (c.prepare) c.prepare(*level);
        recorder.Clear();

        level->OnNodeClick(c.tap);

        EXPECT_EQ(recorder.events, c.expected);
    }
}

TEST(TapTest, saw_kill_keeps_the_board_consistent) {
    EventRecorder recorder;
    auto level = Pieces().Arrow({0, 0}, R).Saw({3, 0}).Arrow({5, 5}, U).Build();
    // Taken before the tap, and still readable after the kill because the level keeps removed
    // pieces: AllNodes holds 3 while Nodes holds 2.
    NodeBase* arrow = level->GetNode({0, 0});

    level->OnNodeClick({0, 0});

    EXPECT_EQ(level->Nodes().size(), 2u);
    EXPECT_EQ(level->AllNodes().size(), 3u);
    EXPECT_FALSE(level->IsOnBoard(*arrow));
    EXPECT_EQ(arrow->Index(), (Vector2Int{2, 0}));  // keeps its last cell
    // Neither the starting cell nor the cell where it died may still find the piece.
    EXPECT_EQ(level->GetNode({0, 0}), nullptr);
    EXPECT_EQ(level->GetNode({2, 0}), nullptr);
    EXPECT_EQ(level->GetNode({3, 0})->Type(), NodeType::Saw);
}

// Handlers run in subscription order: the saw subscribed with the board, so a
// listener that subscribes after the board (as the views do) hears the kill
// inside the move before it hears the move itself.
TEST(TapTest, saw_subscribed_with_the_board_runs_before_later_listeners) {
    auto level = Pieces().Arrow({0, 0}, R).Saw({3, 0}).Arrow({5, 5}, U).Build();
    std::vector<std::string> heard;
    Tolvane::EventSystem::EventSubscriber view;
    view.Subscribe<NodeMovedEvent>([&](const NodeMovedEvent&) { heard.push_back("moved"); });
    view.Subscribe<NodeWillDestroyEvent>([&](const NodeWillDestroyEvent&) { heard.push_back("will destroy"); });
    view.Subscribe<NodeRemovedEvent>([&](const NodeRemovedEvent&) { heard.push_back("removed"); });

    level->OnNodeClick({0, 0});

    // The saw's handler raises the kill while NodeMovedEvent is still being handed out, so both
    // later events are finished before the view's turn for the move comes.
    EXPECT_EQ(heard, (std::vector<std::string>{"will destroy", "removed", "moved"}));
}

TEST(TapTest, saw_ignores_arrows_of_another_board) {
    // Both boards listen on the one bus; the checker's board runs beside the game's.
    auto game = Pieces().Saw({3, 0}).Arrow({5, 5}, U).Build();
    // The cell (3, 0) holds an arrow here and a saw on the other board, so the slide to (2, 0)
    // ends beside a saw that does not belong to this board.
    auto checker = Pieces().Arrow({0, 0}, R).Arrow({3, 0}, U).Arrow({5, 5}, U).Build();

    checker->OnNodeClick({0, 0});

    EXPECT_EQ(checker->Nodes().size(), 3u);
    EXPECT_EQ(checker->GetNode({2, 0})->Type(), NodeType::Arrow);
    EXPECT_EQ(game->Nodes().size(), 2u);
}

TEST(TapTest, clean_up_releases_every_piece_so_saws_stop_killing) {
    const auto movedType = Tolvane::EventSystem::EventTypeOf<NodeMovedEvent>();
    // The checks below count from this number, since handlers from elsewhere may already be on the
    // bus.
    const auto before = Tolvane::EventSystem::EventDispatcher::HandlerCount(movedType);
    auto level = Pieces().Arrow({0, 0}, R).Saw({3, 0}).Saw({4, 4}).Arrow({5, 5}, U).Build();
    // One handler for the board's saws, one for the undo stack.
    EXPECT_EQ(Tolvane::EventSystem::EventDispatcher::HandlerCount(movedType), before + 2);

    level->CleanUp();
    EXPECT_EQ(Tolvane::EventSystem::EventDispatcher::HandlerCount(movedType), before);
    // The board can still be tapped after CleanUp; the arrow slides to (2, 0), next to the saw,
    // and survives because the saws no longer hear the move.
    level->OnNodeClick({0, 0});
    EXPECT_EQ(level->GetNode({2, 0})->Type(), NodeType::Arrow);
}
