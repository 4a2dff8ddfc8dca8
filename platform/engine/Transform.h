#pragma once

#include "platform/engine/Vector3.h"

namespace pk {

class SceneObject;

// Placement of a scene object relative to its parent: a position, a turn
// about the z axis in degrees (kept as set, never wrapped into 0-360, so a
// spin tween from 0 to 720 reads back 720) and a scale. World readings walk
// up the parents. The UI's rectangle placement derives from this class and
// replaces it on the object (SceneObject::ReplaceTransform).
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *_owner; }
    // The parent's transform, or nullptr for a root object.
    Transform* Parent() const;

    Vector3 LocalPosition() const { return _position; }
    void SetLocalPosition(Vector3 p) { _position = p; }
    float LocalRotation() const { return _rotation; }
    void SetLocalRotation(float degrees) { _rotation = degrees; }
    Vector3 LocalScale() const { return _scale; }
    void SetLocalScale(Vector3 s) { _scale = s; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    // Sum of the z turns from the root down.
    float Rotation() const;
    void SetRotation(float worldDegrees);
    // Product of the scales from the root down; exact unless a turned parent
    // has an uneven scale, which a single scale cannot express.
    Vector3 LossyScale() const;

    // From this transform's local space to world space, and back. A zero
    // scale component maps back to 0 on that axis.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Takes over local placement from another transform (used when the
    // object's transform is replaced by a derived kind).
    void CopyLocalFrom(const Transform& other);

private:
    SceneObject* _owner;
    Vector3 _position;
    float _rotation = 0;
    Vector3 _scale = Vector3::One();
};

} // namespace pk
