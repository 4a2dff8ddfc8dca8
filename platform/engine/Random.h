#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace pk {

// The engine's process-wide random source. Injectable and seedable so that
// tests and replays can fix every draw.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // Number in [minInclusive, maxInclusive].
    virtual float Range(float minInclusive, float maxInclusive) = 0;
};

class DefaultRandom final : public RandomSource {
public:
    explicit DefaultRandom(std::uint32_t seed);
    DefaultRandom();  // seeded from the device
    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;

private:
    std::mt19937 _engine;
};

class Random {
public:
    static RandomSource& Engine();
    // Replaces the engine's source; nullptr restores a device-seeded one.
    static void SetEngine(std::unique_ptr<RandomSource> source);
    // Fixes this run's draws, UniqueNumber's among them, so a replay repeats.
    static void Seed(std::uint32_t seed);

    // A number for identifiers that must differ between devices (an install
    // id): from the device's entropy, unless Seed fixed this run's draws.
    static std::uint32_t UniqueNumber();

    static int Range(int minInclusive, int maxExclusive) { return Engine().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return Engine().Range(minInclusive, maxInclusive); }
};

} // namespace pk
