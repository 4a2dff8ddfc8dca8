/*
 * Runs a particle effect from its settings and turns the live particles into screen quads. Update
 * hands the frame's time to Simulate, which first ages and moves the live particles, then emits
 * new ones through Spawn; Draw reads the result without changing it. Once the generator is seeded,
 * random values come from Uniform, so the order and number of draws decide what a seed produces,
 * and adding or swapping a draw changes seeded effects.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pk {
namespace {
constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// The whole generator is the one number in state, advanced here by a fixed step, so storing a seed
// in _rng restarts the sequence.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Vector3 Lerp3(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
} // namespace

void ParticleSystem::SetSeed(std::uint32_t seed) {
    _seed = seed;
    _rng = seed;
    // A seed given to a playing effect (one that played on waking) counts
    // from its start, as a Play from stopped would.
    if (!IsStopped()) _delayLeft = std::max(0.0f, Pick(_settings.startDelay));
}

// The shift keeps the top 24 bits, which a float holds exactly, so the largest result is
// 16777215/16777216 and never rounds up to 1.
float ParticleSystem::Uniform() {
    // Our own mapping to [0, 1): the standard distributions differ between
    // libraries, and a seed must give the same effect everywhere.
    return static_cast<float>(SplitMix(_rng) >> 40) * (1.0f / 16777216.0f);
}

// Draws even when min equals max, so turning a range into a constant leaves a seed's later draws
// where they were.
float ParticleSystem::Pick(FloatRange range) {
    const float u = Uniform();
    return range.min == range.max ? range.min : range.min + (range.max - range.min) * u;
}

void ParticleSystem::Awake() {
    // Without a seed the generator is set here and Restart leaves it running, so a replay differs
    // from the play before.
    if (!_seed) _rng = static_cast<std::uint32_t>(Random::Range(0, 0x7FFFFFFF));
    if (_settings.playOnAwake) PlaySelf();
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // Includes every system on this object, this one among them.
    for (ParticleSystem* system : Owner().GetComponentsInChildren<ParticleSystem>(true)) f(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

// A paused effect keeps its delay, cycle time and carry; only a stopped one goes through Restart.
void ParticleSystem::PlaySelf() {
    if (_state == State::Playing) return;
    if (_state == State::Stopped) Restart();
    _state = State::Playing;
}

void ParticleSystem::Restart() {
    if (_seed) _rng = *_seed;
    // Simulate walks the bursts with _nextBurst and stops at the first not yet due, so they must
    // be in time order. Bursts changed during play stay unsorted until the next Restart.
    std::stable_sort(_settings.bursts.begin(), _settings.bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    _delayLeft = std::max(0.0f, Pick(_settings.startDelay));
    _cycleTime = 0;
    _emitCarry = 0;
    _nextBurst = 0;
    _emissionOver = false;
    // Keeps the first step from spreading particles along the way the emitter moved while stopped.
    _lastEmitter.reset();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEach(withChildren, [clear](ParticleSystem& s) {
        s._state = State::Stopped;
        if (clear) s._particles.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        if (s._state == State::Playing) s._state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

bool ParticleSystem::IsEmitting() const {
    return _state == State::Playing && _settings.emissionEnabled && !_emissionOver;
}

Vector3 ParticleSystem::EmitterPosition() const {
    return _settings.space == SimulationSpace::World ? GetTransform().Position() : Vector3{};
}

void ParticleSystem::Update() {
    const Clock& clock = GetEngine().GetClock();
    Simulate(_settings.useUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

void ParticleSystem::Spawn(Vector3 at, float age) {
    // All draws come before the early return below, so a particle that is dropped uses as many as
    // one that is kept.
    const float lifetime = Pick(_settings.startLifetime);
    const float speed = Pick(_settings.startSpeed);
    const float size = Pick(_settings.startSize);
    // With direction 90 and spread 30 the angle runs from 75 up to 105.
    float angle = _settings.direction + (Uniform() - 0.5f) * _settings.spread;
    // The square root spreads births evenly over the disc's area; without it they would crowd the
    // centre.
    const float radius = _settings.shapeRadius * std::sqrt(Uniform());
    const float around = Uniform() * 360;
    // A local effect gets its rotation in Draw, through the object's transform.
    if (_settings.space == SimulationSpace::World) angle += GetTransform().Rotation();
    if (lifetime <= age) return;  // born and gone within the step

    Particle p;
    p.position = at + Vector3{std::cos(around * kDegrees), std::sin(around * kDegrees), 0} * radius;
    p.velocity = Vector3{std::cos(angle * kDegrees), std::sin(angle * kDegrees), 0} * speed;
    p.lifetime = lifetime;
    p.size = size;
    p.color = _settings.startColor;
    // Catch up on the part of the step after its birth, so emission stays
    // even whatever the frame rate.
    p.position = p.position + p.velocity * age + _settings.gravity * (0.5f * age * age);
    p.velocity = p.velocity + _settings.gravity * age;
    p.age = age;
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    // The negated test turns away NaN as well as zero and negative steps.
    if (_state == State::Paused || !(seconds > 0)) return;

    // Runs before emission, so new particles, which Spawn has already aged, are not moved twice,
    // and the dead free their places under maxParticles.
    std::erase_if(_particles, [&](Particle& p) {
        p.age += seconds;
        if (p.age >= p.lifetime) return true;
        p.velocity = p.velocity + _settings.gravity * seconds;
        p.position = p.position + p.velocity * seconds;
        return false;
    });

    if (IsEmitting()) {
        const Vector3 now = EmitterPosition();
        const Vector3 before = _lastEmitter.value_or(now);
        _lastEmitter = now;
        const auto max = static_cast<std::size_t>(std::max(0, _settings.maxParticles));
        // The lower bound keeps the cycle loop advancing when duration is zero or negative.
        const float duration = std::max(_settings.duration, 1e-4f);
        // Time of this frame already accounted for, and so the particle's age at the frame's end.
        float used = std::min(seconds, _delayLeft);
        _delayLeft -= used;
        // The offset counts from the frame's start: 0.1 into a 0.5 s frame puts the birth a fifth
        // of the way from before to now, with an age of 0.4.
        auto spawnAt = [&](float offset) {
            if (_particles.size() < max) Spawn(Lerp3(before, now, offset / seconds), seconds - offset);
        };
        // Each pass stops at the end of the frame or of the cycle, whichever is nearer, so one
        // long frame can cover several cycles.
        while (used < seconds && !_emissionOver) {
            const float step = std::min(seconds - used, duration - _cycleTime);
            const float end = _cycleTime + step;
            const bool cycleEnds = end >= duration;
            const auto& bursts = _settings.bursts;
            // The end is included, so a burst timed exactly at duration fires as the cycle closes;
            // a later one is not reached.
            while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= end) {
                const float offset = used + std::max(0.0f, bursts[_nextBurst].time - _cycleTime);
                for (int i = 0; i < bursts[_nextBurst].count; ++i) spawnAt(std::min(offset, seconds));
                ++_nextBurst;
            }
            if (_settings.rateOverTime > 0) {
                const float carried = _emitCarry;
                // At rate 10 and step 0.25, a carry of 0 becomes 2.5: two births at 0.1 and 0.2,
                // and 0.5 carried. The next such step reaches 3 and gives births at 0.05, 0.15 and
                // 0.25, so the spacing stays 0.1 across steps.
                _emitCarry += _settings.rateOverTime * step;
                const int count = static_cast<int>(std::floor(_emitCarry));
                _emitCarry -= static_cast<float>(count);
                for (int k = 1; k <= count; ++k) spawnAt(std::min(seconds, used + (static_cast<float>(k) - carried) / _settings.rateOverTime));
            }
            used += step;
            _cycleTime = end;
            if (cycleEnds) {
                if (_settings.loop) {
                    _cycleTime = 0;
                    _nextBurst = 0;
                } else {
                    _emissionOver = true;
                }
            }
            if (step <= 0) break;
        }
    }
    // Going back to Stopped lets the next Play restart the effect; a looping one stays Playing
    // until told otherwise.
    if (_state == State::Playing && !_settings.loop && (_emissionOver || !_settings.emissionEnabled) && _particles.empty())
        _state = State::Stopped;
}

void ParticleSystem::Draw(RenderContext& context) {
    if (context.camera == nullptr || _particles.empty()) return;
    const Camera& camera = *context.camera;
    const Transform& t = GetTransform();
    const bool local = _settings.space == SimulationSpace::Local;
    // Without abs, a mirrored object would give a negative half size and its particles would be
    // skipped below.
    const float scale = std::abs(t.LossyScale().x) * camera.PixelsPerUnit();
    // The world transform is affine: four points give it for every particle.
    Vector3 origin, axisX, axisY, axisZ;
    if (local) {
        origin = t.TransformPoint({0, 0, 0});
        axisX = t.TransformPoint({1, 0, 0}) - origin;
        axisY = t.TransformPoint({0, 1, 0}) - origin;
        axisZ = t.TransformPoint({0, 0, 1}) - origin;
    }
    for (const Particle& p : _particles) {
        const float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
        const Color color = p.color * _settings.colorOverLifetime.Evaluate(life, Color::White());
        // A fully faded particle adds no quad but still counts towards maxParticles until its
        // lifetime ends.
        if (color.a <= 0) continue;
        const float half = 0.5f * p.size * _settings.sizeOverLifetime.Evaluate(life, 1.0f) * scale;
        if (half <= 0) continue;
        const Vector3 world =
            local ? origin + axisX * p.position.x + axisY * p.position.y + axisZ * p.position.z : p.position;
        const Vector3 c = camera.WorldToScreenPoint(world);
        Quad quad;
        quad.corners = {Vector2{c.x - half, c.y + half}, Vector2{c.x + half, c.y + half}, Vector2{c.x + half, c.y - half},
                        Vector2{c.x - half, c.y - half}};
        quad.color = color;
        quad.texture = _settings.sprite;
        context.list.AddQuad(_key, quad, Id());
    }
}

} // namespace pk
