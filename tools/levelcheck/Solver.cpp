#include "tools/levelcheck/Solver.h"

#include "tools/levelcheck/CheckedBoard.h"

#include <algorithm>
#include <queue>
#include <set>
#include <string>
#include <unordered_map>

namespace levelcheck {

using namespace Ornix::GamePlay;
using GameStatus = CheckerHost::GameStatus;

namespace {

// Cells where a wheel turn could remove a piece for free: the four axes of a
// wheel out to its longest arm. Only a wheel with arms of different lengths
// drops pieces outside its own arms, which is where crushing happens; arms
// only turn, so the lengths it has at the start it keeps.
std::set<std::pair<int, int>> WheelReach(const BoardState& start, const std::vector<NodeData>& records) {
    std::set<std::pair<int, int>> reach;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const PieceState& p = start.pieces[i];
        if (!p.on || records[i].type != NodeType::Wheel) continue;
        const auto [shortest, longest] = std::minmax_element(p.arms.begin(), p.arms.end());
        if (*shortest == *longest) continue;
        for (int d = 1; d <= *longest; ++d) {
            reach.insert({p.cell.x + d, p.cell.y});
            reach.insert({p.cell.x - d, p.cell.y});
            reach.insert({p.cell.x, p.cell.y + d});
            reach.insert({p.cell.x, p.cell.y - d});
        }
    }
    return reach;
}

// A lower bound on the steps left: every arrow and cube group needs a move of
// its own, unless a wheel can crush it, which takes a saw or a cube cell of
// another kind riding or waiting on the wheel's axes.
int Estimate(const BoardState& s, const std::vector<NodeData>& records, const std::set<std::pair<int, int>>& reach) {
    bool crushers = false;
    for (std::size_t i = 0; i < records.size() && !crushers; ++i)
        crushers = s.pieces[i].on && (records[i].type == NodeType::Saw || records[i].type == NodeType::Strange);
    int actors = 0;
    std::set<std::string> groups;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const PieceState& p = s.pieces[i];
        if (!p.on || (crushers && reach.count({p.cell.x, p.cell.y}))) continue;
        if (records[i].type == NodeType::Arrow) ++actors;
        if (records[i].type == NodeType::Strange && groups.insert(records[i].cubeGroup).second) ++actors;
    }
    return actors;
}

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
    const auto reach = WheelReach(start, records);
    std::unordered_map<std::string, int> best;  // board key -> fewest steps seen
    std::vector<SearchNode> nodes;
    std::priority_queue<Entry> open;

    auto it = best.emplace(start.Key(records), 0).first;
    nodes.push_back({&it->first, NoParent, {}, 0});
    open.push({Estimate(start, records, reach), 0, 0});
    int bestWin = -1;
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
        // With a budget, a board that used it up without winning has failed.
        if (options.stepLimit >= 0 && node.g >= options.stepLimit) continue;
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
            if (options.stepLimit >= 0 && g > options.stepLimit) continue;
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
            auto [slot, added] = best.emplace(next.Key(records), g);
            if (!added) {
                if (slot->second <= g) continue;
                slot->second = g;
            }
            nodes.push_back({&slot->first, top.id, tap, g});
            open.push({g + Estimate(next, records, reach), g, nodes.size() - 1});
        }
    }
    result.states = best.size();
    return result;
}

} // namespace levelcheck
