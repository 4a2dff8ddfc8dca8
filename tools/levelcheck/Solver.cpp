#include "tools/levelcheck/Solver.h"

#include "tools/levelcheck/CheckedBoard.h"

#include <algorithm>
#include <queue>
#include <map>
#include <string>
#include <unordered_map>

namespace levelcheck {

using namespace Ornix::GamePlay;
using GameStatus = CheckerHost::GameStatus;

namespace {

// A lower bound on the steps left. Every arrow and cube group needs a tap of
// its own that costs a step (a slide, a move out, a saw's cut), except that a
// free wheel turn can remove a piece: a carried piece dies on a saw or crushes
// a piece of another kind on a landing cell beyond a shorter arm. Arrow on
// arrow and cube on cube refuse the turn, so crushing takes a saw or a cube
// cell on the board. A wheel only carries and lands pieces on its four axes
// out to its longest arm, and only a wheel with arms of different lengths
// lands them outside its own arms; arm lengths only turn, and wheels never
// move, so those cells are known at the start. Pieces there are not counted.
class Bound {
public:
    Bound(const BoardState& start, const std::vector<NodeData>& records) : _records(records) {
        int width = 1, height = 1;
        for (const PieceState& p : start.pieces) {
            width = std::max(width, p.cell.x + 1);
            height = std::max(height, p.cell.y + 1);
        }
        _width = width;
        _height = height;
        _reach.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        std::map<std::string, int> groupIds;
        _groupOf.assign(records.size(), -1);
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (records[i].type == NodeType::Strange)
                _groupOf[i] = groupIds.emplace(records[i].cubeGroup, static_cast<int>(groupIds.size())).first->second;
            const PieceState& p = start.pieces[i];
            if (!p.on || records[i].type != NodeType::Wheel) continue;
            const auto [shortest, longest] = std::minmax_element(p.arms.begin(), p.arms.end());
            if (*shortest == *longest) continue;
            for (int d = 1; d <= *longest; ++d) {
                Mark({p.cell.x + d, p.cell.y});
                Mark({p.cell.x - d, p.cell.y});
                Mark({p.cell.x, p.cell.y + d});
                Mark({p.cell.x, p.cell.y - d});
            }
        }
        _groupSeen.assign(groupIds.size(), 0);
    }

    int StepsLeft(const BoardState& s) {
        bool crushers = false;
        for (std::size_t i = 0; i < _records.size() && !crushers; ++i)
            crushers = s.pieces[i].on && (_records[i].type == NodeType::Saw || _records[i].type == NodeType::Strange);
        ++_stamp;
        int actors = 0;
        for (std::size_t i = 0; i < _records.size(); ++i) {
            const PieceState& p = s.pieces[i];
            if (!p.on || (crushers && Reached(p.cell))) continue;
            if (_records[i].type == NodeType::Arrow) ++actors;
            if (_groupOf[i] >= 0 && _groupSeen[static_cast<std::size_t>(_groupOf[i])] != _stamp) {
                _groupSeen[static_cast<std::size_t>(_groupOf[i])] = _stamp;
                ++actors;
            }
        }
        return actors;
    }

private:
    bool Inside(Vector2Int c) const { return c.x >= 0 && c.y >= 0 && c.x < _width && c.y < _height; }
    std::size_t Slot(Vector2Int c) const {
        return static_cast<std::size_t>(c.x) * static_cast<std::size_t>(_height) + static_cast<std::size_t>(c.y);
    }
    void Mark(Vector2Int c) {
        if (Inside(c)) _reach[Slot(c)] = 1;
    }
    bool Reached(Vector2Int c) const { return Inside(c) && _reach[Slot(c)] != 0; }

    const std::vector<NodeData>& _records;
    int _width = 1, _height = 1;
    std::vector<char> _reach;
    std::vector<int> _groupOf;         // per record: its cube group's number, -1 for other kinds
    std::vector<unsigned> _groupSeen;  // per group: the stamp of the last count that took it
    unsigned _stamp = 0;
};

struct Entry {
    int f, g;
    std::size_t id;
    bool operator<(const Entry& o) const {
        // priority_queue pops the largest: smallest f first, then the deepest, then the oldest.
        if (f != o.f) return f > o.f;
        if (g != o.g) return g < o.g;
        return id > o.id;
    }
};

struct SearchNode {
    const std::string* key;  // nullptr for a won board
    std::size_t parent;
    Vector2Int tap;
    int g;
};

constexpr std::size_t NoParent = static_cast<std::size_t>(-1);

} // namespace

SolveResult Solver::Solve(const LevelData& level, const SolveOptions& options) {
    SolveResult result;
    CheckedBoard board(level, options.challenge);
    board.BuildFromFile();
    const auto& records = board.Records();

    if (!board.HasOrdinaryPieces()) {
        // Nothing to clear: any tap on a piece runs the pass test.
        for (NodeBase* node : board.Board().Nodes()) {
            if (node->Blocked()) continue;
            const Vector2Int cell = node->Index();
            if (board.Tap(cell).status == GameStatus::Victory) {
                result.outcome = SolveResult::Outcome::Won;
                result.taps = {cell};
            }
            break;
        }
        return result;
    }

    const BoardState start = board.Capture();
    Bound bound(start, records);
    std::unordered_map<std::string, int> best;  // board key -> fewest steps seen
    std::vector<SearchNode> nodes;
    std::priority_queue<Entry> open;
    const bool limited = options.stepLimit >= 0;
    int bestWin = -1;
    // A board is worth a place in the queue only when its bound still fits
    // the budget and can beat the best win found so far (a win that only ties
    // it would be dropped anyway, so the answer is the same without it).
    auto worthIt = [&](int f) { return (!limited || f <= options.stepLimit) && (bestWin < 0 || f < bestWin); };

    auto it = best.emplace(start.Key(records), 0).first;
    const int startBound = bound.StepsLeft(start);
    if (!worthIt(startBound)) {
        result.states = best.size();
        return result;
    }
    nodes.push_back({&it->first, NoParent, {}, 0});
    open.push({startBound, 0, 0});
    bool firstBuild = true;

    while (!open.empty()) {
        const Entry top = open.top();
        open.pop();
        const SearchNode node = nodes[top.id];
        if (node.key == nullptr) {
            result.outcome = SolveResult::Outcome::Won;
            result.steps = node.g;
            for (std::size_t at = top.id; nodes[at].parent != NoParent; at = nodes[at].parent)
                result.taps.push_back(nodes[at].tap);
            std::reverse(result.taps.begin(), result.taps.end());
            break;
        }
        if (best.at(*node.key) < node.g) continue;  // reached more cheaply since
        if (!worthIt(top.f)) continue;               // queued before a win that it cannot beat
        // With a budget, a board that used it up without winning has failed.
        if (limited && node.g >= options.stepLimit) continue;
        if (best.size() > options.maxStates) {
            result.outcome = SolveResult::Outcome::GaveUp;
            break;
        }

        const BoardState here = BoardState::FromKey(*node.key, records);
        // The first board is the file's own; every later one is rebuilt.
        if (!firstBuild) board.Build(here);
        firstBuild = false;
        const std::vector<Vector2Int> taps = board.UsefulTaps();
        bool fresh = true;
        for (Vector2Int tap : taps) {
            if (!fresh) board.Build(here);
            fresh = false;
            const auto outcome = board.Tap(tap);
            if (outcome.status == GameStatus::Failure) continue;
            const int g = node.g + outcome.steps;
            if (limited && g > options.stepLimit) continue;
            if (outcome.status == GameStatus::Victory) {
                if (bestWin >= 0 && bestWin <= g) continue;
                bestWin = g;
                nodes.push_back({nullptr, top.id, tap, g});
                open.push({g, g, nodes.size() - 1});
                continue;
            }
            BoardState next = board.Capture();
            if (!next.rebuildable) {
                result.skippedBoards = true;
                continue;
            }
            const int f = g + bound.StepsLeft(next);
            if (!worthIt(f)) continue;
            auto [slot, added] = best.emplace(next.Key(records), g);
            if (!added) {
                if (slot->second <= g) continue;
                slot->second = g;
            }
            nodes.push_back({&slot->first, top.id, tap, g});
            open.push({f, g, nodes.size() - 1});
        }
    }
    result.states = best.size();
    return result;
}

} // namespace levelcheck
