#pragma once

#include "platform/engine/Vector3.h"
#include "platform/render/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/Keyframes.h"
#include "platform/render/Renderable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pk {

// A value drawn uniformly from [min, max] for each particle (min == max: a constant).
struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}  // implicit: a constant reads as a number
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    friend constexpr bool operator==(FloatRange, FloatRange) = default;
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 0;
};

enum class SimulationSpace : std::uint8_t {
    Local,  // particles move with the emitter's object
    World,  // particles stay where they were emitted
};

// How an effect looks and moves; set by its template.
struct ParticleSettings {
    float duration = 1;          // one emission cycle
    bool loop = true;
    FloatRange startDelay{0};    // before the first cycle
    FloatRange startLifetime{1};
    FloatRange startSpeed{1};    // world units per second
    FloatRange startSize{0.2f};  // world units
    Color startColor = Color::White();
    Vector3 gravity;             // world units per second squared

    bool emissionEnabled = true;
    float rateOverTime = 10;     // particles per second of the cycle
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;

    // Particles start within this radius of the emitter and fly in the
    // direction (degrees, 0 along +x, 90 up) give or take half the spread.
    float shapeRadius = 0;
    float direction = 90;
    float spread = 360;

    Keyframes<float> sizeOverLifetime;  // multiplies the start size; no keys: 1
    Keyframes<Color> colorOverLifetime; // multiplies the start colour; no keys: white

    SimulationSpace space = SimulationSpace::Local;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    std::string sprite;  // empty: solid squares
};

// A small CPU particle emitter drawn as one quad per particle. It simulates
// in scaled game time (or unscaled, when set) in Update. Every random draw
// comes from its own generator, seeded by the seed given or, without one,
// from the engine's random source when it wakes; with a fixed seed every
// Play from stopped repeats the same effect.
class ParticleSystem : public Renderable {
public:
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };

    explicit ParticleSystem(ParticleSettings settings = {}) : _settings(std::move(settings)) {}

    const ParticleSettings& Settings() const { return _settings; }
    // Changes apply to particles emitted from then on, except colour and
    // size over lifetime, which apply to all.
    ParticleSettings& MutableSettings() { return _settings; }
    void SetStartColor(Color color) { _settings.startColor = color; }

    std::optional<std::uint32_t> Seed() const { return _seed; }
    // Restarts the generator as a Play from stopped would; meant for right
    // after the effect is made.
    void SetSeed(std::uint32_t seed);

    // Playing again after Stop starts a new cycle; live particles carry on.
    // Playing a paused effect resumes it.
    void Play(bool withChildren = true);
    // Ends emission; with clear, removes the live particles too.
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);

    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    bool IsStopped() const { return _state == State::Stopped; }
    bool IsEmitting() const;
    // Playing, paused, or with live particles.
    bool IsAlive() const { return _state != State::Stopped || !_particles.empty(); }
    std::size_t ParticleCount() const { return _particles.size(); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Seconds into the current cycle.
    float CycleTime() const { return _cycleTime; }

    // Advances the effect by a time step as a frame would; the frame loop
    // calls it from Update.
    void Simulate(float seconds);

    std::int32_t SortingLayer() const { return _key.layer; }
    void SetSortingLayer(std::int32_t layer) { _key.layer = layer; }
    std::int32_t SortingOrder() const { return _key.order; }
    void SetSortingOrder(std::int32_t order) { _key.order = order; }

    void Draw(RenderContext& context) override;

protected:
    void Awake() override;
    void Update() override;

private:
    enum class State : std::uint8_t { Stopped, Playing, Paused };

    template <class F>
    void ForEach(bool withChildren, F&& f);
    void PlaySelf();
    void Restart();
    float Uniform();  // [0, 1)
    float Pick(FloatRange range);
    void Spawn(Vector3 at, float age);
    Vector3 EmitterPosition() const;

    ParticleSettings _settings;
    std::optional<std::uint32_t> _seed;
    std::uint64_t _rng = 0;
    State _state = State::Stopped;
    float _delayLeft = 0;
    float _cycleTime = 0;
    float _emitCarry = 0;  // fraction of a particle owed by the rate
    std::size_t _nextBurst = 0;
    bool _emissionOver = false;  // a cycle that does not loop has ended
    std::optional<Vector3> _lastEmitter;
    std::vector<Particle> _particles;
    SortKey _key;
};

} // namespace pk
