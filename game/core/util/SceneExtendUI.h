#pragma once

#include "game/core/util/SceneExtend.h"
#include "platform/render/Rect.h"
#include "platform/render/Vector2.h"
#include "platform/render/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"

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
void SetAnchorPosX(Self& self, float x) {
    pk::RectTransform& rect = AsRT(self);
    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
}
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

template <class Self>
void SetSize(Self& self, float width, float height) { AsRT(self).SetSizeDelta({width, height}); }
template <class Self>
void SetSize(Self& self, pk::Vector2 size) { AsRT(self).SetSizeDelta(size); }
template <class Self>
void SetPivot(Self& self, float x, float y) { AsRT(self).SetPivot({x, y}); }

// The colour of every UI graphic in self and its active children; the effect
// colour of every text shadow (and outline) among them.
template <class Self>
void SetColors(Self& self, pk::Color color) {
    for (pk::Graphic* g : ObjectOf(self).template GetComponentsInChildren<pk::Graphic>()) g->SetColor(color);
}
template <class Self>
void SetShadowColors(Self& self, pk::Color color) {
    for (pk::Shadow* s : ObjectOf(self).template GetComponentsInChildren<pk::Shadow>()) s->SetEffectColor(color);
}

// Where a world point seen by camera appears in uIParent's own space (z 0),
// for placing UI over the board. UI world space is screen pixels, so the
// camera's screen point is already a point of the UI's world.
pk::Vector3 WorldToUILocalPosition(const pk::RectTransform& uIParent, const pk::Camera& camera,
                                   pk::Vector3 worldPosition);

// A UI point (UI world space, screen pixels) as the main camera's world point
// on the board plane z = 0; without a main camera, std::logic_error.
pk::Vector3 ConvertToWorld(pk::Vector3 uiPosition);
template <class Self>
pk::Vector3 ConvertToWorld(const Self& self) { return ConvertToWorld(TransformOf(ObjectOf(self)).Position()); }
// A world point as the UI point over it on the camera's screen (z 0); the
// inverse of ConvertToWorld for the main camera.
pk::Vector3 CameraToUIPos(pk::Vector3 worldPosition, const pk::Camera& _camera);
template <class Self>
pk::Vector3 CameraToUIPos(const Self& self, const pk::Camera& _camera) {
    return CameraToUIPos(TransformOf(ObjectOf(self)).Position(), _camera);
}

} // namespace SceneExtend
