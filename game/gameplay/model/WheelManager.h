#pragma once

#include "game/gameplay/model/Direction.h"
#include "game/gameplay/model/Vector2Int.h"
#include "game/gameplay/model/WheelArms.h"

#include <vector>

namespace Ornix::GamePlay {

class Level;
class NodeBase;

// The turn rules of the wheels of one board. This is the query side (arm
// lengths and the turn test); the turn itself and the history of crushed
// pieces arrive with the wheel rules.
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

private:
    const Level& _level;
    std::vector<NodeBase*> _nodeCache;  // overhanging pieces of the arm under test
};

} // namespace Ornix::GamePlay
