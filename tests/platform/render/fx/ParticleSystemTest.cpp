/*
 * Steps particle effects by hand and checks their number, motion, drawing and response to play,
 * pause, stop and clear. Each test fills in settings, attaches an emitter to a new object and
 * advances the clock in fixed steps through the fixture. Counts are exact because the rates,
 * lifetimes and bursts fall on whole steps. Results are read from the particle list or from the
 * quads in the last frame.
 */
#include "FxFixture.h"

#include "platform/render/ParticleSystem.h"

#include <vector>

namespace {
// Steps of 1/8 s keep every sum exact.
constexpr double kStep = 0.125;

class ParticleTest : public FxTest {
protected:
    // The settings are taken by value, so a test can alter its copy and make another emitter
    // without touching the first. The seed is set before the next frame is stepped, ahead of the
    // first particle.
    pk::ParticleSystem& Emitter(pk::ParticleSettings settings, std::uint32_t seed = 7, const char* name = "Fx",
                                pk::SceneObject* parent = nullptr) {
        auto& o = engine.CreateObject(name, parent);
        auto& ps = o.AddComponent<pk::ParticleSystem>(std::move(settings));
        ps.SetSeed(seed);
        return ps;
    }
    // Gives lifetime, speed and size as ranges and adds spread and a radius, so that different
    // seeds have many places to show a difference.
    static pk::ParticleSettings Spray() {
        pk::ParticleSettings s;
        s.rateOverTime = 8;
        s.startLifetime = {0.5f, 1.5f};
        s.startSpeed = {1, 3};
        s.startSize = {0.1f, 0.3f};
        s.spread = 90;
        s.shapeRadius = 0.5f;
        s.gravity = {0, -2, 0};
        s.bursts = {{0.25f, 5}};
        return s;
    }
    // Flattens the particles in list order, so two snapshots are equal only if number, order and
    // each listed value agree exactly.
    static std::vector<float> Snapshot(const pk::ParticleSystem& ps) {
        std::vector<float> values;
        for (const auto& p : ps.Particles())
            for (float v : {p.position.x, p.position.y, p.velocity.x, p.velocity.y, p.age, p.lifetime, p.size}) values.push_back(v);
        return values;
    }
};

TEST_F(ParticleTest, the_same_seed_gives_the_same_effect_and_another_seed_another) {
    auto& a = Emitter(Spray(), 42, "A");
    auto& b = Emitter(Spray(), 42, "B");
    auto& c = Emitter(Spray(), 43, "C");
    Step(kStep, 12);
    // Two empty snapshots would also be equal, so the comparison needs a fair number of live
    // particles first.
    ASSERT_GT(a.ParticleCount(), 5u);
    EXPECT_EQ(Snapshot(a), Snapshot(b));
    EXPECT_NE(Snapshot(a), Snapshot(c));

    // Played again from stopped, a seeded effect repeats itself.
    const auto first = Snapshot(a);
    // The clock has moved on since the first run, so a match after another 12 steps shows that the
    // effect depends on its own time and seed, not on the engine's.
    a.Stop(true, true);
    a.Play();
    Step(kStep, 12);
    EXPECT_EQ(Snapshot(a), first);
}

TEST_F(ParticleTest, counts_over_time_follow_rate_bursts_lifetime_and_the_cap) {
    struct Case {
        const char* name;
        pk::ParticleSettings settings;
        std::vector<std::size_t> counts;  // after each step of 1/8 s
    };
    // A particle appears at age 0 at the end of its step and is removed once its age reaches its
    // lifetime. The first one, made in step 1, is 0.5 s old after step 5, just as the fifth
    // appears, so the count settles at 4.
    pk::ParticleSettings rate;
    rate.rateOverTime = 8;  // one a step
    rate.startLifetime = 0.5f;  // four steps
    pk::ParticleSettings burst;
    burst.rateOverTime = 0;
    burst.loop = false;
    burst.duration = 1;
    burst.startLifetime = 0.25f;
    // The burst falls in step 2 at 0.25 s and its lifetime is two steps, so the ten are still
    // there after step 3 and gone after step 4.
    burst.bursts = {{0.25f, 10}};
    pk::ParticleSettings capped = rate;
    capped.maxParticles = 2;
    pk::ParticleSettings delayed = rate;
    // Two steps of delay shift the whole rate row: the first particle comes in step 3.
    delayed.startDelay = 0.25f;
    pk::ParticleSettings looping;
    looping.rateOverTime = 0;
    looping.duration = 0.5f;
    looping.startLifetime = 0.25f;
    // A burst at 0 is already 0.125 s old after step 1 and gone after step 2. The round lasts four
    // steps, so the next burst shows in step 5.
    looping.bursts = {{0, 3}};
    const std::vector<Case> cases = {
        {"rate", rate, {1, 2, 3, 4, 4, 4}},
        {"burst", burst, {0, 10, 10, 0, 0, 0}},
        {"cap", capped, {1, 2, 2, 2, 2, 2}},
        {"delay", delayed, {0, 0, 1, 2, 3, 4}},
        {"loop", looping, {3, 0, 0, 0, 3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& ps = Emitter(c.settings);
        std::vector<std::size_t> counts;
        for (std::size_t i = 0; i < c.counts.size(); ++i) {
            Step(kStep);
            counts.push_back(ps.ParticleCount());
        }
        EXPECT_EQ(counts, c.counts);
        // Removes the finished emitter so that it does not go on running through the later cases.
        pk::DestroyImmediate(ps.Owner());
    }
}

TEST_F(ParticleTest, an_effect_that_does_not_loop_stops_itself_when_its_last_particle_dies) {
    pk::ParticleSettings s;
    s.loop = false;
    s.duration = 0.25f;
    s.rateOverTime = 8;
    s.startLifetime = 0.25f;
    auto& ps = Emitter(s);
    Step(kStep, 2);
    // Emission ends with the duration at 0.25 s, but the effect counts as playing while its
    // particles live. They were made at 0.125 and 0.25 s and last 0.25 s, so the second dies at
    // 0.5 s, after two more steps.
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_EQ(ps.ParticleCount(), 2u);
    Step(kStep, 2);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_TRUE(ps.IsStopped());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, stop_pause_and_clear_with_children) {
    pk::ParticleSettings s;
    s.rateOverTime = 8;
    s.startLifetime = 1;
    auto& parent = Emitter(s, 1, "Parent");
    auto& child = Emitter(s, 2, "Child", &parent.Owner());
    Step(kStep, 2);
    ASSERT_EQ(child.ParticleCount(), 2u);

    // Called without an argument, pause, play, stop and clear reach the child emitter as well.
    parent.Pause();
    Step(kStep, 3);
    EXPECT_TRUE(child.IsPaused());
    EXPECT_EQ(child.ParticleCount(), 2u);
    // The first particle appeared in step 1 and aged by one step in step 2; the three paused steps
    // added nothing.
    EXPECT_FLOAT_EQ(child.Particles()[0].age, 0.125f);

    parent.Play();  // resumes
    parent.Stop();  // emission ends; live particles carry on
    Step(kStep);
    EXPECT_TRUE(child.IsStopped());
    EXPECT_EQ(child.ParticleCount(), 2u);
    EXPECT_FLOAT_EQ(child.Particles()[0].age, 0.25f);

    // Passing false limits the call to the parent, so the child keeps its two particles until the
    // next call.
    parent.Clear(false);
    EXPECT_EQ(parent.ParticleCount(), 0u);
    EXPECT_EQ(child.ParticleCount(), 2u);
    parent.Clear();
    EXPECT_EQ(child.ParticleCount(), 0u);
}

TEST_F(ParticleTest, simulation_follows_scaled_time_unless_told_otherwise) {
    pk::ParticleSettings s;
    s.rateOverTime = 8;
    s.startLifetime = 10;
    auto& scaled = Emitter(s, 1, "Scaled");
    s.useUnscaledTime = true;
    auto& unscaled = Emitter(s, 1, "Unscaled");
    clock.SetTimeScale(0.5f);
    // Four steps are 0.5 s of real time, enough for four particles at 8 a second. At half speed
    // that is 0.25 s, enough for two.
    Step(kStep, 4);
    EXPECT_EQ(scaled.ParticleCount(), 2u);
    EXPECT_EQ(unscaled.ParticleCount(), 4u);
    clock.SetTimeScale(0);
    Step(kStep, 4);
    EXPECT_EQ(scaled.ParticleCount(), 2u);
}

TEST_F(ParticleTest, particles_move_under_gravity_and_draw_as_quads_sized_and_coloured_over_life) {
    pk::ParticleSettings s;
    s.rateOverTime = 0;
    s.bursts = {{0, 1}};
    s.startLifetime = 1;
    s.startSpeed = 2;
    s.direction = 0;  // along +x
    s.spread = 0;
    s.startSize = 0.4f;
    s.gravity = {0, -4, 0};
    s.sizeOverLifetime = pk::Keyframes<float>({{0, 1}, {1, 0}});
    s.colorOverLifetime = pk::Keyframes<pk::Color>({{0, pk::Color::White()}, {1, pk::Color::Clear()}});
    auto& ps = Emitter(s);
    ps.SetStartColor({0, 1, 0, 1});
    ps.SetSortingOrder(4);
    ps.GetTransform().SetLocalPosition({1, 1, 0});
    // One step to the middle of the particle's life, where size and colour stand half way between
    // their two keys.
    Step(0.5);

    ASSERT_EQ(ps.ParticleCount(), 1u);
    const auto& p = ps.Particles()[0];
    EXPECT_NEAR(p.position.x, 1.0f, 1e-5f);               // 2 units/s for 0.5 s, in the emitter's space
    EXPECT_NEAR(p.position.y, -0.5f * 4 * 0.25f, 1e-5f);  // half g t squared
    const auto entries = EntriesOf(ps);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, pk::DrawKind::Quad);
    EXPECT_EQ(entries[0].key.order, 4);
    EXPECT_NEAR(entries[0].color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(entries[0].color.a, 0.5f, 1e-4f);
    const auto v = Frame().VerticesOf(entries[0]);
    // Start size 0.4, halved by the curve, at 10 pixels per unit: an edge of 2 pixels.
    EXPECT_NEAR(Distance(v[0].position, v[1].position), 0.4f * 0.5f * 10, 1e-3f);
    const pk::Vector2 centre = (v[0].position + v[2].position) * 0.5f;
    // The emitter's own position is added only when drawing: 1 + 1 = 2 units right of the centre
    // is x 70, and 1 - 0.5 = 0.5 units up is y 105.
    EXPECT_NEAR(centre.x, 50 + (1 + 1.0f) * 10, 1e-3f);
    EXPECT_NEAR(centre.y, 100 + (1 - 0.5f) * 10, 1e-3f);
}

TEST_F(ParticleTest, world_space_particles_stay_behind_a_moving_emitter) {
    pk::ParticleSettings s;
    s.rateOverTime = 0;
    s.bursts = {{0, 1}};
    s.startSpeed = 0;
    s.startLifetime = 10;
    s.space = pk::SimulationSpace::World;
    auto& ps = Emitter(s);
    Step(kStep);
    ps.GetTransform().SetLocalPosition({3, 0, 0});
    Step(kStep);
    const auto v = Frame().VerticesOf(EntriesOf(ps).at(0));
    // The particle stays where it was made, at the world's origin and so pixel 50. Had it followed
    // the emitter it would be at 50 + 3 * 10 = 80.
    EXPECT_NEAR((v[0].position.x + v[2].position.x) * 0.5f, 50, 1e-3f);
}
} // namespace
