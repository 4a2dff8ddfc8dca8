#pragma once

#include <memory>

namespace Ornix::GamePlay {

class LevelView;
class NodeBase;
class NodeViewBase;

// The view of a piece, chosen by its kind (the board model knows no views).
// Nothing for a kind without a view.
std::unique_ptr<NodeViewBase> CreateNodeView(NodeBase& node, LevelView& levelView);

} // namespace Ornix::GamePlay
