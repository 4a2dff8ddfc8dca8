/*
 * Scrolls by changing the content's local position, with every move passing through MoveContent,
 * which corrects it so the content still covers the viewport. Drag events set the position from
 * where the drag began, while LateUpdate measures the speed and, after release, carries the glide
 * on. When neither a drag nor a glide is running, LateUpdate still makes an empty move to close
 * gaps left by a change of size. Bounds are compared in the viewport's local units, and the
 * helpers for them need both rectangles to exist, so callers check first.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace pk {

RectTransform* ScrollRect::Content() const {
    SceneObject* o = _content.Get();
    return o != nullptr ? o->TransformAs<RectTransform>() : nullptr;
}

RectTransform* ScrollRect::Viewport() const {
    SceneObject* o = _viewport.Get();
    // The fallback to the owner applies only when no viewport object is held; a viewport object
    // without a RectTransform gives null.
    return o != nullptr ? o->TransformAs<RectTransform>() : Owner().TransformAs<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const Rect r = Viewport()->GetRect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* content = Content();
    const RectTransform* view = Viewport();
    // Starts inside out, so the first corner replaces both ends.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vector2 corner : content->WorldCorners()) {
        const Vector3 local = view->InverseTransformPoint({corner.x, corner.y, 0});
        b.min = {std::min(b.min.x, local.x), std::min(b.min.y, local.y)};
        b.max = {std::max(b.max.x, local.x), std::max(b.max.y, local.y)};
    }
    // A content smaller than the view counts as view-sized, around where its pivot puts it.
    const Bounds view_ = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float size = AxisOf(b.max, axis) - AxisOf(b.min, axis);
        const float viewSize = AxisOf(view_.max, axis) - AxisOf(view_.min, axis);
        if (size >= viewSize) continue;
        // A content 60 high at 0 to 60 in a view 100 high has an excess of 40. With pivot 1 it
        // counts as -40 to 60, so lining that range up with the view puts the content at the top.
        const float excess = viewSize - size;
        const float pivot = AxisOf(content->Pivot(), axis);
        SetAxis(b.min, axis, AxisOf(b.min, axis) - excess * pivot);
        SetAxis(b.max, axis, AxisOf(b.max, axis) + excess * (1 - pivot));
    }
    return b;
}

Vector2 ScrollRect::ToViewport(Vector2 screen) const {
    const Vector3 local = Viewport()->InverseTransformPoint({screen.x, screen.y, 0});
    return {local.x, local.y};
}

// For a view of 0 to 100 and a content of -20 to 180, a delta of 50 would leave the content's
// start at 30, so the result is -30. ContentBounds is never smaller than the view, so apart from
// rounding only one end can show a gap. The small tolerance keeps rounding errors from causing
// endless tiny corrections.
Vector2 ScrollRect::Overshoot(Vector2 delta) const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? _horizontal : _vertical)) continue;
        const float min = AxisOf(content.min, axis) + AxisOf(delta, axis);
        const float max = AxisOf(content.max, axis) + AxisOf(delta, axis);
        const float minOffset = AxisOf(view.min, axis) - min;
        const float maxOffset = AxisOf(view.max, axis) - max;
        if (minOffset < -0.001f) SetAxis(offset, axis, minOffset);
        else if (maxOffset > 0.001f) SetAxis(offset, axis, maxOffset);
    }
    return offset;
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* content = Content();
    if (!_horizontal) delta.x = 0;
    if (!_vertical) delta.y = 0;
    const Vector2 fix = Overshoot(delta);
    const Vector2 move = delta + fix;
    // Listeners hear only of real moves, so the empty move made by LateUpdate in idle frames stays
    // silent.
    if (move == Vector2{}) return;
    // Content sits in the viewport's units; a scaled content moves by its parent's scale.
    const Vector3 p = content->LocalPosition();
    content->SetLocalPosition({p.x + move.x, p.y + move.y, p.z});
    onValueChanged.Invoke(NormalizedPosition());
}

Vector2 ScrollRect::NormalizedPosition() const {
    if (Content() == nullptr || Viewport() == nullptr) return {};
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (AxisOf(content.max, axis) - AxisOf(content.min, axis)) - (AxisOf(view.max, axis) - AxisOf(view.min, axis));
        // A content of -50 to 250 in a view of 0 to 100 hides 200, and 50 of that lies before the
        // view, giving 0.25. With nothing hidden the result is 0, which also avoids dividing by
        // zero.
        SetAxis(out, axis, hidden <= 0.001f ? 0.0f : (AxisOf(view.min, axis) - AxisOf(content.min, axis)) / hidden);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (Content() == nullptr || Viewport() == nullptr) return;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    Vector2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (AxisOf(content.max, axis) - AxisOf(content.min, axis)) - (AxisOf(view.max, axis) - AxisOf(view.min, axis));
        if (hidden <= 0) continue;
        // The inverse of NormalizedPosition: 0.25 with 200 hidden puts the content's start at -50
        // for a view starting at 0.
        const float target = AxisOf(view.min, axis) - std::clamp(AxisOf(position, axis), 0.0f, 1.0f) * hidden;
        SetAxis(delta, axis, target - AxisOf(content.min, axis));
    }
    MoveContent(delta);
}

// A press catches a gliding content and stops it, even if no drag follows.
void ScrollRect::OnPointerDown(const PointerEventData&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* content = Content();
    if (content == nullptr || Viewport() == nullptr) return;
    _dragging = true;
    _velocity = {};
    // Measured from the press, not the current position, so the first OnDrag makes up the distance
    // covered before the drag was recognised.
    _pointerStart = ToViewport(data.pressPosition);
    const Vector3 p = content->LocalPosition();
    _contentStart = {p.x, p.y};
    _lastPosition = _contentStart;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* content = Content();
    if (!_dragging || content == nullptr) return;
    // The target comes from the start of the drag rather than from the last move. A pointer
    // dragged past an end therefore has to come back the same distance before the content follows
    // again.
    const Vector2 target = _contentStart + (ToViewport(data.position) - _pointerStart);
    const Vector3 p = content->LocalPosition();
    MoveContent(target - Vector2{p.x, p.y});
}

// The velocity is left in place for LateUpdate to glide on.
void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollRect::LateUpdate() {
    RectTransform* content = Content();
    if (content == nullptr || Viewport() == nullptr) return;
    const float dt = GetEngine().GetClock().UnscaledDeltaTime();
    const Vector3 p = content->LocalPosition();
    const Vector2 now{p.x, p.y};
    if (_dragging) {
        // Smoothed speed of the drag, which the glide starts from.
        if (dt > 0) {
            const Vector2 v = (now - _lastPosition) * (1 / dt);
            // Moves halfway to the measured speed each frame: at a steady 100 the velocity goes
            // 50, 75, 87.5. A single uneven frame thus has limited effect on the glide.
            _velocity = _velocity + (v - _velocity) * 0.5f;
        }
    } else if (_inertia && _velocity != Vector2{} && dt > 0) {
        const Vector2 before = now;
        MoveContent(_velocity * dt);
        const Vector3 after = content->LocalPosition();
        // Raising the rate to the frame time makes the slowdown independent of the frame rate: at
        // 0.135, half a second keeps about 0.37 whether it passes in one frame or many.
        const float keep = std::pow(_deceleration, dt);
        _velocity = _velocity * keep;
        // An axis that could not move has hit an end.
        if (after.x == before.x) _velocity.x = 0;
        if (after.y == before.y) _velocity.y = 0;
        // The decay alone would approach zero without reaching it, so a speed below one unit per
        // second ends the glide.
        if (std::hypot(_velocity.x, _velocity.y) < 1) _velocity = {};
    } else {
        // Content that changed size may no longer cover the view.
        MoveContent({});
    }
    const Vector3 q = content->LocalPosition();
    // Read again because the move above may have changed it; the next drag frame measures its
    // speed from here.
    _lastPosition = {q.x, q.y};
}

} // namespace pk
