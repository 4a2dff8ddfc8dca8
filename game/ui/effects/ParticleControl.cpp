/*
 * Forwards to two separately assigned particle systems: a missing one to play is logged, a missing
 * one to tint is skipped silently.
 */
#include "game/ui/effects/ParticleControl.h"

#include "platform/engine/Log.h"

void ParticleControl::Play() {
    if (pk::ParticleSystem* particle = _particle.Get()) {
        particle->Play(true);
        return;
    }
    pk::Log::Error("effects: \"" + Owner().Name() + "\" has no particle effect to play");
}

void ParticleControl::SetColor(pk::Color color) {
    if (pk::ParticleSystem* tinted = _particleColor.Get()) tinted->SetStartColor(color);
}
