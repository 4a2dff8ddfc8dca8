#include "platform/ui/CanvasGroup.h"

#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace pk {

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

CanvasGroup::State CanvasGroup::StateOf(const SceneObject& object) {
    State state;
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (g == nullptr || !g->IsActiveAndEnabled()) continue;
        state.alpha *= g->_alpha;
        state.interactable = state.interactable && g->_interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->_blocksRaycasts;
        if (g->_ignoreParentGroups) break;
    }
    return state;
}

} // namespace pk
