#pragma once

namespace Ornix::GamePlay {

// Stored in level files by number.
enum class Direction : int { None = 0, Left = 1, Right = 2, Up = 4, Down = 8 };

} // namespace Ornix::GamePlay
