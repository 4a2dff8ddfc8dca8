#include "game/gameplay/view/NodeViewFactory.h"

#include "game/gameplay/view/PlainNodeView.h"

namespace Ornix::GamePlay {

std::unique_ptr<NodeViewBase> CreateNodeView(NodeBase& node, LevelView& levelView) {
    return std::make_unique<PlainNodeView>(node, levelView);
}

} // namespace Ornix::GamePlay
