/*
 * Binds a tween to a transform by its owner's id and a flag.
 */
#include "platform/tween/TweenTarget.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace pk {

TweenTarget::TweenTarget(const Transform& target) : object(target.Owner().Id()), transform(true) {}

} // namespace pk
