#pragma once

#include <string_view>

namespace Ornix::GamePlay {

class Level;

// The one-time guidance boxes of the level build. Each opens its dialog on the
// top layer the first time a board shows its piece, and sets the player's flag
// so it never opens again; true when it opened. The board rules cannot open
// dialogs, so these stand beside the cube-group and wheel registries.
class GuidanceBoxes {
public:
    static constexpr std::string_view LevelBoxPath = "GuidenceBox/LevelBox";
    static constexpr std::string_view WheelBoxPath = "GuidenceBox/WheelBox";
    static constexpr std::string_view ObstacleBoxPath = "GuidenceBox/ObstacleBox";
    static constexpr std::string_view SawBoxPath = "GuidenceBox/SawBox";

    // A wheel on the board; flag isShowWheelGuidence.
    static bool CheckPopWheelInfoBox(const Level& level);
    // A locked piece on the board; flag isShowObstacleGuidence.
    static bool CheckPopObstacleBlockInfoBox(const Level& level);
    // A saw on the board; flag isShowSawGuidence.
    static bool CheckSawGuide(const Level& level);
    // The first level's box, opened by the game view when it is enabled:
    // highest reached level 1 and not a challenge. No stored flag.
    static bool CheckPopLevelBox(bool isChallengeLevel);
};

} // namespace Ornix::GamePlay
