#pragma once

#include "game/core/util/SceneExtend.h"
#include "platform/render/Rect.h"
#include "platform/render/Vector2.h"
#include "platform/ui/RectTransform.h"

namespace pk {
class Camera;
}

// The UI rectangle short-hands of SceneExtend. `self` is a component, a
// transform or a scene object whose placement is a UI rectangle; any other
// placement is a programming error (std::invalid_argument).
namespace SceneExtend {

pk::RectTransform& AsRT(pk::Transform& self);
template <class Self>
pk::RectTransform& AsRT(Self& self) { return AsRT(TransformOf(ObjectOf(self))); }

// The rectangle in its own space, the pivot at the origin.
template <class Self>
pk::Rect Rect(Self& self) { return AsRT(self).GetRect(); }

// The anchored position; SetAnchorPosY keeps x.
template <class Self>
void SetAnchorPos(Self& self, float x, float y) { AsRT(self).SetAnchoredPosition({x, y}); }
template <class Self>
void SetAnchorPos(Self& self, pk::Vector2 position) { AsRT(self).SetAnchoredPosition(position); }
template <class Self>
void SetAnchorPosY(Self& self, float y) {
    pk::RectTransform& rect = AsRT(self);
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
}

// The size beyond the anchors' (the size delta), the other side kept.
template <class Self>
void SetWidth(Self& self, float width) {
    pk::RectTransform& rect = AsRT(self);
    rect.SetSizeDelta({width, rect.SizeDelta().y});
}
template <class Self>
void SetHeight(Self& self, float height) {
    pk::RectTransform& rect = AsRT(self);
    rect.SetSizeDelta({rect.SizeDelta().x, height});
}

// Where a world point seen by camera appears in uIParent's own space (z 0),
// for placing UI over the board. UI world space is screen pixels, so the
// camera's screen point is already a point of the UI's world.
pk::Vector3 WorldToUILocalPosition(const pk::RectTransform& uIParent, const pk::Camera& camera,
                                   pk::Vector3 worldPosition);

} // namespace SceneExtend
