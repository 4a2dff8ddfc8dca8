#pragma once

#include "game/gameplay/control/LevelScaleSize.h"

#include <string_view>

namespace pk {
class TemplateRegistry;
}

// The game scene: its UI part ("GameScene": the top bar with the level
// label, the star and step counters, pause and restart, the prop buttons,
// the hammer overlay and the board's input surface under them) and its 3D part ("GameScene3D": the camera and the board root with
// the game manager and the board scale), and the flying star.
class GameSceneTemplates {
public:
    static constexpr std::string_view FlyStarPath = "GameScene/FlyStar";
    static constexpr std::string_view WaveBarPath = "GameScene/WaveBar";
    // Where the board's centre sits, in world units below the screen's centre.
    static constexpr float BoardDrop = 0.5f;
    static constexpr float CameraSize = 10;  // 64 pixels a board unit on a 1280-pixel screen
    // The largest boards keep scale 1; small ones grow up to this.
    static constexpr float MaxBoardScale = 1.5f;

    // The board scale's settings in the game scene.
    static Ornix::GamePlay::LevelScaleSize::Settings BoardScaleSettings();

    // Registers the scene before the empty shells, which then leave it be.
    static void Register(pk::TemplateRegistry& templates);
};
