/*
 * Derives a rectangle's size and placement from its anchors, pivot and size delta, reading sizes
 * up the chain of parents on demand. Only the local position is stored, so the anchored position
 * is always computed against the parent's present rectangle. That is why the setters for anchors,
 * pivot and size go through Reshape: it records the anchored positions that the change would
 * disturb, makes the change, then writes them back as new local positions. The offset and edge
 * setters are built on those setters.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/SceneObject.h"

#include <vector>

namespace pk {
namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
} // namespace

RectTransform::RectTransform(SceneObject& owner) : Transform(owner) {}

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* rect = object.TransformAs<RectTransform>()) return *rect;
    return object.ReplaceTransform<RectTransform>();
}

Vector2 RectTransform::ParentSize() const {
    const Transform* parent = Parent();
    const auto* rect = detail::CastTo<const RectTransform>(parent);
    // Without a parent rectangle the anchors add nothing, and Size comes down to the size delta.
    return rect != nullptr ? rect->Size() : Vector2{};
}

// In a parent 400 wide, anchors 0 to 1 with a size delta of -20 give 380. ParentSize calls Size on
// the parent, so this climbs until an ancestor has pinned anchors' worth of zero stretch or no
// rectangle above it.
Vector2 RectTransform::Size() const { return Mul(ParentSize(), _anchorMax - _anchorMin) + _sizeDelta; }

Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const auto* parent = detail::CastTo<const RectTransform>(Parent());
    if (parent == nullptr) return {};
    const Rect r = parent->GetRect();
    // With stretching anchors the reference point lies between them in proportion to the pivot:
    // anchors 0.25 to 0.75 with pivot 0.5 give 0.5.
    const Vector2 anchor = Lerp(_anchorMin, _anchorMax, _pivot);
    return Vector2{r.x, r.y} + Mul({r.width, r.height}, anchor);
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3 p = LocalPosition();
    return Vector2{p.x, p.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector2 p = AnchorReference() + position;
    SetLocalPosition({p.x, p.y, LocalPosition().z});
}

// Gathers the children whose anchored positions shift when this rectangle changes. A child with
// pinned anchors keeps its size, so the search need not go below it.
void RectTransform::CollectDependents(std::vector<Saved>& out) const {
    const SceneObject& owner = Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        auto* child = owner.Child(i).TransformAs<RectTransform>();
        if (child == nullptr) continue;
        out.push_back({child, child->AnchoredPosition()});
        // A child with stretching anchors changes size with us, and so moves its own children.
        if (child->_anchorMin.x != child->_anchorMax.x || child->_anchorMin.y != child->_anchorMax.y)
            child->CollectDependents(out);
    }
}

// The anchored positions must be read before the change, because AnchorReference depends on the
// values being changed. For a child pinned to the right edge of a centred parent 200 wide, the
// reference is 100, so anchored -10 means local 90. When the parent grows to 300 the reference
// becomes 150, and writing -10 back moves the child to local 140.
template <class F>
void RectTransform::Reshape(F&& change) {
    const Vector2 own = AnchoredPosition();
    std::vector<Saved> dependents;
    CollectDependents(dependents);
    change();
    SetAnchoredPosition(own);
    for (const Saved& s : dependents) s.rect->SetAnchoredPosition(s.anchored);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    Reshape([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (pivot == _pivot) return;
    Reshape([&] { _pivot = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    if (sizeDelta == _sizeDelta) return;
    Reshape([&] { _sizeDelta = sizeDelta; });
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(_sizeDelta, _pivot); }

Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + Mul(_sizeDelta, Vector2{1, 1} - _pivot); }

// Moves the lower-left corner and leaves the upper-right one where it is. With size delta 100,
// pivot 0.5 and anchored position 0, the offsets are -50 and 50. Setting the minimum to -30 gives
// a shift of 20, a size delta of 80 and an anchored position of 10, so the maximum stays 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 shift = offset - OffsetMin();
    const Vector2 anchored = AnchoredPosition() + Mul(shift, Vector2{1, 1} - _pivot);
    SetSizeDelta(_sizeDelta - shift);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 shift = offset - OffsetMax();
    // Growth at the upper-right moves the pivot by its own share of the shift, which keeps the
    // lower-left offset fixed.
    const Vector2 anchored = AnchoredPosition() + Mul(shift, _pivot);
    SetSizeDelta(_sizeDelta + shift);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 delta = _sizeDelta;
    // Takes off what the anchors already give: for size 250 in a parent 400 wide with anchors 0.25
    // to 0.75, the delta is 50.
    SetAxis(delta, axis, size - AxisOf(ParentSize(), axis) * (AxisOf(_anchorMax, axis) - AxisOf(_anchorMin, axis)));
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = edge == Edge::Left || edge == Edge::Right ? 0 : 1;
    const bool far = edge == Edge::Right || edge == Edge::Top;
    Vector2 min = _anchorMin, max = _anchorMax;
    SetAxis(min, axis, far ? 1.0f : 0.0f);
    SetAxis(max, axis, far ? 1.0f : 0.0f);
    SetAnchors(min, max);
    Vector2 delta = _sizeDelta;
    // The anchors now coincide on this axis, so the size delta is the whole size. The other axis
    // keeps its values throughout.
    SetAxis(delta, axis, size);
    SetSizeDelta(delta);
    Vector2 anchored = AnchoredPosition();
    const float pivot = AxisOf(_pivot, axis);
    // Measured from the edge to the pivot, negative from the far edges: inset 10 and size 80 at
    // the right with pivot 0.5 give -50, which puts the element's right side at -10.
    SetAxis(anchored, axis, far ? -inset - size * (1 - pivot) : inset + size * pivot);
    SetAnchoredPosition(anchored);
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    const Rect r = GetRect();
    const Vector3 local[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
    std::array<Vector2, 4> out;
    for (int i = 0; i < 4; ++i) {
        const Vector3 w = TransformPoint(local[i]);
        out[static_cast<std::size_t>(i)] = {w.x, w.y};
    }
    return out;
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    // A rectangle squashed to nothing on an axis (a toast before it unfolds) covers no point.
    const Vector3 scale = LossyScale();
    // A zero scale has no inverse, so this must come before InverseTransformPoint.
    if (scale.x == 0 || scale.y == 0) return false;
    const Vector3 local = InverseTransformPoint({world.x, world.y, Position().z});
    const Rect r = GetRect();
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

} // namespace pk
