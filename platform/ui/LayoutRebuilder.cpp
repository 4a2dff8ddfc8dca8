#include "platform/ui/LayoutRebuilder.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/LayoutInterfaces.h"

#include <vector>

namespace pk {
namespace {
struct Node {
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers;  // self controllers first
};

// The tree's live components come depth first, each object's together, so
// one walk gives every object's elements and controllers in tree order.
std::vector<Node> Collect(SceneObject& root) {
    std::vector<Node> nodes;
    const SceneObject* current = nullptr;
    std::size_t selfEnd = 0;
    for (Component* c : root.GetComponentsInChildren<Component>()) {
        if (!c->IsActiveAndEnabled() || c->IsPendingDestroy()) continue;
        auto* element = dynamic_cast<ILayoutElement*>(c);
        auto* controller = dynamic_cast<ILayoutController*>(c);
        if (element == nullptr && controller == nullptr) continue;
        if (&c->Owner() != current) {
            nodes.emplace_back();
            current = &c->Owner();
            selfEnd = 0;
        }
        Node& node = nodes.back();
        if (element != nullptr) node.elements.push_back(element);
        if (controller == nullptr) continue;
        if (dynamic_cast<ILayoutSelfController*>(c) != nullptr)
            node.controllers.insert(node.controllers.begin() + static_cast<std::ptrdiff_t>(selfEnd++), controller);
        else
            node.controllers.push_back(controller);
    }
    return nodes;
}
} // namespace

void LayoutRebuilder::Rebuild(SceneObject& root) {
    const std::vector<Node> nodes = Collect(root);
    if (nodes.empty()) return;
    for (int axis = 0; axis < 2; ++axis) {
        // Reverse depth-first order has every child before its parent.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            for (ILayoutElement* e : it->elements) e->CalculateLayoutInput(axis);
        for (const Node& node : nodes)
            for (ILayoutController* c : node.controllers) c->SetLayout(axis);
    }
}

} // namespace pk
