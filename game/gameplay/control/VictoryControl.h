#pragma once

#include "game/gameplay/control/GameSeams.h"

namespace GameScene_Main {

// What comes after the win: the victory dialog. The default raises the
// highest level (or settles the challenge), banks nothing and goes straight
// on to the next level once every star has landed.
class IVictoryDialog : public GameSeam<IVictoryDialog> {
public:
    static constexpr double LandedPollSeconds = 0.1;

    virtual ~IVictoryDialog() = default;
    virtual void Show();
};

// Puts the game into Victory after a pass and opens the victory dialog once
// the board is gone.
class VictoryControl {
public:
    // False when the status rule refused Victory (nothing else happens then).
    bool ProcessVictory();
    // Nothing unless the status is Victory.
    void ShowVictoryDialog();
};

} // namespace GameScene_Main
