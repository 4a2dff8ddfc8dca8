#pragma once

namespace GameScene_Main {

// The game manager's status; the board reads it through its LevelHost.
enum class GameStatus : int { None = 0, Waiting = 1, Playing = 2, Victory = 3, Failure = 4 };

} // namespace GameScene_Main
