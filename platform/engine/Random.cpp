#include "platform/engine/Random.h"

#include <optional>

namespace pk {
namespace {
std::unique_ptr<RandomSource>& Slot() {
    static std::unique_ptr<RandomSource> source = std::make_unique<DefaultRandom>();
    return source;
}

// Set while a seed fixes the run; identifiers then come from it too.
std::optional<std::mt19937>& UniqueSlot() {
    static std::optional<std::mt19937> fixed;
    return fixed;
}
} // namespace

DefaultRandom::DefaultRandom(std::uint32_t seed) : _engine(seed) {}
DefaultRandom::DefaultRandom() : _engine(std::random_device{}()) {}

int DefaultRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Both ends of this distribution are inclusive, so Range(0, 3) draws from 0 to 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(_engine);
}

float DefaultRandom::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    float v = d(_engine);
    return v > maxInclusive ? maxInclusive : v;
}

RandomSource& Random::Engine() { return *Slot(); }

void Random::SetEngine(std::unique_ptr<RandomSource> source) {
    if (!source) UniqueSlot().reset();
    Slot() = source ? std::move(source) : std::make_unique<DefaultRandom>();
}

void Random::Seed(std::uint32_t seed) {
    SetEngine(std::make_unique<DefaultRandom>(seed));
    // A stream of its own, so an identifier drawn or not leaves the game's draws as they were.
    UniqueSlot().emplace(seed ^ 0x9e3779b9u);
}

std::uint32_t Random::UniqueNumber() {
    if (auto& fixed = UniqueSlot()) return static_cast<std::uint32_t>((*fixed)());
    return std::random_device{}();
}

} // namespace pk
