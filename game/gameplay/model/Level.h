#pragma once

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

    const std::vector<NodeBase*>& Nodes() const { return _nodes; }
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
    bool IsDeadlock();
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
    bool WheelKeepsBoardAlive(WheelNode& wheel);
    bool GroupCanAct(StrangeNode& cell);
    bool FailsNow();

    LevelHost _defaultHost;
    LevelHost* _host;
    std::vector<NodeBase*> _nodes;
    std::vector<std::unique_ptr<NodeBase>> _allNodes;
    std::vector<NodeBase*> _nodeMap;  // [x * height + y]
    Vector2Int _mapSize;
    int _levelDataId = 0;
    int _steps = 0;
    bool _hasStepLimit = true;
    StrangeNodeManager _strangeNodeManager;
    WheelManager _wheelManager;
    // Subscribes at the end of Setup, so its handlers follow every piece's.
    OperationStack _operationStack;
};

} // namespace Ornix::GamePlay
