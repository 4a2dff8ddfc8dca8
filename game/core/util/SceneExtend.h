#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Vector2.h"
#include "platform/tween/HasAlpha.h"

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

// Short-hands on scene objects. `self` is a component, a transform or a
// scene object; each works on the scene object or transform it belongs to.
namespace SceneExtend {

inline pk::SceneObject& ObjectOf(pk::SceneObject& self) { return self; }
inline const pk::SceneObject& ObjectOf(const pk::SceneObject& self) { return self; }
inline pk::SceneObject& ObjectOf(const pk::Component& self) { return self.Owner(); }
inline pk::SceneObject& ObjectOf(const pk::Transform& self) { return self.Owner(); }
inline pk::Transform& TransformOf(const pk::SceneObject& self) { return self.GetTransform(); }
inline pk::Transform& TransformOf(const pk::Component& self) { return self.GetTransform(); }
inline pk::Transform& TransformOf(pk::Transform& self) { return self; }

// Kills the tweens bound to self itself (a component's, a transform's or an
// object's own, not those of its other parts) without completing them, then
// destroys its scene object at the end of the frame.
void DestroySelf(pk::SceneObject& self);
void DestroySelf(pk::Component& self);
void DestroySelf(pk::Transform& self);
// DestroySelf of every direct child.
template <class Self>
void DestroysInChildren(Self& self) {
    pk::SceneObject& o = ObjectOf(self);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) DestroySelf(o.Child(i));
}

// Visibility of the scene object by itself (not its parents).
template <class Self>
void SetActive(Self& self, bool active) { ObjectOf(self).SetActive(active); }
template <class Self>
void ShowSelf(Self& self) { SetActive(self, true); }
template <class Self>
void HideSelf(Self& self) { SetActive(self, false); }
template <class Self>
bool IsActive(const Self& self) { return ObjectOf(self).ActiveSelf(); }

// Local position, the coordinates not named kept.
template <class Self>
void SetLocPos(Self& self, float x, float y) {
    pk::Transform& t = TransformOf(self);
    t.SetLocalPosition({x, y, t.LocalPosition().z});
}
template <class Self>
void SetLocPos(Self& self, float x, float y, float z) { TransformOf(self).SetLocalPosition({x, y, z}); }
template <class Self>
void SetLocPos(Self& self, pk::Vector2 position) { SetLocPos(self, position.x, position.y); }
template <class Self>
void SetLocPosX(Self& self, float x) {
    pk::Transform& t = TransformOf(self);
    pk::Vector3 p = t.LocalPosition();
    p.x = x;
    t.SetLocalPosition(p);
}
template <class Self>
void SetLocPosY(Self& self, float y) {
    pk::Transform& t = TransformOf(self);
    pk::Vector3 p = t.LocalPosition();
    p.y = y;
    t.SetLocalPosition(p);
}
template <class Self>
void SetLocPosZ(Self& self, float z) {
    pk::Transform& t = TransformOf(self);
    pk::Vector3 p = t.LocalPosition();
    p.z = z;
    t.SetLocalPosition(p);
}
// Local x from a value given in hundredths of a unit.
template <class Self>
void Set3DLocPosX(Self& self, float x) { SetLocPosX(self, x / 100); }
// World x and y, z kept.
template <class Self>
void SetPos(Self& self, float x, float y) {
    pk::Transform& t = TransformOf(self);
    t.SetPosition({x, y, t.Position().z});
}

// Local scale (v, v) with z kept; (v, v, v); y alone.
template <class Self>
void SetScale(Self& self, float v) {
    pk::Transform& t = TransformOf(self);
    t.SetLocalScale({v, v, t.LocalScale().z});
}
template <class Self>
void SetScale3(Self& self, float v) { TransformOf(self).SetLocalScale({v, v, v}); }
template <class Self>
void SetScaleY(Self& self, float y) {
    pk::Transform& t = TransformOf(self);
    pk::Vector3 s = t.LocalScale();
    s.y = y;
    t.SetLocalScale(s);
}

// A turn of z degrees about the z axis, locally or in the world. Transforms
// here only turn about z, so nothing else is kept.
template <class Self>
void SetLocRotation(Self& self, float z) { TransformOf(self).SetLocalRotation(z); }
template <class Self>
void SetRotation(Self& self, float z) { TransformOf(self).SetRotation(z); }

// Colour alpha 0..1, or 0..255 for an integer.
inline void SetAlpha(pk::HasAlpha& self, float alpha) { self.SetAlpha(alpha); }
template <std::integral I>
void SetAlpha(pk::HasAlpha& self, I alpha) { self.SetAlpha(static_cast<float>(alpha) / 255.0f); }

// A descendant of self by name or path ("Panel/Title"); nullptr when none.
template <class Self>
pk::SceneObject* Find(const Self& self, std::string_view name) { return ObjectOf(self).Find(name); }
template <class T, class Self>
T* FindC(const Self& self, std::string_view name) {
    pk::SceneObject* found = Find(self, name);
    return found ? found->template GetComponent<T>() : nullptr;
}
// Among every scene object of the current engine, by name or root path.
template <class T>
T* FindC(std::string_view path) {
    pk::SceneObject* found = pk::Engine::Current().Find(path);
    return found ? found->GetComponent<T>() : nullptr;
}
template <class T, class Self>
T* GetC(const Self& self) { return ObjectOf(self).template GetComponent<T>(); }
template <class T>
T& GetOrCreateComponent(pk::SceneObject& self) {
    if (T* found = self.GetComponent<T>()) return *found;
    return self.AddComponent<T>();
}

template <class Self>
std::vector<pk::SceneObject*> GetChildArray(const Self& self) {
    const pk::SceneObject& o = ObjectOf(self);
    std::vector<pk::SceneObject*> children;
    children.reserve(o.ChildCount());
    for (std::size_t i = 0; i < o.ChildCount(); ++i) children.push_back(&o.Child(i));
    return children;
}

template <class T>
bool IsNull(const pk::Ref<T>& self) { return !self.Alive(); }
template <class T>
bool IsNoNull(const pk::Ref<T>& self) { return self.Alive(); }

// The direction of pos seen from self, in degrees, pos taken in self's own
// space: atan(y / x) + 90 for x >= 0, + 270 otherwise (straight up is 180).
float ToAngle(const pk::Transform& self, pk::Vector3 pos);
template <class Self>
float ToAngle(const Self& self, pk::Vector3 pos) { return ToAngle(TransformOf(ObjectOf(self)), pos); }

float GetDistance(const pk::Transform& one, const pk::Transform& two);
// Names from the root down, joined by ".", without the "Canvas (Environment)." text.
std::string GetFullName(const pk::SceneObject& self);

} // namespace SceneExtend
