/*
 * Runs layout over a tree in two stages. Collect lists the live elements and controllers by
 * object, and Run walks that list backwards to calculate and forwards to place. The plan holds
 * plain pointers, so it may be run again only while those components exist.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/LayoutInterfaces.h"

namespace pk {

// The tree's live components come depth first, each object's together, so
// one walk gives every object's elements and controllers in tree order.
void LayoutRebuilder::Plan::Collect(SceneObject& root) {
    _nodes.clear();
    _components.clear();
    _valid = true;
    root.AppendComponentsInChildren(_components);
    const SceneObject* current = nullptr;
    std::size_t selfEnd = 0;
    for (Component* c : _components) {
        if (!c->IsActiveAndEnabled() || c->IsPendingDestroy()) continue;
        auto* element = dynamic_cast<ILayoutElement*>(c);
        auto* controller = dynamic_cast<ILayoutController*>(c);
        if (element == nullptr && controller == nullptr) continue;
        // Starts a node when the owner changes; objects with neither elements nor controllers get
        // none.
        if (&c->Owner() != current) {
            _nodes.emplace_back();
            current = &c->Owner();
            selfEnd = 0;
        }
        Node& node = _nodes.back();
        if (element != nullptr) node.elements.push_back(element);
        if (controller == nullptr) continue;
        // Self controllers go in after the earlier ones and ahead of the rest, each kind keeping
        // its order: A, S1, B, S2 becomes S1, S2, A, B.
        if (dynamic_cast<ILayoutSelfController*>(c) != nullptr)
            node.controllers.insert(node.controllers.begin() + static_cast<std::ptrdiff_t>(selfEnd++), controller);
        else
            node.controllers.push_back(controller);
    }
}

void LayoutRebuilder::Plan::Run() const {
    // Widths are set before any vertical calculation, since a height may depend on them.
    for (int axis = 0; axis < 2; ++axis) {
        // Reverse depth-first order has every child before its parent.
        for (auto it = _nodes.rbegin(); it != _nodes.rend(); ++it)
            for (ILayoutElement* e : it->elements) e->CalculateLayoutInput(axis);
        for (const Node& node : _nodes)
            for (ILayoutController* c : node.controllers) c->SetLayout(axis);
    }
}

void LayoutRebuilder::Rebuild(SceneObject& root) {
    Plan plan;
    plan.Collect(root);
    plan.Run();
}

} // namespace pk
