/*
 * Checks bounds, repeatability and replacement of the random numbers. Some tests draw from a
 * DefaultRandom of their own; the others use the static Random, whose source is shared by the
 * whole program, so they put the default back with SetEngine(nullptr) for the tests that follow.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {
std::vector<int> Draws(std::uint32_t seed) {
    pk::DefaultRandom r(seed);
    std::vector<int> out;
    for (int i = 0; i < 20; ++i) out.push_back(r.Range(0, 1000));
    return out;
}
} // namespace

TEST(RandomTest, same_seed_same_draws) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));

    pk::Random::Seed(7);
    const int a = pk::Random::Range(0, 1000);
    const float f = pk::Random::Range(0.0f, 1.0f);
    pk::Random::Seed(7);
    // The draws repeat only in the same order, int first and then float, since each one moves the
    // sequence on.
    EXPECT_EQ(pk::Random::Range(0, 1000), a);
    EXPECT_EQ(pk::Random::Range(0.0f, 1.0f), f);
    pk::Random::SetEngine(nullptr);
}

TEST(RandomTest, int_range_excludes_its_maximum) {
    pk::DefaultRandom r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The set shows that both ends are reached: Range(-2, 3) gives five values, -2 to 2.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(RandomTest, empty_range_gives_its_minimum) {
    pk::DefaultRandom r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    // Reversed bounds count as empty too, so the first argument comes back and not the smaller
    // one.
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(r.Range(1.5f, -1.0f), 1.5f);
}

TEST(RandomTest, float_range_stays_inside_its_bounds) {
    pk::DefaultRandom r(3);
    for (int i = 0; i < 2000; ++i) {
        const float v = r.Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        // The upper bound itself is allowed for floats, unlike for ints.
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, injected_source_is_used) {
    struct Fixed : pk::RandomSource {
        int Range(int minInclusive, int) override { return minInclusive + 1; }
        float Range(float, float maxInclusive) override { return maxInclusive; }
    };
    pk::Random::SetEngine(std::make_unique<Fixed>());
    EXPECT_EQ(pk::Random::Range(10, 20), 11);
    EXPECT_EQ(pk::Random::Range(0.0f, 2.0f), 2.0f);
    pk::Random::SetEngine(nullptr);
}

TEST(RandomTest, a_seed_fixes_unique_numbers_without_moving_the_games_draws) {
    pk::Random::Seed(9);
    // The first draw after seed 9 with no unique number taken, for comparison with the one below.
    const int game = pk::Random::Range(0, 1000000);
    pk::Random::Seed(9);
    const std::uint32_t id[] = {pk::Random::UniqueNumber(), pk::Random::UniqueNumber()};
    EXPECT_EQ(pk::Random::Range(0, 1000000), game) << "an install id drawn leaves the game's draws as they were";
    pk::Random::Seed(9);
    EXPECT_EQ(pk::Random::UniqueNumber(), id[0]);
    EXPECT_EQ(pk::Random::UniqueNumber(), id[1]);
    EXPECT_NE(id[0], id[1]);

    // Without a seed they come from the device: two runs never share an install id.
    pk::Random::SetEngine(nullptr);
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 8; ++i) seen.insert(pk::Random::UniqueNumber());
    // Asks only for two different values among eight, so a chance repeat does no harm.
    EXPECT_GT(seen.size(), 1u);
    pk::Random::Seed(9);
    pk::Random::SetEngine(nullptr);
    EXPECT_NE(pk::Random::UniqueNumber(), id[0]) << "restoring the device's source unfixes them too";
}
