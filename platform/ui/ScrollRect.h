#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Vector2.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace pk {

class RectTransform;

// A scroll view: dragging moves the content (a child of the viewport) on
// the enabled axes, kept so that it always covers the viewport; a content
// smaller than the viewport sits where its pivot puts it. After a release the
// content glides on and slows down (inertia). The viewport defaults to the
// scroll view's own object; give it a RectMask to clip the content.
class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    void SetContent(SceneObject* content) { _content = content; }
    void SetViewport(SceneObject* viewport) { _viewport = viewport; }
    bool Horizontal() const { return _horizontal; }
    bool Vertical() const { return _vertical; }
    void SetHorizontal(bool on) { _horizontal = on; }
    void SetVertical(bool on) { _vertical = on; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool on) { _inertia = on; }
    // Share of the velocity left after one second.
    void SetDecelerationRate(float rate) { _deceleration = rate < 0 ? 0 : rate > 1 ? 1 : rate; }
    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }

    // 0-1 per axis: 0 shows the content's left or bottom end, 1 its right or top end.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

    UiEvent<Vector2> onValueChanged;  // with the normalized position

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
    };
    RectTransform* Content() const;
    RectTransform* Viewport() const;
    // Both in the viewport's local units.
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vector2 ToViewport(Vector2 screen) const;
    // How far the content must move to cover the viewport after moving by delta.
    Vector2 Overshoot(Vector2 delta) const;
    void MoveContent(Vector2 delta);

    Ref<SceneObject> _content;
    Ref<SceneObject> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    bool _inertia = true;
    float _deceleration = 0.135f;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _velocity;
    Vector2 _lastPosition;
};

} // namespace pk
