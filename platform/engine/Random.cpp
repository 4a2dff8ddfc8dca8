/*
 * Holds the single process-wide random source, created with a device seed on first use, and the
 * Mersenne Twister generator that serves as its default.
 */
#include "platform/engine/Random.h"

namespace pk {
namespace {
std::unique_ptr<RandomSource>& Slot() {
    static std::unique_ptr<RandomSource> source = std::make_unique<DefaultRandom>();
    return source;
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
    // The old source is destroyed here, so a reference kept from Engine() must not be used
    // afterwards.
    Slot() = source ? std::move(source) : std::make_unique<DefaultRandom>();
}

} // namespace pk
