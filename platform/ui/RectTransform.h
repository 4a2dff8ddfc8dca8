#pragma once

#include "platform/engine/Transform.h"
#include "platform/render/Rect.h"
#include "platform/render/Vector2.h"

#include <array>
#include <vector>

namespace pk {

class SceneObject;

// 0 for the horizontal axis, 1 for the vertical one; layout code loops over both.
inline float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
inline void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// A UI element's rectangle inside its parent's rectangle. Anchors (0-1 of the
// parent's size) say which part of the parent the element hangs on: equal
// anchors pin a point, different anchors stretch with the parent. The pivot
// (0-1 of the element's own size) is the point that sits at the anchored
// position and that the element turns and scales about.
//
// The local position of the Transform stays the truth: the anchored position
// is read from it, so tweens of the local position and anchored-position
// setters see the same placement. When a rectangle changes size or pivot,
// its children are moved so their anchored positions hold.
class RectTransform final : public Transform {
public:
    enum class Edge { Left, Right, Top, Bottom };

    explicit RectTransform(SceneObject& owner);

    // The rectangle transform of an object, replacing a plain transform while
    // the object is being built.
    static RectTransform& Of(SceneObject& object);

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, _anchorMax); }
    void SetAnchorMax(Vector2 anchor) { SetAnchors(_anchorMin, anchor); }
    // Keeps the anchored position and the size delta, like the separate setters.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);  // keeps the anchored position

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // The size beyond what the anchors give: the whole size for pinned anchors.
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta);
    // The corners' distances from their anchors (lower-left and upper-right).
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // The rectangle in local space, the pivot at the origin.
    Rect GetRect() const;
    Vector2 Size() const;
    // Size of the parent's rectangle; zero under a parent without one.
    Vector2 ParentSize() const;

    void SetSizeWithCurrentAnchors(int axis, float size);
    // Pins both anchors of the edge's axis to that edge, then places the
    // element `inset` in from it with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // World corners: bottom-left, top-left, top-right, bottom-right. Under a
    // canvas, world space is screen pixels.
    std::array<Vector2, 4> WorldCorners() const;
    // Whether a world (screen) point falls inside the rectangle.
    bool ContainsWorldPoint(Vector2 world) const;

private:
    struct Saved {
        RectTransform* rect;
        Vector2 anchored;
    };
    // Runs a change of anchors, pivot or size while every element whose
    // placement depends on this one keeps its anchored position.
    template <class F>
    void Reshape(F&& change);
    void CollectDependents(std::vector<Saved>& out) const;
    Vector2 AnchorReference() const;  // where a zero anchored position puts the pivot

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
};

} // namespace pk
