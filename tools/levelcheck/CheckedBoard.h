#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/gameplay/model/Level.h"
#include "game/gameplay/model/LevelData.h"
#include "tools/levelcheck/BoardState.h"
#include "tools/levelcheck/CheckerHost.h"
#include "tools/levelcheck/StepCounter.h"

#include <memory>
#include <vector>

namespace levelcheck {

// One level file on the game's own board model, with the step counting and
// status rule of the game around it. The board can be built as the game
// builds it, or rebuilt from a BoardState, which is how the solver jumps
// between positions. Only one board lives at a time: the event bus is shared
// and locks listen to every move on it.
class CheckedBoard {
public:
    // steps < 0: no step limit.
    CheckedBoard(const Ornix::GamePlay::LevelData& data, bool challenge, int steps = -1);
    ~CheckedBoard();
    CheckedBoard(const CheckedBoard&) = delete;
    CheckedBoard& operator=(const CheckedBoard&) = delete;

    void BuildFromFile();
    void Build(const BoardState& state);
    BoardState Capture() const;

    // A tap on a cell, as the game manager hands it to the board.
    struct TapResult {
        int steps = 0;
        CheckerHost::GameStatus status = CheckerHost::GameStatus::Playing;
    };
    TapResult Tap(Ornix::GamePlay::Vector2Int cell);

    // Taps on the current board that can change it: unlocked arrows that can
    // slide, leave or reach a saw, wheels that can turn, one unlocked cell per
    // cube group and direction whose group can move.
    std::vector<Ornix::GamePlay::Vector2Int> UsefulTaps();

    Ornix::GamePlay::Level& Board() { return *_level; }
    CheckerHost& Host() { return _host; }
    int StepsUsed() const { return _counter.Used(); }
    const std::vector<Ornix::GamePlay::NodeData>& Records() const { return _records; }
    // False when no piece of the file is an arrow or a cube cell.
    bool HasOrdinaryPieces() const;

private:
    void Start(std::vector<std::unique_ptr<Ornix::GamePlay::NodeBase>> nodes);

    std::vector<Ornix::GamePlay::NodeData> _records;  // the records that make pieces
    bool _hasCubes = false;
    int _steps;
    CheckerHost _host;
    StepCounter _counter;  // before any board, as the game's step control
    Tolvane::EventSystem::EventSubscriber _failures;
    Ornix::GamePlay::Vector2Int _mapSize;
    std::unique_ptr<Ornix::GamePlay::Level> _level;
    std::vector<int> _recordOf;  // per piece of AllNodes: its record, -1 for scaffolding
};

} // namespace levelcheck
