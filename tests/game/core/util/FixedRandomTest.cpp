/*
 * Pins down the exact numbers FixedRandom yields and the behaviour of the MMath helpers. A
 * FixedRandom carries its own state, so each test builds one from a seed and follows it from
 * there. MMath draws from one shared generator, so a test that needs a repeatable sequence calls
 * MMath::Seed first. The other MMath tests feed small inputs worked out by hand to the lookup,
 * remapping, polygon and rotation helpers.
 */
#include "game/core/util/FixedRandom.h"
#include "game/core/util/MMath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

TEST(FixedRandomTest, follows_the_minimal_standard_sequence) {
    FixedRandom random(1);
    EXPECT_EQ(random.RandomInt(), 48271);
    // A step multiplies the state by 48271 and keeps the remainder by 2147483647: 48271 * 48271 =
    // 2330089441, less the modulus is 182605794.
    EXPECT_EQ(random.RandomInt(), 182605794);
    // Two draws are already done and the loop makes 9997 more, so the check after it sees draw
    // 10000.
    for (int i = 3; i < 10000; ++i) random.RandomInt();
    EXPECT_EQ(random.RandomInt(), 399268537);
}

TEST(FixedRandomTest, first_draw_of_a_seed) {
    struct Case {
        std::int32_t seed;
        std::int32_t min, max;
        std::int32_t expected;
    };
    // The row with seed 100000 is the one whose product passes the modulus: 4827100000 less twice
    // 2147483647 is 532132706, which ends in 6.
    const Case cases[] = {
        {1, 0, 10, 1},           // 48271 mod 10
        {2, 0, 10, 2},           // 96542
        {5, 0, 7, 2},            // 241355 mod 7
        {100000, 0, 10, 6},      // 532132706
        {1, 100, 110, 101},      // offset by min
        {1, -5, 5, -4},
    };
    for (const auto& c : cases) {
        FixedRandom random(c.seed);
        EXPECT_EQ(random.Range(c.min, c.max), c.expected) << "seed " << c.seed;
    }
}

TEST(FixedRandomTest, negative_seed_is_lifted_by_the_modulus) {
    FixedRandom random(-1);
    // -1 + 2147483647 = 2147483646; one step from there is congruent to -48271, hence 2147483647 -
    // 48271 = 2147435376.
    EXPECT_EQ(random.State(), 2147483646);
    EXPECT_EQ(random.RandomInt(), 2147435376);
}

TEST(FixedRandomTest, seeds_zero_and_modulus_stick_at_the_modulus) {
    // Zero times the multiplier stays zero, so such a seed can never leave its place; the draw
    // reports it as M instead of 0.
    for (std::int32_t seed : {0, FixedRandom::M}) {
        FixedRandom random(seed);
        EXPECT_EQ(random.RandomInt(), FixedRandom::M);
        EXPECT_EQ(random.RandomInt(), FixedRandom::M);
    }
}

TEST(FixedRandomTest, empty_range_returns_min_without_a_step) {
    FixedRandom random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(7, 3), 7);
    // The state must still be the seed, so the next real draw gives 48271 mod 10 = 1, as if the
    // empty ranges had not been asked for.
    EXPECT_EQ(random.State(), 1);
    EXPECT_EQ(random.Range(0, 10), 1);
}

TEST(FixedRandomTest, wide_ranges_stay_inside_their_bounds) {
    FixedRandom narrow(12345);
    for (int i = 0; i < 1000; ++i) {
        // The span here is 4294967295, which does not fit in 32 bits. Only the exclusive upper
        // bound is checked, since no value can lie below the type's minimum.
        const std::int32_t v = narrow.Range(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        EXPECT_LT(v, std::numeric_limits<std::int32_t>::max());
    }
    FixedRandom wide(12345);
    const std::int64_t lo = std::numeric_limits<std::int64_t>::min();
    const std::int64_t hi = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t v = wide.RandomInt(lo, hi);
        EXPECT_LT(v, hi);
    }
    // 64-bit and 32-bit draws agree where both apply.
    FixedRandom a(77), b(77);
    // Equal results over 100 rounds also show that both widths advance the state alike; one extra
    // step in either would separate the two generators.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(3, 1000), b.Range(std::int64_t{3}, std::int64_t{1000}));
}

TEST(FixedRandomTest, convert_state_maps_without_stepping) {
    EXPECT_EQ(FixedRandom::ConvertState(48271, 0, 10), 1);
    EXPECT_EQ(FixedRandom::ConvertState(48271, 20, 20), 20);
    // The C++ remainder of a negative number is negative, so -3 % 10 alone would land below the
    // minimum.
    const std::int64_t v = FixedRandom::ConvertState(-3, 0, 10);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 10);
}

TEST(MMathTest, seeded_draws_repeat_and_stay_in_range) {
    MMath::Seed(9);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(MMath::Random(3, 8));
    // Seeding again restarts the shared sequence, so the second 50 draws must match the recorded
    // ones one by one.
    MMath::Seed(9);
    for (int i = 0; i < 50; ++i) {
        const int v = MMath::Random(3, 8);
        EXPECT_EQ(v, first[static_cast<std::size_t>(i)]);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 8);
    }
    for (int i = 0; i < 50; ++i) {
        const double d = MMath::Random();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    EXPECT_EQ(MMath::Random(4, 4), 4);
    EXPECT_EQ(MMath::Random(0), 0);
    // Reversed bounds throw here, whereas FixedRandom::Range returns its min for them.
    EXPECT_THROW(MMath::Random(5, 3), std::invalid_argument);
}

TEST(MMathTest, random_weight_lands_the_total_on_index_zero) {
    MMath::Seed(1);
    // Index 0 has no weight of its own, so each zero counted comes from a draw equal to the total.
    // With 600 rounds about 100 are expected, and the bounds leave wide room around that.
    const std::vector<int> weights{0, 5};
    int zeros = 0;
    for (int i = 0; i < 600; ++i) zeros += MMath::RandomWeight(weights) == 0;
    // Only the draw 5 of [0, 5] reaches index 0: about one in six.
    EXPECT_GT(zeros, 50);
    EXPECT_LT(zeros, 160);

    const std::vector<int> single{3};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(MMath::RandomWeight(single), 0);

    const std::vector<int> ranged{100, 0, 4, 100};
    for (int i = 0; i < 50; ++i) {
        // The end index is exclusive: the weight 100 at index 3 is never chosen. The result counts
        // from the start of the list, not from the start of the window, and index 1 has no weight.
        const int index = MMath::RandomWeight(ranged, 1, 3);
        EXPECT_TRUE(index == 2 || index == 0) << index;  // 0 only for the total
    }
    EXPECT_EQ(MMath::RandomWeight(ranged, 2, 2), 0);
    EXPECT_THROW(MMath::RandomWeight(ranged, 0, 9), std::out_of_range);
}

TEST(MMathTest, condition_index_and_remap) {
    const std::vector<int> v{10, 20, 30};
    // 15 gives the first entry that is not below it, 10 matches its own entry, and 40, above them
    // all, falls back to the last index.
    EXPECT_EQ(MMath::ConditionIndex<int>(v, 15), 1);
    EXPECT_EQ(MMath::ConditionIndex<int>(v, 10), 0);
    EXPECT_EQ(MMath::ConditionIndex<int>(v, 40), 2);
    EXPECT_EQ(MMath::ConditionIndex<int>(std::vector<int>{}, 1), -1);

    EXPECT_FLOAT_EQ(MMath::Remap(5, 0, 10, 100, 200), 150);
    // Input outside the source range is extended, not clamped: 20 is twice the range, so 100 + 2 *
    // 100 = 300.
    EXPECT_FLOAT_EQ(MMath::Remap(20, 0, 10, 100, 200), 300);
    EXPECT_FLOAT_EQ(MMath::Remap01(-5, 0, 10), -0.5f);
}

namespace {
struct V2 {
    float x = 0, y = 0;
    V2 operator+(V2 o) const { return {x + o.x, y + o.y}; }
    V2 operator-(V2 o) const { return {x - o.x, y - o.y}; }
    V2 operator*(float s) const { return {x * s, y * s}; }
};
struct V3 {
    float x = 0, y = 0, z = 0;
};
} // namespace

TEST(MMathTest, lerp_runs_once_around_the_closed_polygon) {
    const std::vector<V2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Case {
        float phase, x, y;
    };
    // The four sides share the phase equally: 0.125 * 4 = 0.5 is halfway along the first side, and
    // 0.875 * 4 = 3.5 is halfway along the closing side from (0, 1) back to (0, 0).
    for (const Case c : {Case{0, 0, 0}, Case{0.125f, 0.5f, 0}, Case{0.5f, 1, 1}, Case{0.875f, 0, 0.5f}}) {
        const V2 p = MMath::Lerp<V2>(square, c.phase);
        EXPECT_NEAR(p.x, c.x, 1e-5) << c.phase;
        EXPECT_NEAR(p.y, c.y, 1e-5) << c.phase;
    }
    EXPECT_FLOAT_EQ(MMath::Lerp<V2>(std::vector<V2>{}, 0.3f).x, 0);
}

TEST(MMathTest, circle_angle_position_turns_counter_clockwise_and_keeps_z) {
    // The point lies at offset (1, 0) from the centre (1, 1); a quarter turn in degrees makes that
    // (0, 1), so it ends at (1, 2).
    const V3 p = MMath::CircleAnglePosition(V3{2, 1, 7}, V3{1, 1, 0}, 90);
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_FLOAT_EQ(p.z, 7);
}
