#pragma once

#include "game/core/events/EventSubscriber.h"
#include "game/core/events/IEventSender.h"
#include "game/gameplay/model/Direction.h"
#include "game/gameplay/model/LevelHost.h"
#include "game/gameplay/model/NodeBase.h"
#include "game/gameplay/model/OperationStack.h"
#include "game/gameplay/model/StrangeNodeManager.h"
#include "game/gameplay/model/Vector2Int.h"
#include "game/gameplay/model/WheelManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Ornix::GamePlay {

class SawNode;
class StrangeNode;
class WheelNode;
struct WheelTurn;

// The board of one running level: the pieces on it, a map of one piece per
// cell, the step budget, and the entry points of taps, touches and the hammer.
// It owns its pieces, its cube-group registry, its wheel rules and its undo
// stack, so two boards (the game's and the checker's) share nothing.
class Level : public Tolvane::EventSystem::IEventSender {
public:
    // Largest board side Setup accepts; level files are refused beyond it.
    static constexpr int MaxMapSide = 1024;

    explicit Level(LevelHost* host = nullptr);
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // steps < 0: the level has no step limit.
    void Init(int levelDataId, int steps);
    // The first reason these pieces cannot make a board: a negative cell, a
    // cell beyond MaxMapSide, two pieces on one cell, a cube group whose cells
    // point different ways, or a wheel standing where another wheel's arm
    // reaches in any of its turns. Nothing when they can.
    static std::optional<std::string> FindSetupFault(const std::vector<std::unique_ptr<NodeBase>>& nodes);
    // Throws std::invalid_argument for a fault above (the level reader
    // refuses such files).
    void Setup(std::vector<std::unique_ptr<NodeBase>> nodes);
    void UpdateWheelInfo();
    void CleanUp();

    // The pieces on the board, in file order. A removal only marks its entry;
    // the list is compacted here, on the next read, not on every removal.
    const std::vector<NodeBase*>& Nodes() const {
        if (_holes > 0) Compact();
        return _nodes;
    }
    const std::vector<std::unique_ptr<NodeBase>>& AllNodes() const { return _allNodes; }
    Vector2Int MapSize() const { return _mapSize; }
    int LevelDataId() const { return _levelDataId; }
    int Steps() const { return _steps; }
    bool HasStepLimit() const { return _hasStepLimit; }

    std::function<void()> OnLevelPass;
    // While true every status check returns at once.
    bool IsWaitingCheckStatus = false;

    bool CheckIndexValid(Vector2Int index) const;
    // The piece at a cell; nothing for an empty or invalid cell.
    NodeBase* GetNode(Vector2Int index) const;
    // Walks from the neighbour cell; true with the first occupied cell, false
    // with the first cell off the board.
    bool GetNextNode(Vector2Int index, Direction direction, Vector2Int& nextIndex) const;
    bool IsOnBoard(const NodeBase& node) const;
    // On the board by the map, in constant time; differs from IsOnBoard only
    // inside a wheel turn, while the carried pieces are lifted.
    bool IsInMap(const NodeBase& node) const { return GetNode(node.Index()) == &node; }

    void OnNodeTouch(bool isDown, Vector2Int index, Vector2Int upIndex);
    void OnNodeClick(Vector2Int index);
    bool TryHammerNode(Vector2Int index);

    void MoveNode(NodeBase& node, Vector2Int offset);
    void MoveNodes(std::span<StrangeNode* const> nodes, Vector2Int offset);
    void RemoveNode(NodeBase& node);
    // Applies a wheel turn: each carried piece with its cell after the turn.
    // Recorded in the wheel history's current turn.
    void UpdateMapInfo(std::span<const std::pair<NodeBase*, Vector2Int>> nodesInfo);
    // Moves back the pieces a turn carried that are still where it put them.
    void RestoreMapInfo(const WheelTurn& turn);

    // Undo, called by the undo stack, which runs the status check after.
    // A hammered piece never comes back; a special arrow comes back plain;
    // pieces return to their place in file order.
    void RestoreNode(NodeBase& node, Vector2Int index);
    void RestoreNode(std::span<StrangeNode* const> list, std::span<const Vector2Int> vectorList);
    // Turns the wheel's last turn back and puts back what it destroyed.
    void RestoreNode(WheelNode& wheel);

    void ReduceStep() { --_steps; }
    void AddStep(int addValue) { _steps += addValue; }

    void CheckStatus(bool checkDead, bool checkFailure);
    void ContinueCheckStatus();
    void CheckDeadlock();
    // Whether no piece can act. Each arrow's answer is kept until something
    // it depends on changes (a piece put on or taken off its cell or a
    // neighbour, its lock count, its special mark); while one kept answer is
    // "can act" that settles it, else the changed arrows are asked until one
    // can. Wheels and cube groups are asked only when no arrow can act.
    bool IsDeadlock();
    // A piece's lock count or special mark changed (the lock and the arrow call it).
    void NotePieceChanged(NodeBase& node) {
        if (node.IsSpecial()) _specialsMade = true;
        MarkForDeadlock(&node);
    }
    // The same answer by walking every piece in file order (the reference
    // the fast test is checked against).
    bool IsDeadlockFullWalk();
    bool IsDead() { return IsDeadlock(); }
    bool IsNodeMovable(const NodeBase& node) const;
    bool IsNodeDestroyable(const NodeBase& node) const;

    LevelHost& Host() const { return *_host; }
    StrangeNodeManager& GetStrangeNodeManager() { return _strangeNodeManager; }
    WheelManager& GetWheelManager() { return _wheelManager; }
    OperationStack& GetOperationStack() { return _operationStack; }

private:
    std::size_t MapSlot(Vector2Int index) const {
        return static_cast<std::size_t>(index.x) * static_cast<std::size_t>(_mapSize.y) +
               static_cast<std::size_t>(index.y);
    }
    void PutInMap(NodeBase& node);
    void ClearFromMap(const NodeBase& node);
    void InsertInFileOrder(NodeBase& node);
    // Takes a piece off without the removal's events (crushed, or restored into a taken cell).
    void TakeOut(NodeBase& node);
    void RestoreInto(NodeBase& node, Vector2Int index, bool onBoard, Vector2Int current);
    void RestoreDestroy(NodeBase& node, Vector2Int index, bool onBoard);
    void NoteMembership(const NodeBase& node);
    // Lists a piece on the board in file order (refilling its own hole when
    // it left one), or takes it off by turning its entry into a hole.
    void ListOnBoard(NodeBase& node);
    void UnlistFromBoard(NodeBase& node);
    // Every change of a piece's cell outside a slide goes here, so the saw
    // index follows saws that a wheel carries.
    void SetCell(NodeBase& node, Vector2Int index);
    void LinkSaw(SawNode& saw);
    void UnlinkSaw(SawNode& saw);
    void SubscribeSaws();
    // Hands a move or a blocked tap to the saws on the cell the arrow points
    // into, in file order, as each saw's own handler would have been called.
    void ReachSaws(NodeBase* arrow, Vector2Int originIndex);
    bool KeepsBoardAlive(NodeBase& node);
    bool ArrowCanAct(const NodeBase& node) const;
    // Something the arrow's answer depends on changed: it no longer counts
    // until the deadlock test asks it again.
    [[gnu::always_inline]] void MarkForDeadlock(NodeBase* node) {
        if (node == nullptr || node->_deadlockDirty || !node->_isArrow) return;
        if (node->_keepsAlive) --_arrowsAlive;
        node->_keepsAlive = false;
        node->_deadlockDirty = true;
        _deadlockDirty.push_back(node);
    }
    // The piece on a cell and the neighbours that look into it.
    void MarkAround(Vector2Int cell);
    bool WheelKeepsBoardAlive(WheelNode& wheel);
    bool GroupCanAct(StrangeNode& cell);
    bool FailsNow();

    LevelHost _defaultHost;
    LevelHost* _host;
    void Compact() const;
    // Sorted by file order; an entry whose piece is off the board (not
    // _onBoard) is a hole until Compact or until the piece comes back.
    mutable std::vector<NodeBase*> _nodes;
    mutable std::size_t _holes = 0;
    int _nonObstaclesOnBoard = 0;
    bool _specialsMade = false;  // an arrow of this board was ever made special
    std::vector<std::unique_ptr<NodeBase>> _allNodes;
    std::vector<NodeBase*> _nodeMap;  // [x * height + y]
    Vector2Int _mapSize;
    int _levelDataId = 0;
    int _steps = 0;
    bool _hasStepLimit = true;
    StrangeNodeManager _strangeNodeManager;
    WheelManager _wheelManager;
    std::vector<SawNode*> _sawAt;  // [x * height + y]: first saw whose cell it is, on the board or not
    // The saws' move handlers: one registration for all saws, where the
    // board's first saw would have registered its own.
    Tolvane::EventSystem::EventSubscriber _sawSubscriber;
    std::vector<NodeBase*> _deadlockDirty;  // arrows to count again; room for every piece from Setup on
    int _arrowsAlive = 0;                   // arrows whose kept answer is "can act"
    int _actorsOnBoard = 0;                 // arrows and cube cells on the board
    std::vector<WheelNode*> _wheels;
    std::vector<const std::string*> _groupsSeen;  // scratch of the deadlock walk
    std::vector<const WheelTurn::Carried*> _carriedBack;  // scratch of RestoreMapInfo
    // Subscribes at the end of Setup, so its handlers follow every piece's.
    OperationStack _operationStack;
};

} // namespace Ornix::GamePlay
