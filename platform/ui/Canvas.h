#pragma once

#include "platform/engine/Component.h"
#include "platform/render/DrawList.h"
#include "platform/render/Vector2.h"

#include <cstdint>

namespace pk {

class RectTransform;

// The root of a tree of UI elements. A root canvas (one with no canvas above
// it) covers the screen: it is laid out at the reference resolution and
// scaled to the screen, matching the screen's width (match 0), its height
// (match 1) or a blend between the two in log space. Under a canvas, world
// space is screen pixels, origin bottom-left, y up.
//
// A canvas nested inside another draws with its parent's sorting unless it
// overrides sorting, in which case its elements sort with its own layer and
// order, above or below the rest of the parent canvas.
class Canvas final : public Component {
public:
    static constexpr Vector2 kDefaultReference{720, 1280};

    Vector2 ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(Vector2 reference);  // both sides above 0, else refused with a logged error
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);  // clamped to 0-1
    // Screen pixels per canvas unit, as last applied.
    float ScaleFactor() const { return _scaleFactor; }
    static float ComputeScaleFactor(Vector2 screen, Vector2 reference, float match);

    std::int32_t SortingLayer() const { return _key.layer; }
    void SetSortingLayer(std::int32_t layer) { _key.layer = layer; }
    std::int32_t SortingOrder() const { return _key.order; }
    void SetSortingOrder(std::int32_t order) { _key.order = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }

    // No active canvas above it.
    bool IsRootCanvas() const;
    // The sorting its elements draw with: its own when it is a root or
    // overrides sorting, else the sorting of the canvas above.
    SortKey EffectiveSortKey() const;
    // The root canvas this one belongs to (itself for a root).
    const Canvas& RootCanvas() const;

    // A root canvas sizes and places itself for the screen; nested canvases ignore it.
    void ApplyScreen(Vector2 screen);

    // The nearest active and enabled canvas on the object or above it; nullptr when none.
    static Canvas* Find(const SceneObject& object);

protected:
    void Awake() override;

private:
    // The canvas above this one, kept while the tree is unchanged.
    const Canvas* Above() const;

    Vector2 _reference = kDefaultReference;
    float _match = 0;
    float _scaleFactor = 1;
    SortKey _key{SortingLayers::Overlay, 0};
    bool _overrideSorting = false;
    mutable const Canvas* _above = nullptr;
    mutable std::uint64_t _aboveVersion = 0;
    mutable bool _aboveKnown = false;
};

} // namespace pk
