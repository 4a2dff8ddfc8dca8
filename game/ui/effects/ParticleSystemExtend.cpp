/*
 * Turns emitter settings into a play length in seconds, for one system or as the maximum over an
 * object's hierarchy.
 */
#include "game/ui/effects/ParticleSystemExtend.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <optional>

namespace ParticleSystemExtend {

float GetDuration(const pk::ParticleSystem& particle, bool allowLoop) {
    const pk::ParticleSettings& s = particle.Settings();
    // Tested before the loop flag, so a looping system that emits nothing counts as 0, not as
    // endless.
    if (!s.emissionEnabled) return 0;
    if (s.loop && !allowLoop) return -1;
    // Ranges count with their larger end, so the result covers the slowest particle.
    const float delay = std::max(s.startDelay.min, s.startDelay.max);
    const float life = std::max(s.startLifetime.min, s.startLifetime.max);
    if (s.rateOverTime <= 0) return delay + life;
    // A delay of 0.5, a cycle of 2 and a lifetime of 3 give 3.5.
    return delay + std::max(s.duration, life);
}

float GetParticleDuration(const pk::SceneObject& object, bool includeChildren, bool includeInactive, bool allowLoop) {
    if (!includeChildren) {
        const pk::ParticleSystem* own = object.GetComponent<pk::ParticleSystem>();
        return own ? GetDuration(*own, allowLoop) : -1;
    }
    std::optional<float> longest;
    for (const pk::ParticleSystem* system : object.GetComponentsInChildren<pk::ParticleSystem>(includeInactive)) {
        const float d = GetDuration(*system, allowLoop);
        longest = longest ? std::max(*longest, d) : d;
    }
    return longest.value_or(-1);
}

} // namespace ParticleSystemExtend
