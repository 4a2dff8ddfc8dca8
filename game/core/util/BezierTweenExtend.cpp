/*
 * Evaluates and samples Bezier curves and moves transforms along them. The move overloads differ
 * only in the curve they build and in whether local or world positions are written; the private
 * Move then runs a parameter from 0 to 1 and sets the position from the curve on each update.
 */
#include "game/core/util/BezierTweenExtend.h"

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/BezierCurve.h"
#include "platform/tween/TweenManager.h"

#include <functional>
#include <memory>

namespace BezierTweenExtend {
namespace {

pk::Tween Move(pk::Transform& self, float duration, const pk::BezierCurve& curve, bool local) {
    // The tween can outlive the object, so the lambda keeps this Ref and asks it again on each
    // update instead of holding the Transform reference.
    const pk::Ref<pk::SceneObject> object(self.Owner());
    // The handle is only an identity, so the tween may hold its own.
    auto handle = std::make_shared<pk::Tween>();
    const std::function<float()> from = [] { return 0.0f; };
    // The shared pointer is captured before the tween exists; the assignment below fills the same
    // Tween, which gives Kill its target. The curve is captured by copy because the callers pass
    // temporaries.
    const std::function<void(float)> apply = [object, curve, local, handle](float t) {
        pk::SceneObject* o = object.Get();
        // The return is needed as well as Kill, which does not leave the lambda.
        if (o == nullptr) {
            handle->Kill();
            return;
        }
        // The position comes from the curve alone, so an object standing elsewhere jumps onto the
        // curve; callers wanting a smooth start pass its current position as the first point.
        const pk::Vector3 p = curve.Evaluate(t);
        if (local)
            o->GetTransform().SetLocalPosition(p);
        else
            o->GetTransform().SetPosition(p);
    };
    *handle = pk::TweenManager::Current().To(from, apply, 1.0f, duration);
    return *handle;
}

} // namespace

pk::Vector3 GetPoint(float t, pk::Vector3 p0, pk::Vector3 p1, pk::Vector3 p2) {
    return pk::BezierCurve::Quadratic(t, p0, p1, p2);
}

pk::Vector3 GetPoint(float t, pk::Vector3 p0, pk::Vector3 p1, pk::Vector3 p2, pk::Vector3 p3) {
    return pk::BezierCurve::Cubic(t, p0, p1, p2, p3);
}

pk::Tween LocalBezierMove(pk::Transform& self, float duration, pk::Vector3 p1, pk::Vector3 p2, pk::Vector3 p3) {
    return Move(self, duration, pk::BezierCurve(p1, p2, p3), true);
}

pk::Tween LocalBezierMove(pk::Transform& self, float duration, pk::Vector3 p1, pk::Vector3 p2, pk::Vector3 p3,
                          pk::Vector3 p4) {
    return Move(self, duration, pk::BezierCurve(p1, p2, p3, p4), true);
}

pk::Tween LocalBezierMove(pk::Transform& self, float duration, std::span<const pk::Vector3> ay_pos) {
    return Move(self, duration, pk::BezierCurve::FromPoints(ay_pos), true);
}

pk::Tween BezierMove(pk::Transform& self, float duration, pk::Vector3 p1, pk::Vector3 p2, pk::Vector3 p3) {
    return Move(self, duration, pk::BezierCurve(p1, p2, p3), false);
}

pk::Tween BezierMove(pk::Transform& self, float duration, pk::Vector3 p1, pk::Vector3 p2, pk::Vector3 p3,
                     pk::Vector3 p4) {
    return Move(self, duration, pk::BezierCurve(p1, p2, p3, p4), false);
}

pk::Tween BezierMove(pk::Transform& self, float duration, std::span<const pk::Vector3> ay_pos) {
    return Move(self, duration, pk::BezierCurve::FromPoints(ay_pos), false);
}

// With vertexCount 4 the samples lie at t = 0, 0.25, 0.5, 0.75 and 1, five points in all.
std::vector<pk::Vector3> Creator(pk::Vector3 p0, pk::Vector3 p1, pk::Vector3 p2, int vertexCount) {
    return pk::BezierCurve(p0, p1, p2).Sample(vertexCount);
}

std::vector<pk::Vector3> Creator(pk::Vector3 p0, pk::Vector3 p1, pk::Vector3 p2, pk::Vector3 p3, int vertexCount) {
    return pk::BezierCurve(p0, p1, p2, p3).Sample(vertexCount);
}

std::vector<pk::Vector3> CreatorBy(pk::Vector3 p0, pk::Vector3 p1, pk::Vector3 p2, int vertexCount) {
    return Creator(p0, p1, p2, vertexCount);
}

std::vector<pk::Vector3> CreatorBy(pk::Vector3 p0, pk::Vector3 p1, pk::Vector3 p2, pk::Vector3 p3, int vertexCount) {
    return Creator(p0, p1, p2, p3, vertexCount);
}

} // namespace BezierTweenExtend
