/*
 * Checks the easing curves at five positions each and how tweens use them. A table of expected
 * values drives one parameterised test over the built-in curves, and a second test runs real
 * tweens for a quarter of their length to compare the default curve with a custom function.
 */
#include "TweenFixture.h"

#include "platform/tween/Ease.h"

#include <cmath>

using pk::Ease;

namespace {
// Expected values at a quarter, half and three quarters of the way; the ends are 0 and 1 for every
// curve and so are not listed.
struct EaseCase {
    Ease ease;
    float at25, at50, at75;
};
// The result becomes part of a test name, where googletest allows only letters, digits and
// underscores. A curve without a case here falls back to its number.
std::string CaseName(const EaseCase& c) {
    switch (c.ease) {
        case Ease::Linear: return "Linear";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
    }
    return "ease_" + std::to_string(static_cast<int>(c.ease));
}
// googletest finds this by argument type and uses it in failure messages; otherwise it would print
// the struct as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << CaseName(c); }

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

const double kHalfPi = std::acos(0.0);

// The polynomial values can be worked out by hand. At 0.25 InQuad is 0.25 squared = 0.0625,
// OutQuad is 1 - 0.75 squared = 0.4375, and InOutCubic is 4 times 0.25 cubed = 0.0625.
INSTANTIATE_TEST_SUITE_P(
    Family, EaseTest,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.25f, 0.5f, 0.75f},
        EaseCase{Ease::InSine, float(1 - std::cos(0.25 * kHalfPi)), float(1 - std::cos(0.5 * kHalfPi)),
                 float(1 - std::cos(0.75 * kHalfPi))},
        EaseCase{Ease::OutSine, float(std::sin(0.25 * kHalfPi)), float(std::sin(0.5 * kHalfPi)),
                 float(std::sin(0.75 * kHalfPi))},
        EaseCase{Ease::InOutSine, float((1 - std::cos(0.25 * 2 * kHalfPi)) / 2), 0.5f,
                 float((1 - std::cos(0.75 * 2 * kHalfPi)) / 2)},
        EaseCase{Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
        EaseCase{Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
        EaseCase{Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
        EaseCase{Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
        EaseCase{Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
        EaseCase{Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f}),
    [](const auto& info) { return CaseName(info.param); });

TEST_P(EaseTest, key_points) {
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ(pk::EvaluateEase(c.ease, 0), 0);
    EXPECT_NEAR(pk::EvaluateEase(c.ease, 0.25f), c.at25, 1e-6);
    EXPECT_NEAR(pk::EvaluateEase(c.ease, 0.5f), c.at50, 1e-6);
    EXPECT_NEAR(pk::EvaluateEase(c.ease, 0.75f), c.at75, 1e-6);
    EXPECT_FLOAT_EQ(pk::EvaluateEase(c.ease, 1), 1);
    // Out of range progress is clamped, never extrapolated.
    EXPECT_FLOAT_EQ(pk::EvaluateEase(c.ease, -0.5f), 0);
    EXPECT_FLOAT_EQ(pk::EvaluateEase(c.ease, 1.5f), 1);
}
} // namespace

class TweenEaseTest : public TweenFixture {};

TEST_F(TweenEaseTest, a_tween_without_an_ease_uses_the_default_and_a_custom_curve_replaces_it) {
    float plain = 0, curved = 0;
    tweens.Count(0.0f, 1.0f, 1, [&](float v) { plain = v; });
    // Doubles the progress, so a quarter of the way gives 0.5.
    tweens.Count(0.0f, 1.0f, 1, [&](float v) { curved = v; }).SetEase([](float t) { return t * 2; });
    Frame(0.25);
    // Compared through kDefaultEase and not a fixed number, so the test still holds if another
    // default is chosen.
    EXPECT_FLOAT_EQ(plain, pk::EvaluateEase(pk::kDefaultEase, 0.25f));
    EXPECT_FLOAT_EQ(curved, 0.5f);
}
