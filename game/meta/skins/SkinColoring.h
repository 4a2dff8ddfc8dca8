#pragma once

#include "game/gameplay/control/GameSeams.h"

// The game scene's colour choice at level build, answered by the skin manager
// with the current skin.
class SkinColoring final : public ISkinColoring {
public:
    void SetColorIndex(const std::vector<Ornix::GamePlay::NodeBase*>& nodes, const std::string& colorText) override;

    // Makes the game scene use it; once at start-up.
    static void InstallSeam();
};
