/*
 * Plays a list of taps, hammer blows and undos on one level and prints, after each, the events it
 * raised and the board it left. The event log and the deadlock listener subscribe before the board
 * is created, so they also hear what happens while it is built. Each action drains the log, which
 * ties the printed events to the action that caused them.
 */
#include "tools/levelcheck/Replay.h"

#include "game/gameplay/model/GameplayEvents.h"
#include "tools/levelcheck/BoardText.h"
#include "tools/levelcheck/CheckedBoard.h"
#include "tools/levelcheck/EventLog.h"

#include <optional>

namespace levelcheck {

using namespace Ornix::GamePlay;

namespace {

// Undo arrives with the undo rules; until the stack can revert, say so.
template <class Stack>
std::optional<bool> Revert(Stack& stack) {
    // The test is settled at compile time and works because Stack is a template parameter; in an
    // ordinary function a missing Revert would not compile. An empty result means undo does not
    // exist, false that there was nothing to undo.
    if constexpr (requires { stack.Revert(); })
        return static_cast<bool>(stack.Revert());
    else
        return std::nullopt;
}

const char* StatusName(CheckerHost::GameStatus s) {
    switch (s) {
    case CheckerHost::GameStatus::Playing: return "Playing";
    case CheckerHost::GameStatus::Victory: return "Victory";
    case CheckerHost::GameStatus::Failure: return "Failure";
    case CheckerHost::GameStatus::Waiting: return "Waiting";
    default: return "None";
    }
}

} // namespace

int Replay::Run(const LevelData& level, const std::vector<Action>& actions, bool challenge, int steps,
                std::ostream& out) {
    EventLog log;
    // Empty until the first report, so the status line can leave deadlock out instead of guessing.
    std::optional<bool> dead;  // as the board last reported it
    Tolvane::EventSystem::EventSubscriber deadlocks;
    deadlocks.Subscribe<LevelDeadlockedEvent>([&dead](const LevelDeadlockedEvent& e) { dead = e.IsDead(); });

    CheckedBoard board(level, challenge, steps);
    board.BuildFromFile();
    // Drops the events raised while building, which would otherwise be printed under the first
    // action.
    log.Take();

    auto report = [&] {
        out << BoardText::Draw(board.Board());
        const Level& b = board.Board();
        // Without a limit the count runs down from -1, so a Steps value of -4 means -1 - (-4) = 3
        // steps used.
        if (b.HasStepLimit())
            out << "steps left: " << b.Steps() << "\n";
        else
            out << "steps left: no limit (" << (-1 - b.Steps()) << " used)\n";
        out << "status: " << StatusName(board.Host().Status());
        // A won board is no longer checked for deadlock; an old report would mislead.
        if (dead && board.Host().Status() != CheckerHost::GameStatus::Victory)
            out << (*dead ? ", deadlocked" : ", not deadlocked");
        out << (challenge ? " (challenge level)" : "") << "\n";
    };

    out << "start\n";
    report();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const Action& a = actions[i];
        out << "\n#" << (i + 1) << " " << a.ToString() << "\n";
        // A tap that finds no piece is a valid action that does nothing; say why.
        const char* nothing = "(no events)";
        switch (a.kind) {
        case Action::Kind::Tap:
            // The range is checked first, so GetNode is asked only about cells on the board. These
            // tests only choose the note; the tap is sent either way.
            if (!board.Board().CheckIndexValid(a.cell)) nothing = "(a cell off the board: the tap does nothing)";
            else if (board.Board().GetNode(a.cell) == nullptr) nothing = "(an empty cell: the tap does nothing)";
            board.Board().OnNodeClick(a.cell);
            break;
        case Action::Kind::Hammer:
            // A refused blow prints this line, and the note about no events follows if the log is
            // empty as well.
            if (!board.Board().TryHammerNode(a.cell)) out << "  (the hammer cannot take this cell)\n";
            break;
        case Action::Kind::Undo: {
            const auto reverted = Revert(board.Board().GetOperationStack());
            if (!reverted) out << "  (undo is not available in this build)\n";
            else if (!*reverted) out << "  (nothing to undo)\n";
            break;
        }
        }
        // The note chosen above is printed only when the action raised no event at all.
        const auto lines = log.Take();
        if (lines.empty()) out << "  " << nothing << "\n";
        for (const std::string& line : lines) out << "  " << line << "\n";
        report();
    }
    // Reaching the end counts as success even if the level was lost; bad input leaves by exception
    // instead.
    return 0;
}

} // namespace levelcheck
