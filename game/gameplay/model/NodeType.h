#pragma once

namespace Ornix::GamePlay {

// The "type" of a level-file record, and the kind of a piece on the board.
enum class NodeType : int { Arrow = 1, Saw = 2, Wheel = 3, Strange = 4 };

} // namespace Ornix::GamePlay
