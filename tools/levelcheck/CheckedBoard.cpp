/*
 * Runs one level on the game's board model and converts between the live board and a BoardState.
 * BuildFromFile sets up the starting position and fixes the map size, which Build needs, so it has
 * to run first. Build recreates a given state and Capture reads one off the live board; both match
 * pieces to records through _recordOf, which runs parallel to the level's AllNodes. Tap and
 * UsefulTaps act on whichever board was started last.
 */
#include "tools/levelcheck/CheckedBoard.h"

#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/ReadLevelData.h"
#include "game/gameplay/model/StrangeNode.h"
#include "game/gameplay/model/WheelNode.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace levelcheck {

using namespace Ornix::GamePlay;

namespace {

// The slot order of PieceState::arms. Build also spells this order out by number when it fills a
// Wheel, so the two have to change together.
constexpr Direction ArmOrder[4] = {Direction::Up, Direction::Right, Direction::Down, Direction::Left};

Vector2Int Step(Direction d) {
    switch (d) {
    case Direction::Left: return {-1, 0};
    case Direction::Right: return {1, 0};
    case Direction::Up: return {0, 1};
    case Direction::Down: return {0, -1};
    default: return {0, 0};
    }
}

// Testing the raw number also turns away values outside the enum. Records dropped here get no
// index, so piece i of a BoardState means the i-th kept record, not the i-th record in the file.
bool MakesPiece(const NodeData& r) {
    const int t = static_cast<int>(r.type);
    return t >= 1 && t <= 4 && !r.pos.empty();
}

} // namespace

CheckedBoard::CheckedBoard(const LevelData& data, bool challenge, int steps) : _steps(steps), _host(challenge) {
    for (const NodeData& r : data.nodeDataArray)
        if (MakesPiece(r)) _records.push_back(r);
    // Lets Capture skip the group bookkeeping on levels without cubes.
    _hasCubes = std::any_of(_records.begin(), _records.end(), [](const NodeData& r) { return r.type == NodeType::Strange; });
    // A failure announced on the bus becomes the host's status; the host ignores it once the board
    // is won.
    _failures.Subscribe<GameFailedEvent>([this](const GameFailedEvent&) { _host.Fail(); });
}

CheckedBoard::~CheckedBoard() {
    // Members are destroyed in reverse order, so _level goes before _counter; the counter is
    // detached while the level still exists.
    _counter.Watch(nullptr);
    if (_level) _level->CleanUp();
}

bool CheckedBoard::HasOrdinaryPieces() const {
    return std::any_of(_records.begin(), _records.end(),
                       [](const NodeData& r) { return r.type == NodeType::Arrow || r.type == NodeType::Strange; });
}

// Swaps the live board for one made from nodes, which it takes over, with status and used steps
// cleared. The pass callback and the counter are attached last, so neither is in place while the
// pieces are being set up.
void CheckedBoard::Start(std::vector<std::unique_ptr<NodeBase>> nodes) {
    // The old board must release the bus before the new one subscribes.
    _counter.Watch(nullptr);
    if (_level) _level->CleanUp();
    // Assigning the new level directly would construct it while the old one still existed, since
    // assignment destroys the old object only afterwards.
    _level.reset();
    _host.Reset();
    _counter.ResetUsed();
    _level = std::make_unique<Level>(&_host);
    _level->Init(1, _steps);
    _level->Setup(std::move(nodes));
    _level->UpdateWheelInfo();
    _level->OnLevelPass = [this] { _host.Win(); };
    _counter.Watch(_level.get());
}

void CheckedBoard::BuildFromFile() {
    std::vector<std::unique_ptr<NodeBase>> nodes;
    _recordOf.clear();
    for (std::size_t i = 0; i < _records.size(); ++i) {
        nodes.push_back(ReadLevelData::CreateNode(_records[i]));
        // No record is skipped here, so node i belongs to record i; in Build the two can drift
        // apart.
        _recordOf.push_back(static_cast<int>(i));
    }
    Start(std::move(nodes));
    // Taken from the full starting position; later boards may have lost the pieces that marked the
    // far edges.
    _mapSize = _level->MapSize();
}

void CheckedBoard::Build(const BoardState& state) {
    std::vector<std::unique_ptr<NodeBase>> nodes;
    _recordOf.clear();
    std::vector<char> taken(static_cast<std::size_t>(_mapSize.x) * static_cast<std::size_t>(_mapSize.y), 0);
    // Cells are laid out column by column: on a map 3 wide and 4 high, cell (2, 1) is entry 2 * 4
    // + 1 = 9.
    auto slot = [&](Vector2Int c) -> char& {
        return taken[static_cast<std::size_t>(c.x) * static_cast<std::size_t>(_mapSize.y) + static_cast<std::size_t>(c.y)];
    };
    bool reachesX = false, reachesY = false;
    for (std::size_t i = 0; i < _records.size(); ++i) {
        const PieceState& p = state.pieces[i];
        if (!p.on) continue;
        NodeData r = _records[i];
        // The record's positions and lock are starting values, so the copy gets the piece's
        // current cell and remaining count.
        r.pos = {Index2{p.cell}};
        r.blockCount = p.lock;
        // Wheel takes its lengths as right, up, down, left, while arms starts with up: arms {1, 2,
        // 3, 4} become Wheel{2, 1, 3, 4}.
        if (r.type == NodeType::Wheel) r.wheel = Wheel{p.arms[1], p.arms[0], p.arms[2], p.arms[3]};
        nodes.push_back(ReadLevelData::CreateNode(r));
        _recordOf.push_back(static_cast<int>(i));
        slot(p.cell) = 1;
        reachesX = reachesX || p.cell.x == _mapSize.x - 1;
        reachesY = reachesY || p.cell.y == _mapSize.y - 1;
    }

    // Scaffolding: the board keeps the size and the wheel arms it had at the
    // start of the level, but Setup and UpdateWheelInfo derive both from the
    // pieces standing there. Stand-in arrows mark the far ends while the board
    // is set up and leave right after.
    auto need = [&](Vector2Int c) {
        if (slot(c)) return;
        slot(c) = 1;
        reachesX = reachesX || c.x == _mapSize.x - 1;
        reachesY = reachesY || c.y == _mapSize.y - 1;
        nodes.push_back(std::make_unique<ArrowNode>(c, Direction::Up, ""));
        _recordOf.push_back(-1);
    };
    for (std::size_t i = 0; i < _records.size(); ++i) {
        const PieceState& p = state.pieces[i];
        if (!p.on || _records[i].type != NodeType::Wheel) continue;
        // A wheel at (2, 2) with a right arm of 3 needs something at (5, 2). An arm of length 0
        // needs no marker.
        for (int a = 0; a < 4; ++a)
            if (p.arms[a] > 0) need(p.cell + Step(ArmOrder[a]) * p.arms[a]);
    }
    // Setup makes a board of at least 2 x 2 by itself.
    if (_mapSize.x > 2 && !reachesX) need({_mapSize.x - 1, 0});
    if (_mapSize.y > 2 && !reachesY) need({0, _mapSize.y - 1});

    Start(std::move(nodes));
    // This loop and Capture both index AllNodes by _recordOf, so they rely on a removed node
    // keeping its place in that list.
    for (std::size_t i = 0; i < _recordOf.size(); ++i)
        if (_recordOf[i] < 0) _level->RemoveNode(*_level->AllNodes()[i]);
}

BoardState CheckedBoard::Capture() const {
    BoardState state;
    state.pieces.resize(_records.size());
    std::map<std::string, std::pair<int, int>> groups;  // key -> (cells on, cells off)
    for (std::size_t i = 0; i < _recordOf.size(); ++i) {
        const int r = _recordOf[i];
        if (r < 0) continue;
        const NodeBase& node = *_level->AllNodes()[i];
        // A piece that left keeps its last cell, which is empty or someone else's now.
        const bool isOn = _level->GetNode(node.Index()) == &node;
        if (_hasCubes && node.Type() == NodeType::Strange) {
            auto& g = groups[static_cast<const StrangeNode&>(node).CubeGroup()];
            (isOn ? g.first : g.second)++;
        }
        if (!isOn) continue;
        PieceState& p = state.pieces[static_cast<std::size_t>(r)];
        p.on = true;
        p.cell = node.Index();
        // A piece without a blocker and one whose count has run out both give 0.
        p.lock = node.Blocker() ? std::max(0, node.Blocker()->LeftCount()) : 0;
        if (node.Type() == NodeType::Wheel) {
            const auto& arms = static_cast<const WheelNode&>(node).AllLockedPoint();
            // An arm is as long as the list of points held for its direction: three points to the
            // right give arms[1] = 3.
            for (int a = 0; a < 4; ++a) p.arms[a] = static_cast<int>(arms[ArmOrder[a]].size());
        }
    }
    // Counts of (4, 0) or (0, 4) are a whole group or one that is gone, and both can be rebuilt;
    // (3, 1) means it lost only a part.
    for (const auto& [key, count] : groups)
        if (count.first > 0 && count.second > 0) state.rebuildable = false;
    return state;
}

// The count is cleared first, so steps covers this tap alone, while status is that of the board
// after it.
CheckedBoard::TapResult CheckedBoard::Tap(Vector2Int cell) {
    _counter.ResetUsed();
    _level->OnNodeClick(cell);
    return {_counter.Used(), _host.Status()};
}

std::vector<Vector2Int> CheckedBoard::UsefulTaps() {
    std::vector<Vector2Int> taps;
    std::set<std::pair<std::string, int>> groupsSeen;
    const std::vector<NodeBase*> nodes = _level->Nodes();
    for (NodeBase* node : nodes) {
        if (node->Blocked()) continue;
        switch (node->Type()) {
        case NodeType::Arrow:
            if (_level->IsNodeMovable(*node) || _level->IsNodeDestroyable(*node)) taps.push_back(node->Index());
            break;
        case NodeType::Wheel:
            if (static_cast<WheelNode*>(node)->CanBeRotate()) taps.push_back(node->Index());
            break;
        case NodeType::Strange: {
            auto* cell = static_cast<StrangeNode*>(node);
            // The group moves along the tapped cell's direction, so each direction is its own tap.
            if (!groupsSeen.insert({cell->CubeGroup(), static_cast<int>(cell->Direction())}).second) break;
            // The pair is recorded before this test, so the first unlocked cell answers for its
            // group and direction, and later ones are passed over even if the answer was no.
            if (cell->IsNdoeMovable()) taps.push_back(node->Index());
            break;
        }
        case NodeType::Saw: break;
        }
    }
    return taps;
}

} // namespace levelcheck
