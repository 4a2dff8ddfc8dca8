#pragma once

#include "../ProgramRunner.h"

#include "game/gameplay/control/GameSceneTemplates.h"
#include "game/gameplay/control/LevelScaleSize.h"
#include "game/gameplay/model/LevelData.h"
#include "game/gameplay/model/NodeBase.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

// What the whole-level plays share: the tables read from the assets, and
// where the game scene shows a board's cells.
namespace play {
namespace gp = Ornix::GamePlay;

inline nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The level file a level number plays, from the level table.
inline int LevelShape(int level, const fs::path& assets = PLONKIT_ASSETS_DIR) {
    for (const auto& row : ReadJson(assets / "Json" / "cfgLevelData.json"))
        if (row.at("Id").get<int>() == level) return row.at("LevelShape").get<int>();
    return 0;
}

// Where the game scene shows a board's cells, bottom-left origin: the board
// is centred on its pieces' anchor cells, scaled to fit, and dropped below
// the screen's centre (the camera shows 64 pixels a unit on 720x1280).
class BoardOnScreen {
public:
    BoardOnScreen(const gp::LevelData& data, const std::vector<gp::NodeBase*>& nodes) {
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
        for (const gp::NodeBase* node : nodes) {
            minX = std::min(minX, node->Index().x);
            maxX = std::max(maxX, node->Index().x);
            minY = std::min(minY, node->Index().y);
            maxY = std::max(maxY, node->Index().y);
        }
        _centre = {(minX + maxX) / 2.0f, (minY + maxY) / 2.0f};
        // The scale rule of the game's scale component on its reference screen.
        const gp::LevelScaleSize::Settings s;
        const float widthScale = std::min(GameSceneTemplates::MaxBoardScale,
                                          (s._height * 720 / 1280 - s._xOffset) / s._pixelsPerUnit / data.sizeX);
        _scale = std::min({GameSceneTemplates::MaxBoardScale, static_cast<float>(s._yMaxNumber) / data.sizeY, widthScale});
    }
    std::string At(gp::Vector2Int cell) const {
        const float x = 360 + kPixelsPerUnit * _scale * (cell.x - _centre.x);
        const float y = 640 + kPixelsPerUnit * (_scale * (cell.y - _centre.y) - GameSceneTemplates::BoardDrop);
        return std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y));
    }

private:
    static constexpr float kPixelsPerUnit = 1280 / (2 * GameSceneTemplates::CameraSize);
    struct {
        float x, y;
    } _centre{};
    float _scale = 1;
};

} // namespace play
