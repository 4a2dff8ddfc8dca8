#include "game/gameplay/model/Level.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/Witness.h"
#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/DirectionUtility.h"
#include "game/gameplay/model/GameplayEvents.h"
#include "game/gameplay/model/Index2.h"
#include "game/gameplay/model/SawNode.h"
#include "game/gameplay/model/StrangeNode.h"
#include "game/gameplay/model/WheelNode.h"

#include <algorithm>
#include <cstdlib>
#include <map>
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

std::optional<std::string> Level::FindSetupFault(const std::vector<std::unique_ptr<NodeBase>>& nodes) {
    int maxX = 1, maxY = 1;
    for (const auto& node : nodes) {
        if (!node) return "no piece given";
        const Vector2Int c = node->Index();
        if (c.x < 0 || c.y < 0 || c.x >= MaxMapSide || c.y >= MaxMapSide)
            return "cell " + CellText(c) + " is outside the board";
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    const Vector2Int size{maxX + 1, maxY + 1};
    std::vector<const NodeBase*> map(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y), nullptr);
    auto slot = [&](Vector2Int c) -> const NodeBase*& {
        return map[static_cast<std::size_t>(c.x) * static_cast<std::size_t>(size.y) + static_cast<std::size_t>(c.y)];
    };
    auto onBoard = [&](Vector2Int c) { return c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y; };
    std::map<std::string, const StrangeNode*> groupFirst;
    std::vector<const WheelNode*> wheels;
    for (const auto& node : nodes) {
        const NodeBase*& at = slot(node->Index());
        if (at != nullptr) return "two pieces on cell " + CellText(node->Index());
        at = node.get();
        if (node->Type() == NodeType::Strange) {
            // The group moves the way the tapped cell points, but each cell
            // looks ahead its own way: mixed directions would slide cells into pieces.
            const auto& cell = static_cast<const StrangeNode&>(*node);
            auto [it, first] = groupFirst.emplace(cell.CubeGroup(), &cell);
            if (!first && it->second->Direction() != cell.Direction())
                return "cube group \"" + cell.CubeGroup() + "\" points different ways at " +
                       CellText(it->second->Index()) + " and " + CellText(cell.Index());
        } else if (node->Type() == NodeType::Wheel) {
            wheels.push_back(static_cast<const WheelNode*>(node.get()));
        }
    }
    // A wheel's arm keeps its length and points every way in turn, so it
    // reaches as far as its longest arm in all four directions. A carried
    // wheel would leave its own arms behind.
    for (const WheelNode* wheel : wheels) {
        if (!wheel->WheelInfo()) continue;
        const Wheel& w = *wheel->WheelInfo();
        int reach = 0;
        const std::pair<Direction, int> arms[] = {{Direction::Up, w.Up}, {Direction::Right, w.Right},
                                                   {Direction::Down, w.Down}, {Direction::Left, w.Left}};
        for (auto [d, fileLength] : arms) {
            // The arm ends at the farthest piece within its length.
            const int longest = std::min(fileLength, std::max(size.x, size.y));
            for (int k = longest; k > reach; --k) {
                const Vector2Int c = wheel->Index() + DirectionUtility::GetVector(d) * k;
                if (onBoard(c) && slot(c) != nullptr) {
                    reach = k;
                    break;
                }
            }
        }
        for (const WheelNode* other : wheels) {
            const Vector2Int delta = other->Index() - wheel->Index();
            if (other == wheel || (delta.x != 0 && delta.y != 0)) continue;
            if (std::abs(delta.x) + std::abs(delta.y) <= reach)
                return "wheel at " + CellText(other->Index()) + " stands on an arm of the wheel at " +
                       CellText(wheel->Index());
        }
    }
    return std::nullopt;
}

void Level::Setup(std::vector<std::unique_ptr<NodeBase>> nodes) {
    if (!_allNodes.empty()) throw std::logic_error("Level::Setup: the board is already set up");
    if (auto fault = FindSetupFault(nodes)) throw std::invalid_argument("Level::Setup: " + *fault);
    int maxX = 1, maxY = 1;
    for (const auto& node : nodes) {
        maxX = std::max(maxX, node->Index().x);
        maxY = std::max(maxY, node->Index().y);
    }
    _mapSize = {maxX + 1, maxY + 1};
    _nodeMap.assign(static_cast<std::size_t>(_mapSize.x) * static_cast<std::size_t>(_mapSize.y), nullptr);
    for (const auto& node : nodes) _nodeMap[MapSlot(node->Index())] = node.get();

    _sawAt.assign(_nodeMap.size(), nullptr);

    _allNodes = std::move(nodes);
    _nodes.reserve(_allNodes.size());
    for (std::size_t i = 0; i < _allNodes.size(); ++i) {
        _allNodes[i]->_fileOrder = i;
        _allNodes[i]->_onBoard = true;
        _nodes.push_back(_allNodes[i].get());
    }
    bool sawsHeard = false;
    // Scratch lists get their room now: taps and undos allocate nothing.
    _deadlockDirty.reserve(_allNodes.size());
    _carriedBack.reserve(_allNodes.size());
    _groupsSeen.reserve(_allNodes.size());
    for (NodeBase* node : _nodes) {
        node->_level = this;
        node->_isArrow = node->Type() == NodeType::Arrow;
        node->_isStrange = node->Type() == NodeType::Strange;
        node->_isActor = node->_isArrow || node->_isStrange;
        node->_isObstacle = node->IsObstacle();
        MarkForDeadlock(node);
        if (node->_isActor) ++_actorsOnBoard;
        if (!node->_isObstacle) ++_nonObstaclesOnBoard;
        if (node->Type() == NodeType::Wheel) _wheels.push_back(static_cast<WheelNode*>(node));
        node->RegisterEvents();
        if (node->Type() == NodeType::Saw) {
            if (!sawsHeard) SubscribeSaws();
            sawsHeard = true;
            LinkSaw(static_cast<SawNode&>(*node));
        }
        // The reader cannot reach this board's registry, so groups are made here.
        if (node->Type() == NodeType::Strange) _strangeNodeManager.AddNodesInfo(*static_cast<StrangeNode*>(node));
    }
    for (const auto& [key, cells] : _strangeNodeManager.AllStrangeNodes())
        for (StrangeNode* cell : cells) cell->ReserveForGroup(cells.size());
    _operationStack.Init(*this);
}

void Level::UpdateWheelInfo() {
    for (const auto& node : _allNodes)
        if (node->Type() == NodeType::Wheel) static_cast<WheelNode&>(*node).UpdateWheelInfo();
}

void Level::CleanUp() {
    _operationStack.Clear();
    _sawSubscriber.Dispose();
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
    const Vector2Int first = index + step;
    nextIndex = first;
    if (!CheckIndexValid(first)) return false;
    // Along one axis only: count the cells to the edge once, then walk the
    // map by its stride instead of checking both coordinates at every cell.
    const int cells = step.x > 0   ? _mapSize.x - first.x
                      : step.x < 0 ? first.x + 1
                      : step.y > 0 ? _mapSize.y - first.y
                                   : first.y + 1;
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(step.x) * _mapSize.y + step.y;
    const NodeBase* const* slot = _nodeMap.data() + MapSlot(first);
    for (int k = 0; k < cells; ++k, slot += stride) {
        if (*slot != nullptr) {
            nextIndex = first + step * k;
            return true;
        }
    }
    nextIndex = first + step * cells;  // the first cell off the board
    return false;
}

bool Level::IsOnBoard(const NodeBase& node) const { return node._level == this && node._onBoard; }

void Level::ListOnBoard(NodeBase& node) {
    if (node._onBoard) return;
    auto at = std::lower_bound(_nodes.begin(), _nodes.end(), &node,
                               [](const NodeBase* a, const NodeBase* b) { return a->_fileOrder < b->_fileOrder; });
    // Its own hole is where it belongs: fill it.
    if (at != _nodes.end() && *at == &node)
        --_holes;
    else
        _nodes.insert(at, &node);
    node._onBoard = true;
    if (node._isActor) ++_actorsOnBoard;
    if (!node._isObstacle) ++_nonObstaclesOnBoard;
    MarkForDeadlock(&node);
}

void Level::UnlistFromBoard(NodeBase& node) {
    if (!node._onBoard) return;
    node._onBoard = false;
    ++_holes;
    if (node._isActor) --_actorsOnBoard;
    if (!node._isObstacle) --_nonObstaclesOnBoard;
    MarkForDeadlock(&node);
}

void Level::Compact() const {
    std::erase_if(_nodes, [](const NodeBase* n) { return !n->_onBoard; });
    _holes = 0;
}

void Level::MarkAround(Vector2Int cell) {
    // What an arrow can do hangs on the one cell it points into, and its
    // direction never changes: a change of `cell` reaches the arrow on it
    // and only those neighbours that point at it.
    const auto looksIn = [](const NodeBase* n, Direction towards) {
        return n != nullptr && n->_isArrow && static_cast<const ArrowNode*>(n)->Direction() == towards;
    };
    const auto markIfLooking = [&](NodeBase* n, Direction towards) {
        if (looksIn(n, towards)) MarkForDeadlock(n);
    };
    // Away from the edges the four neighbours are plain offsets in the map
    // (this runs twice a move): no cell needs its own bounds check.
    if (cell.x > 0 && cell.y > 0 && cell.x < _mapSize.x - 1 && cell.y < _mapSize.y - 1) {
        NodeBase* const* at = _nodeMap.data() + MapSlot(cell);
        const std::ptrdiff_t column = _mapSize.y;
        MarkForDeadlock(at[0]);
        markIfLooking(at[-column], Direction::Right);
        markIfLooking(at[column], Direction::Left);
        markIfLooking(at[1], Direction::Down);
        markIfLooking(at[-1], Direction::Up);
        return;
    }
    MarkForDeadlock(GetNode(cell));
    markIfLooking(GetNode(cell + Vector2Int{-1, 0}), Direction::Right);
    markIfLooking(GetNode(cell + Vector2Int{1, 0}), Direction::Left);
    markIfLooking(GetNode(cell + Vector2Int{0, 1}), Direction::Down);
    markIfLooking(GetNode(cell + Vector2Int{0, -1}), Direction::Up);
}

void Level::SetCell(NodeBase& node, Vector2Int index) {
    if (node.Type() != NodeType::Saw) {
        node._index = index;
        return;
    }
    auto& saw = static_cast<SawNode&>(node);
    UnlinkSaw(saw);
    saw._index = index;
    LinkSaw(saw);
}

void Level::LinkSaw(SawNode& saw) {
    if (!CheckIndexValid(saw.Index())) return;
    SawNode** at = &_sawAt[MapSlot(saw.Index())];
    while (*at != nullptr && (*at)->_fileOrder < saw._fileOrder) at = &(*at)->_nextSawHere;
    saw._nextSawHere = *at;
    *at = &saw;
}

void Level::UnlinkSaw(SawNode& saw) {
    if (!CheckIndexValid(saw.Index())) return;
    for (SawNode** at = &_sawAt[MapSlot(saw.Index())]; *at != nullptr; at = &(*at)->_nextSawHere) {
        if (*at != &saw) continue;
        *at = saw._nextSawHere;
        saw._nextSawHere = nullptr;
        return;
    }
}

void Level::SubscribeSaws() {
    // Between the board's first saw and its last, only saws and locks
    // registered, and a lock only notes a move here: one registration at the
    // first saw's place keeps every event where the saws' own put it.
    _sawSubscriber.Subscribe<NodeMovedEvent>(
        [this](const NodeMovedEvent& e) { ReachSaws(e.Node(), e.Node()->Index() - e.Offset()); });
    _sawSubscriber.Subscribe<NodeMoveBlockedEvent>(
        [this](const NodeMoveBlockedEvent& e) { ReachSaws(e.Node(), e.Node()->Index()); });
}

void Level::ReachSaws(NodeBase* node, Vector2Int originIndex) {
    if (node == nullptr || node->GetLevel() != this || !node->_isArrow) return;
    const auto& arrow = static_cast<const ArrowNode&>(*node);
    const Vector2Int ahead = arrow.Index() + DirectionUtility::GetVector(arrow.Direction());
    if (!CheckIndexValid(ahead)) return;
    // A saw a wheel undo lifted off the board still cuts from its last cell, as it always has.
    for (SawNode* saw = _sawAt[MapSlot(ahead)]; saw != nullptr; saw = saw->_nextSawHere)
        saw->TryDestroyNode(node, originIndex);
}

void Level::PutInMap(NodeBase& node) {
    if (!CheckIndexValid(node.Index()))
        throw std::logic_error("Level: a piece was moved off the board to " + CellText(node.Index()));
    NodeBase*& slot = _nodeMap[MapSlot(node.Index())];
    if (slot != nullptr && slot != &node)
        throw std::logic_error("Level: a piece was put on the taken cell " + CellText(node.Index()));
    slot = &node;
    MarkAround(node.Index());
}

void Level::InsertInFileOrder(NodeBase& node) { ListOnBoard(node); }

void Level::TakeOut(NodeBase& node) {
    if (IsOnBoard(node)) UnlistFromBoard(node);
    ClearFromMap(node);
    NoteMembership(node);
}

void Level::NoteMembership(const NodeBase& node) {
    if (node._isStrange)
        _strangeNodeManager.ForgetOutSideNodes(static_cast<const StrangeNode&>(node).CubeGroup());
}

void Level::ClearFromMap(const NodeBase& node) {
    // Only its own cell: a wheel turn may already have put another piece there.
    MarkForDeadlock(const_cast<NodeBase*>(&node));
    if (!CheckIndexValid(node.Index()) || _nodeMap[MapSlot(node.Index())] != &node) return;
    _nodeMap[MapSlot(node.Index())] = nullptr;
    MarkAround(node.Index());
}

void Level::OnNodeTouch(bool isDown, Vector2Int index, Vector2Int upIndex) {
    NodeBase* node = GetNode(index);
    if (node == nullptr || node->Blocked()) return;
    EventDispatcher::DispatchEvent(*this, Witness<NodeTouchEvent>::_, isDown, node, index == upIndex);
}

void Level::OnNodeClick(Vector2Int index) {
    NodeBase* node = GetNode(index);
    if (node == nullptr || node->Blocked()) return;
    _operationStack.BeginAction();
    node->OnNodeClick();
    EventDispatcher::DispatchEvent(*this, Witness<NodeClickEndedEvent>::_, node);
    CheckStatus(true, true);
}

bool Level::TryHammerNode(Vector2Int index) {
    NodeBase* node = GetNode(index);
    if (node == nullptr) return false;  // locked pieces can be hammered
    // A wheel may have crushed cells of a group: only those still here are hit.
    std::vector<NodeBase*> targets;
    if (node->Type() == NodeType::Strange) {
        for (StrangeNode* cell : _strangeNodeManager.GetMembersOnBoard(static_cast<StrangeNode*>(node)->CubeGroup()))
            targets.push_back(cell);
    } else {
        targets.push_back(node);
    }
    _operationStack.BeginAction();
    if (!node->TryHammerNode()) return false;
    for (NodeBase* target : targets) {
        if (IsInMap(*target)) continue;
        target->_isHammered = true;
        EventDispatcher::DispatchEvent(*this, Witness<NodeHammeredEvent>::_, target);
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
    if (!IsOnBoard(node)) return;  // already off the board: nothing to remove or announce
    UnlistFromBoard(node);
    if (!node.IsSpecial()) _host->OnNormalBlockCollect();
    ClearFromMap(node);
    NoteMembership(node);
    EventDispatcher::DispatchEvent(*this, Witness<NodeRemovedEvent>::_, &node);
}

void Level::UpdateMapInfo(std::span<const std::pair<NodeBase*, Vector2Int>> nodesInfo) {
    for (const auto& [piece, to] : nodesInfo) ClearFromMap(*piece);
    for (const auto& [piece, to] : nodesInfo) {
        NodeBase* there = GetNode(to);
        if (there != nullptr && there->Type() == NodeType::Saw) {
            // Dies on the saw, which stays; undo brings it back like a crushed piece.
            _wheelManager.CacheDestroyNodeByRotate(*piece);
            EventDispatcher::DispatchEvent(*this, Witness<NodeDestroyOnRotateEvent>::_, piece);
            RemoveNode(*piece);
            continue;
        }
        if (there != nullptr) {
            _wheelManager.CacheDestroyNodeByRotate(*there);
            TakeOut(*there);
            EventDispatcher::DispatchEvent(*this, Witness<NodeDestroyOnRotateEvent>::_, there);
        }
        const Vector2Int from = piece->Index();
        SetCell(*piece, to);
        EventDispatcher::DispatchEvent(*this, Witness<NodeDoRotateAnimationEvent>::_, piece, to);
        PutInMap(*piece);
        _wheelManager.CacheCarriedNode(*piece, from, to);
        if (there != nullptr) _host->AddComboStars(1, to);
    }
}

void Level::RestoreMapInfo(const WheelTurn& turn) {
    // Only pieces still where the turn put them: a hammered one stays gone,
    // and a saw or bystander that now stands on the arm is not the turn's.
    std::vector<const WheelTurn::Carried*>& back = _carriedBack;
    back.clear();
    for (const auto& carried : turn.carried)
        if (carried.node->Index() == carried.to && IsInMap(*carried.node)) back.push_back(&carried);
    for (const auto* carried : back) ClearFromMap(*carried->node);
    for (const auto* carried : back) {
        NodeBase& piece = *carried->node;
        if (GetNode(carried->from) != nullptr) {
            RestoreDestroy(piece, carried->from, true);
            continue;
        }
        SetCell(piece, carried->from);
        EventDispatcher::DispatchEvent(*this, Witness<NodeDoRotateAnimationEvent>::_, &piece, carried->from);
        PutInMap(piece);
    }
}

void Level::RestoreInto(NodeBase& node, Vector2Int index, bool onBoard, Vector2Int current) {
    if (!onBoard) InsertInFileOrder(node);
    SetCell(node, index);
    PutInMap(node);
    if (!onBoard) NoteMembership(node);
    EventDispatcher::DispatchEvent(*this, Witness<NodeRestoredEvent>::_, &node, !onBoard, current);
    // The arrow view clears the mark too; the model does it so every board
    // agrees: an undone special piece comes back plain.
    if (node.Type() == NodeType::Arrow) static_cast<ArrowNode&>(node).ClearSpecialStage();
    MarkForDeadlock(&node);
}

void Level::RestoreDestroy(NodeBase& node, Vector2Int index, bool onBoard) {
    if (onBoard) TakeOut(node);
    NodeBase* arrow = node.Type() == NodeType::Arrow ? &node : nullptr;
    EventDispatcher::DispatchEvent(*this, Witness<NodeRestoredDestroyEvent>::_, arrow, index);
}

void Level::RestoreNode(NodeBase& node, Vector2Int index) {
    if (node.GetLevel() != this || node.IsHammered() || !CheckIndexValid(index)) return;
    const Vector2Int current = node.Index();
    const bool onBoard = IsOnBoard(node);
    NodeBase* there = GetNode(index);
    if (there != nullptr && there != &node) {
        RestoreDestroy(node, index, onBoard);
        return;
    }
    if (onBoard) ClearFromMap(node);
    RestoreInto(node, index, onBoard, current);
}

void Level::RestoreNode(std::span<StrangeNode* const> list, std::span<const Vector2Int> vectorList) {
    const std::size_t count = std::min(list.size(), vectorList.size());
    for (std::size_t i = 0; i < count; ++i)
        if (!list[i]->IsHammered()) ClearFromMap(*list[i]);
    for (std::size_t i = 0; i < count; ++i) {
        StrangeNode& cell = *list[i];
        if (cell.GetLevel() != this || cell.IsHammered() || !CheckIndexValid(vectorList[i])) continue;
        const Vector2Int current = cell.Index();
        const bool onBoard = IsOnBoard(cell);
        if (GetNode(vectorList[i]) != nullptr) {
            RestoreDestroy(cell, vectorList[i], onBoard);
            continue;
        }
        RestoreInto(cell, vectorList[i], onBoard, current);
    }
}

void Level::RestoreNode(WheelNode& wheel) {
    const WheelTurn* turn = _wheelManager.GetRestoreNode();
    if (!turn) return;
    if (turn->wheel != &wheel) throw std::logic_error("Level::RestoreNode: the last turn is not this wheel's");
    wheel.RotateOppositeDirection(*turn);
    for (NodeBase* destroyed : turn->destroyed) RestoreNode(*destroyed, destroyed->Index());
}

void Level::CheckStatus(bool checkDead, bool checkFailure) {
    if (IsWaitingCheckStatus) return;
    const GameStatus status = _host->Status();
    if (status == GameStatus::Victory || status == GameStatus::Failure) return;

    // Without a special arrow, every piece that is no obstacle is ordinary.
    const bool ordinaryLeft = _nonObstaclesOnBoard > 0 &&
                              (!_specialsMade || std::any_of(_nodes.begin(), _nodes.end(), [](const NodeBase* n) {
                                   return n->_onBoard && !n->IsObstacle() && !n->IsSpecial();
                               }));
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
    return outOfSteps && _nonObstaclesOnBoard > 0;
}

void Level::ContinueCheckStatus() {
    IsWaitingCheckStatus = false;
    CheckStatus(false, false);
}

void Level::CheckDeadlock() {
    const bool isDead = IsDeadlock();
    EventDispatcher::DispatchEvent(*this, Witness<LevelDeadlockedEvent>::_, isDead);
}

bool Level::ArrowCanAct(const NodeBase& node) const {
    // IsNodeMovable or IsNodeDestroyable in one look ahead: only a saw lets
    // an arrow through (when open) or cuts it (either way).
    const auto& arrow = static_cast<const ArrowNode&>(node);
    if (arrow.IsSpecial()) return true;
    const Direction d = arrow.GoDirection();
    if (d == Direction::None) return false;
    const NodeBase* ahead = GetNode(arrow.Index() + DirectionUtility::GetVector(d));
    return ahead == nullptr || ahead->Type() == NodeType::Saw;
}

bool Level::KeepsBoardAlive(NodeBase& node) {
    if (node.Type() == NodeType::Wheel && WheelKeepsBoardAlive(static_cast<WheelNode&>(node))) return true;
    if (node.Type() == NodeType::Strange) {
        // A group answers once for all its cells.
        auto& cell = static_cast<StrangeNode&>(node);
        const bool seen = std::any_of(_groupsSeen.begin(), _groupsSeen.end(),
                                      [&](const std::string* g) { return *g == cell.CubeGroup(); });
        if (!seen) {
            if (GroupCanAct(cell)) return true;
            _groupsSeen.push_back(&cell.CubeGroup());
        }
    }
    return node.IsSpecial() || IsNodeMovable(node) || IsNodeDestroyable(node);
}

bool Level::IsDeadlockFullWalk() {
    // Only arrows and cube groups act on their own; a board of saws and wheels
    // alone is never deadlocked.
    const std::vector<NodeBase*>& nodes = Nodes();
    const bool anyActor = std::any_of(nodes.begin(), nodes.end(), [](const NodeBase* n) {
        return n->Type() == NodeType::Arrow || n->Type() == NodeType::Strange;
    });
    if (!anyActor) return false;
    _groupsSeen.clear();
    for (NodeBase* node : nodes)
        if (KeepsBoardAlive(*node)) return false;
    return true;
}

bool Level::IsDeadlock() {
    // A board of saws and wheels alone is never deadlocked.
    if (_actorsOnBoard == 0) return false;
    while (_arrowsAlive == 0 && !_deadlockDirty.empty()) {
        NodeBase* node = _deadlockDirty.back();
        _deadlockDirty.pop_back();
        node->_deadlockDirty = false;
        node->_keepsAlive = IsOnBoard(*node) && ArrowCanAct(*node);
        if (node->_keepsAlive) ++_arrowsAlive;
    }
    if (_arrowsAlive > 0) return false;
    for (WheelNode* wheel : _wheels)
        if (IsOnBoard(*wheel) && WheelKeepsBoardAlive(*wheel)) return false;
    for (const auto& [key, cells] : _strangeNodeManager.AllStrangeNodes()) {
        // The group answers for all its cells; one on the board asks.
        const auto onBoard = std::find_if(cells.begin(), cells.end(), [this](const StrangeNode* c) { return IsOnBoard(*c); });
        if (onBoard != cells.end() && GroupCanAct(**onBoard)) return false;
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
        return !c->Blocked() && IsInMap(*c);  // a wheel may have crushed single cells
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
