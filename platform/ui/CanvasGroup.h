#pragma once

#include "platform/engine/Component.h"
#include "platform/tween/HasAlpha.h"

#include <span>

namespace pk {

class SceneObject;

// A switch over a whole subtree: its alpha multiplies into every graphic
// below (and into nested groups), `interactable` false keeps pointer events
// from the elements below while their graphics still catch the pointer, and
// `blocksRaycasts` false makes the graphics below transparent to the pointer,
// so presses reach whatever lies underneath. A group that ignores parent
// groups starts the chain afresh.
class CanvasGroup final : public Component, public HasAlpha {
public:
    float Alpha() const override { return _alpha; }
    void SetAlpha(float alpha) override;  // clamped to 0-1
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // What the active and enabled groups on an object and above it add up to
    // (one group per object counts).
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State StateOf(const SceneObject& object);
    // The same from the groups found on the way up, nearest first (the first
    // group of each object that has one), as a graphic keeps them.
    static State StateOf(std::span<const CanvasGroup* const> chain);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace pk
