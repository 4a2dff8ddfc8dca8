/*
 * Converts between local and world placement by recursing through the parents' transforms. World
 * values are not cached, so each reading walks to the root and reflects the current local values.
 * Points are scaled, then turned, then offset, and the inverse undoes these steps in the opposite
 * order.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/SceneObject.h"

#include <cmath>
#include <numbers>

namespace pk {
namespace {
Vector3 Rotate(Vector3 v, float degrees) {
    // Most of a scene is unturned; a turn of 0 leaves every finite point as it is.
    if (degrees == 0) return v;
    const double r = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    return {static_cast<float>(c * v.x - s * v.y), static_cast<float>(s * v.x + c * v.y), v.z};
}

float SafeDivide(float a, float b) { return b == 0 ? 0.0f : a / b; }
} // namespace

Transform* Transform::Parent() const {
    SceneObject* p = _owner->Parent();
    return p ? &p->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->TransformPoint(_position) : _position;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = Parent();
    _position = p ? p->InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? p->Rotation() + _rotation : _rotation;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = Parent();
    // Under a parent turned by 90, a world rotation of 30 is stored as -60.
    _rotation = p ? worldDegrees - p->Rotation() : worldDegrees;
}

Vector3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p ? Vector3::Scale(p->LossyScale(), _scale) : _scale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // With scale 2, a turn of 90 and position (5, 0), the point (1, 0) becomes (2, 0), then (0,
    // 2), then (5, 2).
    const Vector3 inParent = Rotate(Vector3::Scale(local, _scale), _rotation) + _position;
    const Transform* p = Parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = Parent();
    // The outermost parent is undone first, the reverse of TransformPoint, which works outward
    // from this transform.
    const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    const Vector3 v = Rotate(inParent - _position, -_rotation);
    return {SafeDivide(v.x, _scale.x), SafeDivide(v.y, _scale.y), SafeDivide(v.z, _scale.z)};
}

void Transform::CopyLocalFrom(const Transform& other) {
    _position = other._position;
    _rotation = other._rotation;
    _scale = other._scale;
}

} // namespace pk
