#include "game/gameplay/guidance/GuidanceBoxes.h"

namespace Ornix::GamePlay {

bool GuidanceBoxes::CheckPopWheelInfoBox(const Level&) { return false; }
bool GuidanceBoxes::CheckPopObstacleBlockInfoBox(const Level&) { return false; }
bool GuidanceBoxes::CheckSawGuide(const Level&) { return false; }
bool GuidanceBoxes::CheckPopLevelBox(bool) { return false; }

} // namespace Ornix::GamePlay
