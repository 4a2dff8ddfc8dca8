/*
 * Draws random integers, fractions and weighted indexes from one process-wide Mersenne Twister.
 * Every draw reaches the generator through MRandom, so Seed restarts the sequence for all of them,
 * and the weighted pick is itself one integer draw walked through the weights.
 */
#include "game/core/util/MMath.h"

#include "platform/engine/Clock.h"

#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>

namespace {
std::uint32_t ClockSeed() {
    const auto ticks = pk::Clock::Current().UtcNow().time_since_epoch().count();
    // Folds the high half of the tick count into the low half, so both shape the 32-bit seed.
    return static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) >> 32);
}
} // namespace

std::mt19937& MMath::MRandom() {
    static std::mt19937 generator(ClockSeed());
    return generator;
}

void MMath::Seed(std::uint32_t seed) { MRandom().seed(seed); }

int MMath::Random(int min, int max) {
    if (max < min)
        throw std::invalid_argument("MMath.Random: max " + std::to_string(max) + " is below min " + std::to_string(min));
    if (max == min) return min;
    // The distribution includes both its bounds, hence max - 1; the checks above ensure max > min,
    // so the subtraction cannot overflow.
    return std::uniform_int_distribution<int>(min, max - 1)(MRandom());
}

double MMath::Random() { return std::uniform_real_distribution<double>(0.0, 1.0)(MRandom()); }

int MMath::RandomWeight(std::span<const int> vWeight) { return RandomWeight(vWeight, -1, -1); }

int MMath::RandomWeight(std::span<const int> vWeight, int nStart, int nEnd) {
    const int size = static_cast<int>(vWeight.size());
    if (nStart == -1) nStart = 0;
    if (nEnd == -1) nEnd = size;
    if (nStart < 0 || nEnd > size)
        throw std::out_of_range("MMath.RandomWeight: range " + std::to_string(nStart) + ".." + std::to_string(nEnd) +
                                " outside " + std::to_string(size) + " weights");
    const auto first = vWeight.begin() + nStart;
    const auto last = nEnd > nStart ? vWeight.begin() + nEnd : first;
    const long long total = std::accumulate(first, last, 0LL);
    // Keeps total + 1 within int for the cast below; the sum itself is held in 64 bits.
    if (total + 1 > std::numeric_limits<int>::max())
        throw std::out_of_range("MMath.RandomWeight: total weight too large");
    int r = Random(0, static_cast<int>(total) + 1);
    // With weights {2, 3} the draw is 0..5: 0 and 1 give index 0, 2 to 4 give index 1, and 5
    // passes both.
    for (auto it = first; it != last; ++it) {
        if (r < *it) return static_cast<int>(it - vWeight.begin());
        r -= *it;
    }
    return 0;
}
