#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/render/ParticleSystem.h"

// A pooled effect of the board (piece skins, blocker pieces): plays its
// particles and can recolour them. Its length is set by the template, not
// measured, so views know when to hand the object back to the pool.
class ParticleControl : public pk::Component {
public:
    // Template settings.
    void SetParticle(pk::ParticleSystem* particle) { _particle = particle; }
    void SetParticleColor(pk::ParticleSystem* particleColor) { _particleColor = particleColor; }
    void SetDuration(float duration) { _duration = duration; }

    // Plays the effect with its children; nothing without one.
    void Play();
    // The start colour of the tinted system; nothing without one.
    void SetColor(pk::Color color);
    float Duration() const { return _duration; }

private:
    pk::Ref<pk::ParticleSystem> _particle;
    float _duration = 0;
    pk::Ref<pk::ParticleSystem> _particleColor;  // may be absent
};
