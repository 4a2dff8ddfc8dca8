/*
 * Combines the canvas groups from an object upwards into one state, by walking the hierarchy or a
 * ready-made chain. Both routes share Accumulate, so they stop by the same rule.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace pk {

// NaN is caught first because clamp would let it through.
void CanvasGroup::SetAlpha(float alpha) { _alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

namespace {
// Adds one group in; false when the chain stops at it.
bool Accumulate(CanvasGroup::State& state, const CanvasGroup& g) {
    // An inactive group changes nothing and cannot end the chain either.
    if (!g.IsActiveAndEnabled()) return true;
    state.alpha *= g.Alpha();
    state.interactable = state.interactable && g.Interactable();
    state.blocksRaycasts = state.blocksRaycasts && g.BlocksRaycasts();
    // The group's own values are already in.
    return !g.IgnoreParentGroups();
}
} // namespace

CanvasGroup::State CanvasGroup::StateOf(const SceneObject& object) {
    State state;
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (g != nullptr && !Accumulate(state, *g)) break;
    }
    return state;
}

CanvasGroup::State CanvasGroup::StateOf(std::span<const CanvasGroup* const> chain) {
    State state;
    for (const CanvasGroup* g : chain)
        if (!Accumulate(state, *g)) break;
    return state;
}

} // namespace pk
