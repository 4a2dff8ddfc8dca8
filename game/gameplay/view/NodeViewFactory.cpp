/*
 * Picks the view class from the node's Type() and casts the node down to the model class that view
 * takes. static_cast checks nothing at run time, so Type() has to agree with the object's real
 * class; the saw view takes the base node uncast.
 */
#include "game/gameplay/view/NodeViewFactory.h"

#include "game/gameplay/model/ArrowNode.h"
#include "game/gameplay/model/NodeType.h"
#include "game/gameplay/model/StrangeNode.h"
#include "game/gameplay/model/WheelNode.h"
#include "game/gameplay/view/ArrowNodeView.h"
#include "game/gameplay/view/StrangeNodeView.h"
#include "game/gameplay/view/WheelNodeView.h"

namespace Ornix::GamePlay {

std::unique_ptr<NodeViewBase> CreateNodeView(NodeBase& node, LevelView& levelView) {
    switch (node.Type()) {
    case NodeType::Arrow: return std::make_unique<ArrowNodeView>(static_cast<ArrowNode&>(node), levelView);
    case NodeType::Strange: return std::make_unique<StrangeNodeView>(static_cast<StrangeNode&>(node), levelView);
    case NodeType::Wheel: return std::make_unique<WheelNodeView>(static_cast<WheelNode&>(node), levelView);
    case NodeType::Saw: return std::make_unique<SawNodeView>(node, levelView);
    }
    return nullptr;
}

} // namespace Ornix::GamePlay
