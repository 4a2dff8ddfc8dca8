/*
 * Boils the layout elements of one object down to a single number per axis, with the same
 * selection for minimum, preferred and flexible sizes.
 */
#include "platform/ui/LayoutUtility.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/LayoutInterfaces.h"

#include <algorithm>
#include <climits>

namespace pk {
namespace {
template <class Read>
float Property(const SceneObject& object, Read&& read) {
    float best = 0;
    int priority = INT_MIN;
    for (Component* c : object.GetComponents<Component>()) {
        auto* e = dynamic_cast<ILayoutElement*>(c);
        if (e == nullptr || !c->IsActiveAndEnabled()) continue;
        const float v = read(*e);
        // Skipped before priorities are compared, so an element without an opinion does not hide a
        // lower one: -1 at priority 1 and 120 at priority 0 give 120, but 50 at priority 1 wins
        // over 120.
        if (v < 0) continue;
        if (e->LayoutPriority() > priority) {
            priority = e->LayoutPriority();
            best = v;
        } else if (e->LayoutPriority() == priority) {
            best = std::max(best, v);
        }
    }
    return best;
}
} // namespace

float LayoutUtility::MinSize(const SceneObject& object, int axis) {
    return Property(object, [axis](ILayoutElement& e) { return e.MinSize(axis); });
}

float LayoutUtility::PreferredSize(const SceneObject& object, int axis) {
    // The two may come from different elements, so the minimum is applied afterwards.
    return std::max(MinSize(object, axis), Property(object, [axis](ILayoutElement& e) { return e.PreferredSize(axis); }));
}

float LayoutUtility::FlexibleSize(const SceneObject& object, int axis) {
    return Property(object, [axis](ILayoutElement& e) { return e.FlexibleSize(axis); });
}

} // namespace pk
