/*
 * Runs the parts of the scene short-hands that need the tween library or maths. Each DestroySelf
 * overload builds the tween target from the object it was given, then hands the owning scene
 * object to one shared helper.
 */
#include "game/core/util/SceneExtend.h"

#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTarget.h"

#include <cmath>

namespace SceneExtend {
namespace {

void KillThenDestroy(const pk::TweenTarget& target, pk::SceneObject& object) {
    // Destruction also works where no tween manager exists; the kill is then skipped.
    if (pk::TweenManager::HasCurrent()) pk::TweenManager::Current().Kill(target, false);
    pk::Destroy(object);
}

} // namespace

void DestroySelf(pk::SceneObject& self) { KillThenDestroy(pk::TweenTarget(self), self); }
void DestroySelf(pk::Component& self) { KillThenDestroy(pk::TweenTarget(self), self.Owner()); }
void DestroySelf(pk::Transform& self) { KillThenDestroy(pk::TweenTarget(self), self.Owner()); }

float ToAngle(const pk::Transform& self, pk::Vector3 pos) {
    const pk::Vector3 local = self.InverseTransformPoint(pos);
    // For x = 0 and y = 1 the quotient is infinite, atan gives 90 degrees and the result is 180.
    const float degrees = std::atan(local.y / local.x) * 57.29578f;
    return local.x >= 0 ? degrees + 90 : degrees + 270;
}

float GetDistance(const pk::Transform& one, const pk::Transform& two) {
    const pk::Vector3 d = one.Position() - two.Position();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

std::string GetFullName(const pk::SceneObject& self) {
    std::string name = self.Name();
    for (const pk::SceneObject* o = self.Parent(); o != nullptr; o = o->Parent()) name = o->Name() + "." + name;
    static constexpr std::string_view environment = "Canvas (Environment).";
    // The text ends in a dot, so a final name equal to the canvas's own stays.
    for (auto at = name.find(environment); at != std::string::npos; at = name.find(environment))
        name.erase(at, environment.size());
    return name;
}

} // namespace SceneExtend
