#pragma once

#include "game/gameplay/model/Direction.h"
#include "game/gameplay/model/Vector2Int.h"
#include "game/gameplay/model/WheelArms.h"

#include <map>
#include <optional>
#include <vector>

namespace Ornix::GamePlay {

class Level;
class NodeBase;
class WheelNode;

// What one wheel turn did, so that its undo puts back exactly that: the arms
// before the turn, every piece it carried (in the order it moved them) and
// every piece it destroyed, crushed or dead on a saw, each keeping its cell.
struct WheelTurn {
    struct Carried {
        NodeBase* node;
        Vector2Int from;
        Vector2Int to;
    };
    WheelNode* wheel = nullptr;
    WheelArms armsBefore;
    std::vector<Carried> carried;
    std::vector<NodeBase*> destroyed;
};

// The turn rules of the wheels of one board and the history of their turns.
class WheelManager {
public:
    explicit WheelManager(const Level& level) : _level(level) {}
    WheelManager(const WheelManager&) = delete;
    WheelManager& operator=(const WheelManager&) = delete;

    // Walks the arm from distance `count` in to 1 and counts the invalid
    // cells; while checkMax is on a valid cell must also hold a piece, and it
    // switches off at the first valid cell.
    int GetOutOfBoundCount(Vector2Int index, Direction director, int count, bool checkMax) const;
    bool CheckVector2IntValid(Vector2Int index, bool isMaxValue) const;

    bool CheckPossibleToRotate(const WheelArms& allLockedPoint, Vector2Int index);
    // Compares the overhang collected for the arm turning into `direction`
    // (whose own length is `count`) with the pieces where it would land.
    bool HasObstacleInRotateIndex(Vector2Int index, Direction direction, int count) const;
    // node1 stands at the landing cell, node2 arrives.
    static bool CheckHasObstacle(const NodeBase* node1, const NodeBase* node2);

    // Clockwise Left -> Up -> Right -> Down -> Left; anything else gives Up.
    static Direction GetTargetRotate(Direction direction, bool opposite);
    // The cell count + 1 steps from currentIndex; (0, 0) for another direction.
    static Vector2Int GetIndexByDirection(Vector2Int currentIndex, Direction direction, int count);

    // Opens the history slot of the next turn.
    void RotateWheel(WheelNode& wheelNode);
    // The turn in progress; nothing outside a turn.
    WheelTurn* CurrentTurn();
    void CacheDestroyNodeByRotate(NodeBase& nodeBase);
    void CacheCarriedNode(NodeBase& nodeBase, Vector2Int from, Vector2Int to);
    // Steps the history back and hands over the turn it stepped past, which
    // stays valid until the next RotateWheel; nothing when there is none.
    const WheelTurn* GetRestoreNode();
    void ClearData();
    int RotateCount() const { return _rotateCount; }

private:
    const Level& _level;
    // Pieces on the overhanging cells of the arm under test, aligned by
    // position: an empty cell stays empty here.
    std::vector<NodeBase*> _nodeCache;
    // Turn k of the history at [k - 1]; entries past the count are kept as
    // room for the next turns, so a turn after an undo allocates nothing.
    std::vector<WheelTurn> _destroyInfoCache;
    int _rotateCount = 0;
};

} // namespace Ornix::GamePlay
