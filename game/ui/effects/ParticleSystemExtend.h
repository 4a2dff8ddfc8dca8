#pragma once

namespace pk {
class ParticleSystem;
class SceneObject;
} // namespace pk

// How long a particle effect plays, for the wrappers that hide, stop or
// return an effect once it is over. A negative length means the effect has
// no end (it loops, or there is no effect at all).
namespace ParticleSystemExtend {

// 0 with emission off; -1 when it loops and allowLoop is false; otherwise
// the longest start delay plus the longer of one cycle and the longest
// lifetime (just delay plus lifetime without a rate).
float GetDuration(const pk::ParticleSystem& particle, bool allowLoop = false);

// Without children: the object's own effect, or -1 without one. With them:
// the longest effect of the object and its descendants (inactive ones only
// with includeInactive), or -1 when there is none.
float GetParticleDuration(const pk::SceneObject& object, bool includeChildren = true, bool includeInactive = false,
                          bool allowLoop = false);

} // namespace ParticleSystemExtend
