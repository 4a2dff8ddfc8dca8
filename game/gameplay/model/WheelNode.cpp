#include "game/gameplay/model/WheelNode.h"

#include "game/gameplay/model/DirectionUtility.h"
#include "game/gameplay/model/Level.h"

namespace Ornix::GamePlay {

void WheelNode::UpdateWheelInfo() {
    _allLockedPoint.Clear();
    Level* level = GetLevel();
    if (level == nullptr || !_wheel) return;
    const std::pair<Direction, int> lengths[] = {
        {Direction::Up, _wheel->Up}, {Direction::Right, _wheel->Right},
        {Direction::Down, _wheel->Down}, {Direction::Left, _wheel->Left}};
    for (auto [direction, fileLength] : lengths) {
        const int length = fileLength - level->GetWheelManager().GetOutOfBoundCount(Index(), direction, fileLength, true);
        auto& cells = _allLockedPoint[direction];
        const Vector2Int step = DirectionUtility::GetVector(direction);
        for (int i = 0; i < length; ++i) cells.push_back(Index() + step * (1 + i));
    }
}

bool WheelNode::CanBeRotate() {
    Level* level = GetLevel();
    return level != nullptr && level->GetWheelManager().CheckPossibleToRotate(_allLockedPoint, Index());
}

} // namespace Ornix::GamePlay
