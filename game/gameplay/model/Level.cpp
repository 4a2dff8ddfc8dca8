#include "game/gameplay/model/Level.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/Witness.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/DirectionUtility.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Index2.h"
#include "game/gameplay/model/StrangeNode.h"
#include "game/gameplay/model/WheelNode.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Ornix::GamePlay {

using GameScene_Main::GameStatus;
using Tolvane::EventSystem::EventDispatcher;
using Tolvane::EventSystem::Witness;

namespace {
std::string CellText(Vector2Int c) { return Index2(c).ToString(); }
} // namespace

Level::Level(LevelHost* host)
    : _host(host != nullptr ? host : &_defaultHost), _strangeNodeManager(*this), _wheelManager(*this) {}

Level::~Level() = default;

void Level::Init(int levelDataId, int steps) {
    _levelDataId = levelDataId;
    _steps = steps;
    _hasStepLimit = steps >= 0;
}

void Level::Setup(std::vector<std::unique_ptr<NodeBase>> nodes) {
    if (!_allNodes.empty()) throw std::logic_error("Level::Setup: the board is already set up");
    int maxX = 1, maxY = 1;
    for (const auto& node : nodes) {
        if (!node) throw std::invalid_argument("Level::Setup: no piece given");
        const Vector2Int c = node->Index();
        if (c.x < 0 || c.y < 0 || c.x >= MaxMapSide || c.y >= MaxMapSide)
            throw std::invalid_argument("Level::Setup: cell " + CellText(c) + " is outside the board");
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    const Vector2Int mapSize{maxX + 1, maxY + 1};
    std::vector<NodeBase*> map(static_cast<std::size_t>(mapSize.x) * static_cast<std::size_t>(mapSize.y), nullptr);
    for (const auto& node : nodes) {
        const Vector2Int c = node->Index();
        NodeBase*& slot = map[static_cast<std::size_t>(c.x) * static_cast<std::size_t>(mapSize.y) + static_cast<std::size_t>(c.y)];
        if (slot != nullptr) throw std::invalid_argument("Level::Setup: two pieces on cell " + CellText(c));
        slot = node.get();
    }
    _mapSize = mapSize;
    _nodeMap = std::move(map);

    _allNodes = std::move(nodes);
    _nodes.reserve(_allNodes.size());
    for (const auto& node : _allNodes) _nodes.push_back(node.get());
    for (NodeBase* node : _nodes) {
        node->_level = this;
        node->RegisterEvents();
        // The reader cannot reach this board's registry, so groups are made here.
        if (node->Type() == NodeType::Strange) _strangeNodeManager.AddNodesInfo(*static_cast<StrangeNode*>(node));
    }
    _operationStack.Init(*this);
}

void Level::UpdateWheelInfo() {
    for (const auto& node : _allNodes)
        if (node->Type() == NodeType::Wheel) static_cast<WheelNode&>(*node).UpdateWheelInfo();
}

void Level::CleanUp() {
    _operationStack.Clear();
    for (const auto& node : _allNodes) node->UnregisterEvents();
}

bool Level::CheckIndexValid(Vector2Int index) const {
    return index.x >= 0 && index.y >= 0 && index.x < _mapSize.x && index.y < _mapSize.y;
}

NodeBase* Level::GetNode(Vector2Int index) const {
    return CheckIndexValid(index) ? _nodeMap[MapSlot(index)] : nullptr;
}

bool Level::GetNextNode(Vector2Int index, Direction direction, Vector2Int& nextIndex) const {
    const Vector2Int step = DirectionUtility::GetVector(direction);
    nextIndex = index;
    if (step == Vector2Int{0, 0}) return false;  // no direction: nothing is ahead
    for (nextIndex = index + step; CheckIndexValid(nextIndex); nextIndex = nextIndex + step)
        if (_nodeMap[MapSlot(nextIndex)] != nullptr) return true;
    return false;
}

bool Level::IsOnBoard(const NodeBase& node) const {
    return std::find(_nodes.begin(), _nodes.end(), &node) != _nodes.end();
}

void Level::PutInMap(NodeBase& node) {
    if (!CheckIndexValid(node.Index()))
        throw std::logic_error("Level: a piece was moved off the board to " + CellText(node.Index()));
    _nodeMap[MapSlot(node.Index())] = &node;
}

void Level::ClearFromMap(const NodeBase& node) {
    // Only its own cell: a wheel turn may already have put another piece there.
    if (CheckIndexValid(node.Index()) && _nodeMap[MapSlot(node.Index())] == &node) _nodeMap[MapSlot(node.Index())] = nullptr;
}

void Level::OnNodeTouch(bool isDown, Vector2Int index, Vector2Int upIndex) {
    NodeBase* node = GetNode(index);
    if (node == nullptr || node->Blocked()) return;
    EventDispatcher::DispatchEvent(*this, Witness<NodeTouchEvent>::_, isDown, node, index == upIndex);
}

void Level::OnNodeClick(Vector2Int index) {
    NodeBase* node = GetNode(index);
    if (node == nullptr || node->Blocked()) return;
    node->OnNodeClick();
    EventDispatcher::DispatchEvent(*this, Witness<NodeClickEndedEvent>::_, node);
    CheckStatus(true, true);
}

bool Level::TryHammerNode(Vector2Int index) {
    NodeBase* node = GetNode(index);
    if (node == nullptr) return false;  // locked pieces can be hammered
    if (!node->TryHammerNode()) return false;
    if (node->Type() == NodeType::Strange) {
        const auto group = _strangeNodeManager.GetGroup(static_cast<StrangeNode*>(node)->CubeGroup());
        for (StrangeNode* cell : group) EventDispatcher::DispatchEvent(*this, Witness<NodeHammeredEvent>::_, cell);
    } else {
        EventDispatcher::DispatchEvent(*this, Witness<NodeHammeredEvent>::_, node);
    }
    CheckStatus(true, true);
    return true;
}

void Level::MoveNode(NodeBase& node, Vector2Int offset) {
    ClearFromMap(node);
    node.DoMoveNode(offset);
    PutInMap(node);
}

void Level::MoveNodes(std::span<StrangeNode* const> nodes, Vector2Int offset) {
    for (StrangeNode* node : nodes) ClearFromMap(*node);
    for (StrangeNode* node : nodes) {
        node->DoMoveNode(offset);
        PutInMap(*node);
    }
    CheckStatus(true, true);
}

void Level::RemoveNode(NodeBase& node) {
    auto it = std::find(_nodes.begin(), _nodes.end(), &node);
    if (it == _nodes.end()) return;  // already off the board: nothing to remove or announce
    _nodes.erase(it);
    if (!node.IsSpecial()) _host->OnNormalBlockCollect();
    ClearFromMap(node);
    EventDispatcher::DispatchEvent(*this, Witness<NodeRemovedEvent>::_, &node);
}

void Level::CheckStatus(bool checkDead, bool checkFailure) {
    if (IsWaitingCheckStatus) return;
    const GameStatus status = _host->Status();
    if (status == GameStatus::Victory || status == GameStatus::Failure) return;

    const bool ordinaryLeft = std::any_of(_nodes.begin(), _nodes.end(), [](const NodeBase* n) {
        return !n->IsObstacle() && !n->IsSpecial();
    });
    if (!ordinaryLeft) {
        if (OnLevelPass) OnLevelPass();
        // A won board cannot also fail: the game's status rule refuses that
        // failure, and the checker, which has no status rule, must agree.
        return;
    }
    if (checkDead) CheckDeadlock();
    if (checkFailure && FailsNow()) EventDispatcher::DispatchEvent(*this, Witness<GameFailedEvent>::_);
}

bool Level::FailsNow() {
    // Steps can fall below 0 (a budget of 0, or moves counted after the last
    // one), so a budgeted level fails at 0 or less, not only at exactly 0.
    const bool outOfSteps = _hasStepLimit && _steps <= 0;
    if (_host->IsChallengeLevel()) return outOfSteps || IsDeadlock();
    return outOfSteps && std::any_of(_nodes.begin(), _nodes.end(), [](const NodeBase* n) { return !n->IsObstacle(); });
}

void Level::ContinueCheckStatus() {
    IsWaitingCheckStatus = false;
    CheckStatus(false, false);
}

void Level::CheckDeadlock() {
    const bool isDead = IsDeadlock();
    EventDispatcher::DispatchEvent(*this, Witness<LevelDeadlockedEvent>::_, isDead);
}

bool Level::IsDeadlock() {
    // Only arrows and cube groups act on their own; a board of saws and wheels
    // alone is never deadlocked.
    const bool anyActor = std::any_of(_nodes.begin(), _nodes.end(), [](const NodeBase* n) {
        return n->Type() == NodeType::Arrow || n->Type() == NodeType::Strange;
    });
    if (!anyActor) return false;
    for (NodeBase* node : _nodes) {
        if (node->Type() == NodeType::Wheel && WheelKeepsBoardAlive(static_cast<WheelNode&>(*node))) return false;
        if (node->Type() == NodeType::Strange && GroupCanAct(static_cast<StrangeNode&>(*node))) return false;
        if (node->IsSpecial()) return false;
        if (IsNodeMovable(*node) || IsNodeDestroyable(*node)) return false;
    }
    return true;
}

bool Level::WheelKeepsBoardAlive(WheelNode& wheel) {
    // A locked wheel ignores taps, whatever its arms could do.
    if (wheel.Blocked() || !wheel.CanBeRotate()) return false;
    for (const WheelArm& arm : wheel.AllLockedPoint()) {
        for (std::size_t i = 0; i < arm.cells.size(); ++i) {
            const NodeBase* carried = GetNode(arm.cells[i]);
            if (carried == nullptr) continue;
            if (carried->Type() == NodeType::Arrow) return true;
            if (carried->Type() != NodeType::Saw) continue;
            // A carried saw may land in front of an arrow after one to three turns.
            Direction d = arm.direction;
            for (int turn = 1; turn <= 3; ++turn) {
                d = WheelManager::GetTargetRotate(d, false);
                const NodeBase* there = GetNode(WheelManager::GetIndexByDirection(wheel.Index(), d, static_cast<int>(i)));
                if (there != nullptr && there->Type() == NodeType::Arrow) return true;
            }
        }
    }
    return false;
}

bool Level::GroupCanAct(StrangeNode& cell) {
    // A tap on a locked cell is ignored, so a group of locked cells only can never move.
    const auto& group = _strangeNodeManager.GetGroup(cell.CubeGroup());
    const bool tappable = std::any_of(group.begin(), group.end(), [this](const StrangeNode* c) {
        return !c->Blocked() && GetNode(c->Index()) == c;  // a wheel may have crushed single cells
    });
    return tappable && cell.IsNdoeMovable();
}

bool Level::IsNodeMovable(const NodeBase& node) const {
    const Direction d = node.GoDirection();
    if (node.IsObstacle() || d == Direction::None) return false;
    const NodeBase* ahead = GetNode(node.Index() + DirectionUtility::GetVector(d));
    return ahead == nullptr || ahead->CheckDirectionPassable(d);
}

bool Level::IsNodeDestroyable(const NodeBase& node) const {
    // The game asks whether the arrow has a view; every arrow of a built board has one.
    const Direction d = node.GoDirection();
    if (node.IsObstacle() || d == Direction::None || node.Type() != NodeType::Arrow) return false;
    const NodeBase* ahead = GetNode(node.Index() + DirectionUtility::GetVector(d));
    return ahead != nullptr && ahead->Type() == NodeType::Saw;
}

} // namespace Ornix::GamePlay
