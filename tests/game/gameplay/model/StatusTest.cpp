/*
 * Checks when a tap ends the level in a win, a failure or neither, depending on steps left,
 * deadlock and kind of level. Each table case builds a board, taps cells and compares the filtered
 * outcome events and the remaining steps. Step costs are charged by StepCounter, which listens on
 * the shared event bus and calls ReduceStep on the level. The other tests cover a check that is
 * skipped once the game is over and one that is held until continued.
 */
#include "BoardFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace boardtest;
using GameScene_Main::GameStatus;

namespace {

// Spends steps as the step control does: one per counted move, subscribed
// before any board so the status check sees the reduced budget.
class StepCounter {
public:
    // Not owned, and null until the board is built; steps raised before that are ignored.
    Level* level = nullptr;
    StepCounter() {
        _subscriber.Subscribe<NodeMovedEvent>([this](const NodeMovedEvent&) { Step(); });
        _subscriber.Subscribe<NodeWillMoveOutEvent>([this](const NodeWillMoveOutEvent&) { Step(); });
        _subscriber.Subscribe<SpecialNodeClickedEvent>([this](const SpecialNodeClickedEvent&) { Step(); });
        // A kill costs a step just when the arrow had not moved. An arrow that slides from (0, 0)
        // to (2, 0) into a saw was already charged for the move, and its origin differs from its
        // cell; one blocked at (2, 0) has both equal and is charged here.
        _subscriber.Subscribe<NodeWillDestroyEvent>([this](const NodeWillDestroyEvent& e) {
            if (e.Node()->Index() == e.OriginIndex()) Step();
        });
    }

private:
    void Step() {
        if (level) level->ReduceStep();
    }
    Tolvane::EventSystem::EventSubscriber _subscriber;
};

std::vector<std::string> Outcomes(const std::vector<std::string>& events) {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e == "Pass" || e.starts_with("LevelDeadlockedEvent") || e.starts_with("GameFailedEvent")) out.push_back(e);
    return out;
}

struct StatusCase {
    const char* name;
    std::function<void(Pieces&)> board;
    // -1 means no step limit; 0 is a real limit that is already used up.
    int budget;
    std::vector<Vector2Int> taps;
    std::vector<std::string> expected;
    int stepsAfter;
    bool challenge = false;
    std::function<void(Level&)> prepare = nullptr;
};

// The cast is unchecked, so the cell must hold an arrow.
void MakeSpecial(Level& level, Vector2Int cell) { static_cast<ArrowNode*>(level.GetNode(cell))->SetSpecialInfo(); }

} // namespace

TEST(StatusTest, pass_and_failure_by_budget_and_kind_of_level) {
    // The starting budget, not the current count, decides whether steps limit the level: budget 0
    // taken to -2 fails, while budget -1 taken to -4 goes on. A blocked tap costs nothing but
    // still runs the check.
    const StatusCase cases[] = {
        {"the last step that wins is a win",
         [](Pieces& p) { p.Arrow({0, 0}, L).Saw({4, 4}); }, 1, {{0, 0}}, {"Pass"}, 0},
        {"the win beats a failure found in the same check (a special arrow is left)",
         [](Pieces& p) { p.Arrow({0, 0}, L).Arrow({3, 3}, U); }, 1, {{0, 0}}, {"Pass"}, 0, false,
         [](Level& l) { MakeSpecial(l, {3, 3}); }},
        {"the last step without a win fails",
         [](Pieces& p) { p.Arrow({0, 0}, L).Arrow({3, 3}, U); }, 1, {{0, 0}},
         {"LevelDeadlockedEvent(false)", "GameFailedEvent()"}, 0},
        {"steps below 0 on a budgeted level fail",
         [](Pieces& p) { p.Arrow({0, 0}, R).Arrow({3, 0}, U).Arrow({3, 3}, U); }, 0, {{0, 0}},
         {"LevelDeadlockedEvent(false)", "GameFailedEvent()"}, -2, false, [](Level& l) { l.ReduceStep(); }},
        {"a budget of 0 fails at the first check, even after a blocked tap",
         [](Pieces& p) { p.Arrow({0, 0}, R).Arrow({1, 0}, U); }, 0, {{0, 0}},
         {"LevelDeadlockedEvent(false)", "GameFailedEvent()"}, 0},
        {"a budget of -1 never fails on steps",
         [](Pieces& p) { p.Arrow({0, 0}, R).Arrow({0, 1}, R).Arrow({0, 2}, R).Arrow({5, 5}, D); }, -1,
         {{0, 0}, {0, 1}, {0, 2}},
         {"LevelDeadlockedEvent(false)", "LevelDeadlockedEvent(false)", "LevelDeadlockedEvent(false)"}, -4},
        {"steps left: no failure",
         [](Pieces& p) { p.Arrow({0, 0}, L).Arrow({3, 3}, U); }, 2, {{0, 0}}, {"LevelDeadlockedEvent(false)"}, 1},
        {"a challenge level without a step limit fails on deadlock",
         [](Pieces& p) { p.Arrow({0, 0}, U).Arrow({1, 0}, R).Arrow({2, 0}, L); }, -1, {{0, 0}},
         {"LevelDeadlockedEvent(true)", "GameFailedEvent()"}, -2, true},
        {"a challenge level without a step limit goes on while not deadlocked",
         [](Pieces& p) { p.Arrow({0, 0}, U).Arrow({3, 3}, U); }, -1, {{0, 0}}, {"LevelDeadlockedEvent(false)"}, -2,
         true},
        {"a challenge level fails when out of steps though not deadlocked",
         [](Pieces& p) { p.Arrow({0, 0}, U).Arrow({3, 3}, U); }, 1, {{0, 0}},
         {"LevelDeadlockedEvent(false)", "GameFailedEvent()"}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StepCounter steps;
        EventRecorder recorder;
        RecordingHost host(recorder.events);
        host.challenge = c.challenge;
        Pieces pieces;
        c.board(pieces);
        auto level = pieces.Build(c.budget, &host);
        steps.level = level.get();
        level->OnLevelPass = [&] { recorder.events.push_back("Pass"); };
        if (c.prepare) c.prepare(*level);
        // Drops what building and preparing raised, so that the outcomes come from the taps alone.
        recorder.Clear();

        for (Vector2Int tap : c.taps) level->OnNodeClick(tap);

        EXPECT_EQ(Outcomes(recorder.events), c.expected);
        EXPECT_EQ(level->Steps(), c.stepsAfter);
    }
}

TEST(StatusTest, no_check_once_the_game_is_won_or_lost) {
    for (GameStatus status : {GameStatus::Victory, GameStatus::Failure}) {
        EventRecorder recorder;
        RecordingHost host(recorder.events);
        // With a budget of 0 a check would report a failure, so silence shows that the status
        // stopped it.
        auto level = Pieces().Arrow({0, 0}, L).Build(0, &host);
        level->OnLevelPass = [&] { recorder.events.push_back("Pass"); };
        host.status = status;
        level->CheckStatus(true, true);
        EXPECT_TRUE(recorder.events.empty());
    }
}

TEST(StatusTest, a_held_check_runs_when_continued) {
    EventRecorder recorder;
    auto level = Pieces().Arrow({0, 0}, L).Saw({3, 3}).Build(5);
    level->OnLevelPass = [&] { recorder.events.push_back("Pass"); };
    // The fly-out leaves a saw alone on the board, which is a win, but the held check must not
    // report it yet.
    level->IsWaitingCheckStatus = true;

    level->OnNodeClick({0, 0});
    EXPECT_EQ(Outcomes(recorder.events), std::vector<std::string>{});

    level->ContinueCheckStatus();
    EXPECT_FALSE(level->IsWaitingCheckStatus);
    EXPECT_EQ(Outcomes(recorder.events), std::vector<std::string>{"Pass"});
}
