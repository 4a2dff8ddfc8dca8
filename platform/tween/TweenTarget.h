#pragma once

#include "platform/engine/EngineObject.h"

namespace pk {

class Transform;

// What a tween is bound to, for killing by target and for stopping when the
// target is destroyed. A transform is a target of its own, distinct from its
// scene object and from the object's components.
struct TweenTarget {
    ObjectId object;
    bool transform = false;

    TweenTarget() = default;
    TweenTarget(const EngineObject& target) : object(target.Id()) {}
    TweenTarget(const Transform& target);

    bool Empty() const { return object.generation == 0; }
    bool Alive() const { return EngineObject::Lookup(object) != nullptr; }

    friend bool operator==(const TweenTarget&, const TweenTarget&) = default;
};

} // namespace pk
