#pragma once

// Playing a shipped level by script: where the game scene shows a board's
// cells and the tap script that plays a winning tap list on them.
#include "../ProgramRunner.h"

#include "game/gameplay/control/GameSceneTemplates.h"
#include "game/gameplay/control/LevelScaleSize.h"
#include "game/gameplay/model/NodeBase.h"
#include "game/gameplay/view/LevelView.h"
#include "tools/levelcheck/LevelFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace e2eplay {
namespace gp = Ornix::GamePlay;

inline nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The level file a level number plays, from the level table.
inline int LevelShape(int level) {
    for (const auto& row : ReadJson(fs::path(PLONKIT_ASSETS_DIR) / "Json" / "cfgLevelData.json"))
        if (row.at("Id").get<int>() == level) return row.at("LevelShape").get<int>();
    return 0;
}

// Where the game scene shows a board's cells, bottom-left origin, by the
// game's own layout: the board view's cell positions about its centre, the
// scale the game scene's settings give the level on the 720x1280 screen, and
// the board dropped below the screen's centre (the camera shows 64 pixels a
// unit).
class BoardOnScreen {
public:
    BoardOnScreen(const gp::LevelData& data, const std::vector<gp::NodeBase*>& nodes)
        : _centre(gp::LevelView::CenterIndexOf(nodes)),
          _scale(gp::LevelScaleSize::ScaleFor(GameSceneTemplates::BoardScaleSettings(), static_cast<float>(data.sizeX),
                                              static_cast<float>(data.sizeY), {720, 1280})) {}
    std::string At(gp::Vector2Int cell) const {
        const pk::Vector3 local =
            gp::LevelView::CellPositionLocal({static_cast<float>(cell.x), static_cast<float>(cell.y)}, _centre);
        const float x = 360 + kPixelsPerUnit * _scale * local.x;
        const float y = 640 + kPixelsPerUnit * (_scale * local.y - GameSceneTemplates::BoardDrop);
        return std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y));
    }

private:
    static constexpr float kPixelsPerUnit = 1280 / (2 * GameSceneTemplates::CameraSize);
    pk::Vector2 _centre;
    float _scale = 1;
};

// Frames between taps: enough for a slide, a wheel turn or a fly-out to end
// and the board to take the next tap.
constexpr int kTapGap = 40;
// The loading screen leaves, then the cover fades in and out before the board takes taps.
constexpr int kCoverFrames = kLoadingFrames + 60;
// A player who has won a level lands on the home screen; its play button
// opens the level behind the cover, and the board takes taps kFromHomeFrames in.
constexpr const char* kHomePlayButton = "360 560";
inline const std::string kFromHome =
    "frames 60\ndown mouse " + std::string(kHomePlayButton) + "\nup mouse " + kHomePlayButton + "\nframes 60\n";
constexpr int kFromHomeFrames = 120;
// The guidance box's button, on the panel in the screen's middle.
constexpr const char* kGuidanceButton = "360 345";

struct Play {
    std::string script;
    int firstTapFrame = 0, lastTapFrame = 0;
    int TapFrame(int tap) const { return firstTapFrame + tap * kTapGap; }
};

inline Play Script(const std::vector<gp::Vector2Int>& taps, const BoardOnScreen& board, bool guidance, bool fromHome = false) {
    Play play;
    int frame = fromHome ? kFromHomeFrames : kCoverFrames;
    play.script = fromHome ? kFromHome : "frames " + std::to_string(kCoverFrames) + "\n";
    if (guidance) {
        // The box opens over the board; the player reads it and taps its button.
        play.script += "frames 30\ndown mouse " + std::string(kGuidanceButton) + "\nup mouse " + kGuidanceButton + "\nframes 30\n";
        frame += 60;
    }
    play.firstTapFrame = frame;
    for (const gp::Vector2Int cell : taps) {
        play.lastTapFrame = frame;
        play.script += "down mouse " + board.At(cell) + "\nup mouse " + board.At(cell) + "\nframes " + std::to_string(kTapGap) + "\n";
        frame += kTapGap;
    }
    // The win waits a second, the bonus stars fly, then the victory dialog opens.
    play.script += "frames 240\n";
    return play;
}

} // namespace e2eplay
