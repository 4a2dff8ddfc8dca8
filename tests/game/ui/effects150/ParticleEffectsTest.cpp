/*
 * Checks the helpers around particle systems: how long an effect lasts, playing and tinting it,
 * and hiding, destroying, stopping or pooling its object when its time is up. The length tests
 * read settings without letting time pass. The others advance the manual clock in steps of kStep
 * and look one frame before and at the expected moment, so being a single frame early or late
 * fails. Callbacks write lines into Calls, and taking the lines also empties them, which lets a
 * test show that nothing more is called later.
 */
#include "EffectsFixture.h"

#include "game/core/patterns/PooledObject.h"
#include "game/core/patterns/SceneObjectPool.h"
#include "game/ui/effects/ParticleControl.h"
#include "game/ui/effects/ParticleSystemControl.h"
#include "game/ui/effects/ParticleSystemExtend.h"
#include "game/ui/effects/ParticleSystemInfo.h"
#include "platform/engine/Log.h"

namespace {

using pk::ParticleSettings;
using pk::ParticleSystem;

// --- ParticleSystemExtend ----------------------------------------------------

TEST(ParticleDurationTest, length_of_one_effect_follows_emission_loop_delay_rate_and_lifetime) {
    // Names the settings that matter to the length in one fixed order, so that a case fits on one
    // line.
    const auto settings = [](bool emission, bool loop, float rate, pk::FloatRange delay, pk::FloatRange life, float duration) {
        ParticleSettings s;
        s.emissionEnabled = emission;
        s.loop = loop;
        s.rateOverTime = rate;
        s.startDelay = delay;
        s.startLifetime = life;
        s.duration = duration;
        return s;
    };
    // With a rate, the length is the longest delay plus the longer of the cycle and the longest
    // life: 0.5 + 2 = 2.5, 0.25 + 3 = 3.25, and 0 + 2 = 2. Without a rate the cycle does not
    // count: 0.5 + 1 = 1.5 despite a cycle of 4. An effect with emission off lasts 0, and -1
    // stands for a loop that was not allowed.
    struct Case {
        const char* name;
        ParticleSettings settings;
        bool allowLoop;
        float expected;
    };
    const Case cases[] = {
        {"emission off", settings(false, false, 10, 0.5f, 1, 2), false, 0},
        {"loop not allowed", settings(true, true, 10, 0, 1, 2), false, -1},
        {"loop allowed", settings(true, true, 10, 0.5f, 1, 2), true, 2.5f},
        {"no rate: delay plus life", settings(true, false, 0, 0.5f, 1, 4), false, 1.5f},
        {"longest delay and life", settings(true, false, 10, {0, 0.25f}, {0.5f, 3}, 1), false, 3.25f},
        {"cycle longer than life", settings(true, false, 10, 0, 0.5f, 2), false, 2},
    };
    pk::ManualClock clock;
    pk::Engine engine{clock};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& ps = engine.CreateObject(c.name).AddComponent<ParticleSystem>(c.settings);
        EXPECT_FLOAT_EQ(ParticleSystemExtend::GetDuration(ps, c.allowLoop), c.expected);
    }
}

TEST(ParticleDurationTest, length_of_an_object_takes_the_longest_effect_in_it) {
    pk::ManualClock clock;
    pk::Engine engine{clock};
    ParticleSettings one;
    one.loop = false;
    ParticleSettings three = one;
    three.duration = 3;
    // The default settings loop, which is what makes this one endless.
    ParticleSettings endless;

    auto& root = engine.CreateObject("Fx");
    EXPECT_EQ(ParticleSystemExtend::GetParticleDuration(root), -1) << "no effect at all";
    root.AddComponent<ParticleSystem>(one);
    auto& looping = engine.CreateObject("Glow", &root);
    looping.AddComponent<ParticleSystem>(endless);
    auto& hidden = engine.CreateObject("Sparks", &root);
    hidden.AddComponent<ParticleSystem>(three);
    hidden.SetActive(false);

    // The loop's -1 must neither win nor hide the finite 1. Sparks would last 3 but is switched
    // off, so it counts only in the next call, where both flags are true.
    EXPECT_EQ(ParticleSystemExtend::GetParticleDuration(root), 1) << "a looping child does not win over a finite one";
    EXPECT_EQ(ParticleSystemExtend::GetParticleDuration(root, true, true), 3);
    // With false, the object is judged by itself: a lone loop and an object without an effect both
    // give -1, so a caller cannot tell them apart by the result.
    EXPECT_EQ(ParticleSystemExtend::GetParticleDuration(looping, false), -1);
    EXPECT_EQ(ParticleSystemExtend::GetParticleDuration(engine.CreateObject("Empty"), false), -1);
}

// --- ParticleControl ---------------------------------------------------------

class ParticleControlTest : public EffectsTest {
protected:
    // Neither system plays on waking, so one found playing was started by the control. `particle`
    // sits on the root and `point` on a child, which lets the tests tell apart what reaches the
    // children and what does not.
    ParticleControlTest() {
        ParticleSettings still = Once(1, 1);
        still.playOnAwake = false;
        root = &engine.CreateObject("Hit");
        particle = &root->AddComponent<ParticleSystem>(still);
        point = &engine.CreateObject("Point", root).AddComponent<ParticleSystem>(still);
        control = &root->AddComponent<ParticleControl>();
        control->SetParticle(particle);
        control->SetDuration(0.5f);
    }
    pk::SceneObject* root = nullptr;
    ParticleSystem* particle = nullptr;
    ParticleSystem* point = nullptr;
    ParticleControl* control = nullptr;
};

// Tint and play have different targets: SetColor changes just the system picked with
// SetParticleColor, while Play starts the main system together with its child.
TEST_F(ParticleControlTest, play_plays_children_and_only_the_chosen_system_is_tinted) {
    const pk::Color red{1, 0, 0, 1};
    control->SetColor(red);  // nothing chosen yet: nothing changes
    EXPECT_EQ(point->Settings().startColor, pk::Color::White());

    control->SetParticleColor(point);
    control->SetColor(red);
    EXPECT_EQ(point->Settings().startColor, red);
    EXPECT_EQ(particle->Settings().startColor, pk::Color::White());

    control->Play();
    EXPECT_TRUE(particle->IsPlaying());
    EXPECT_TRUE(point->IsPlaying());
    EXPECT_FLOAT_EQ(control->Duration(), 0.5f);
}

// The return follows the control's 0.5 s and not the effect's own length of 1. After four frames
// the object is still shown; the fifth hides it and puts it back in the pool under its template's
// id.
TEST_F(ParticleControlTest, a_pooled_effect_goes_back_after_its_duration) {
    engine.Templates().Register("Fx/Hit", [](pk::SceneObject& o) {
        auto& ps = o.AddComponent<ParticleSystem>(Once(1, 1));
        auto& c = o.AddComponent<ParticleControl>();
        c.SetParticle(&ps);
        c.SetDuration(0.5f);
    });
    SceneObjectPool pool(engine);
    auto* hit = pool.Get<ParticleControl>("Fx/Hit");
    ASSERT_NE(hit, nullptr);
    // As the views do: show it, time its return by the control, play it.
    hit->Owner().SetActive(true);
    auto* pooled = hit->GetComponent<PooledObject>();
    pooled->Method = PooledObject::RecycleMethod::Time;
    pooled->Duration = hit->Duration();
    hit->Play();
    Run(0.5);
    EXPECT_TRUE(hit->Owner().ActiveSelf());
    Run(kStep);
    EXPECT_FALSE(hit->Owner().ActiveSelf());
    EXPECT_EQ(pool.Pool().at(SceneObjectPool::TemplateId("Fx/Hit")).size(), 1u);
}

// --- ParticleSystemControl ---------------------------------------------------

class ParticleSystemControlTest : public EffectsTest {
protected:
    // Type and delay are set before the object's first frame, in which the control starts and with
    // it the wait.
    ParticleSystemControl& Make(const char* name, ParticleSettings settings, ParticleSystemOperateType type, float delay) {
        auto& o = engine.CreateObject(name);
        o.AddComponent<ParticleSystem>(std::move(settings));
        auto& c = o.AddComponent<ParticleSystemControl>();
        c.SetOperateType(type);
        c.SetDelay(delay);
        return c;
    }
    Calls calls;
};

TEST_F(ParticleSystemControlTest, clears_itself_once_after_its_delay_or_its_particles) {
    ParticleSettings looping;
    ParticleSettings silent = Once(1, 1);
    silent.emissionEnabled = false;
    // Marks the cases that must not clear. It is compared exactly, which holds because the value
    // is copied and not computed.
    constexpr double kNever = -1;
    struct Case {
        const char* name;
        ParticleSettings settings;
        ParticleSystemOperateType type;
        float delay;
        double clearsAfter;  // seconds after the first frame
    };
    using Op = ParticleSystemOperateType;
    // A positive delay sets the time by itself. A delay of 0 means the length of the particles,
    // here the longer of cycle 1 and life 1.5, so 1.5 s. The silent effect has length 0 and is
    // cleared in the frame after the start.
    const Case cases[] = {
        {"hide after the delay", Once(1, 1), Op::Hide, 0.5f, 0.5},
        {"no delay: as long as the particles", Once(1, 1.5f), Op::Hide, 0, 1.5},
        {"destroy after the delay", Once(1, 1), Op::Destroy, 0.25f, 0.25},
        {"none: never", Once(1, 1), Op::None, 0.25f, kNever},
        {"an endless effect is never over", looping, Op::Hide, 0, kNever},
        {"zero length: the next frame", silent, Op::Destroy, 0, kStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& control = Make(c.name, c.settings, c.type, c.delay);
        control.Play([this, &c] { calls.lines.push_back(c.name); });
        // Taken while the object lives; it turns false once the object is destroyed, so the checks
        // below can ask without touching a dead object.
        const pk::Ref<pk::SceneObject> object(control.Owner());
        Run(kStep);  // starts, and the wait with it
        if (c.clearsAfter == kNever) {
            Run(5);
            EXPECT_TRUE(object && object->ActiveSelf());
            EXPECT_TRUE(calls.Take().empty());
            continue;
        }
        // Stops one frame short. For a delay of 0.5 that is three frames, and the fourth must
        // clear. For the zero length it is no frame at all.
        Run(c.clearsAfter - kStep);
        EXPECT_TRUE(object && object->ActiveSelf()) << "too early";
        EXPECT_TRUE(calls.lines.empty());
        Run(kStep);
        EXPECT_EQ(calls.Take(), std::vector<std::string>{c.name});
        // Destroy leaves the reference empty, whereas Hide keeps the object and only switches it
        // off.
        if (c.type == Op::Destroy) EXPECT_FALSE(object);
        else EXPECT_FALSE(object->ActiveSelf());
        Run(2);
        EXPECT_TRUE(calls.Take().empty()) << "once only";
    }
}

// The object stays even though the effect itself is long over after 3 s: a refused delay does not
// fall back to the length of the particles.
TEST_F(ParticleSystemControlTest, a_negative_delay_is_refused_with_an_error) {
    pk::Log::Capture log;
    auto& control = Make("Fx", Once(1, 1), ParticleSystemOperateType::Destroy, -1);
    Run(3);
    EXPECT_TRUE(control.Owner().ActiveSelf());
    EXPECT_TRUE(log.Contains("negative delay", pk::LogLevel::Error));
}

// The wait of 1 s runs from the first start. The second Play comes at 0.5 s; at 0.875 s the object
// is still shown, and at 1 s it is hidden. Had the second call restarted the wait, that would have
// come at 1.5 s.
TEST_F(ParticleSystemControlTest, play_shows_and_plays_all_and_a_later_play_does_not_restart_the_wait) {
    ParticleSettings still = Once(1, 1);
    still.playOnAwake = false;
    auto& control = Make("Fx", still, ParticleSystemOperateType::Hide, 1);
    auto& child = engine.CreateObject("Child", &control.Owner()).AddComponent<ParticleSystem>(still);
    // Hidden before its first frame, so the control has not started yet. Play has to show the
    // object itself before anything can run.
    control.Owner().SetActive(false);

    control.Play([this] { calls.lines.push_back("first"); });
    EXPECT_TRUE(control.Owner().ActiveSelf());
    EXPECT_TRUE(control.GetComponent<ParticleSystem>()->IsPlaying());
    EXPECT_TRUE(child.IsPlaying());

    Run(kStep);  // starts
    Run(0.5);
    // The newest callback answers, at the time of the first wait.
    auto& screen = engine.CreateObject("Screen");
    // This callback replaces "first" and is tied to an object that is destroyed next. So neither
    // line may appear, yet the hiding must go ahead.
    control.Play(Callback<void()>(pk::Ref<pk::SceneObject>(screen), [this] { calls.lines.push_back("dead"); }));
    engine.Destroy(screen);
    Run(0.375);
    EXPECT_TRUE(control.Owner().ActiveSelf());
    Run(kStep);
    EXPECT_FALSE(control.Owner().ActiveSelf()) << "hidden even though its callback's target is gone";
    EXPECT_TRUE(calls.Take().empty());
}

// --- ParticleSystemInfo ------------------------------------------------------

class ParticleSystemInfoTest : public EffectsTest {
protected:
    // Made by a template, as the game places them, so `status` is set before it wakes.
    ParticleSystemInfo& Make(ParticleSystemStatus status, ParticleSettings settings = Once(1, 0.5f)) {
        // Each call registers its own template, because the status and settings are part of what
        // the template builds.
        const std::string path = "Fx/Info" + std::to_string(_made++);
        engine.Templates().Register(path, [status, settings](pk::SceneObject& o) {
            o.AddComponent<ParticleSystem>(settings);
            o.AddComponent<ParticleSystemInfo>().status = status;
        });
        auto* info = engine.Instantiate(path)->GetComponent<ParticleSystemInfo>();
        info->AddPlayCompletedCallback([this] { calls.lines.push_back("completed"); });
        return *info;
    }
    static ParticleSystem& Particle(const ParticleSystemInfo& info) { return *info.GetComponent<ParticleSystem>(); }

    Calls calls;
    int _made = 0;
};

// The status must win over what the particle system would do by itself on waking. It is read right
// after Instantiate, with no frame in between, and applying it must not count as a completed play.
TEST_F(ParticleSystemInfoTest, waking_applies_the_status_set_by_the_template) {
    struct Case {
        ParticleSystemStatus status;
        bool playing, paused, stopped;
    };
    const Case cases[] = {
        {ParticleSystemStatus::Playing, true, false, false},
        {ParticleSystemStatus::Pause, false, true, false},
        {ParticleSystemStatus::Stop, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        auto& info = Make(c.status);
        EXPECT_EQ(Particle(info).IsPlaying(), c.playing);
        EXPECT_EQ(Particle(info).IsPaused(), c.paused);
        EXPECT_EQ(Particle(info).IsStopped(), c.stopped);
        EXPECT_EQ(info.status, c.status);
        EXPECT_TRUE(calls.Take().empty());
    }
}

// The default effect lasts 1 s, the longer of its cycle of 1 and its life of 0.5, and the offset
// is added on top. With 0.5 it still plays at 1.375 s and stops at 1.5 s.
TEST_F(ParticleSystemInfoTest, play_once_stops_after_the_effect_and_the_offset_and_calls_back_once) {
    for (float offset : {0.0f, 0.5f}) {
        SCOPED_TRACE(offset);
        auto& info = Make(ParticleSystemStatus::Stop);
        info.PlayOnce(false, offset);
        EXPECT_EQ(info.status, ParticleSystemStatus::Playing);
        EXPECT_TRUE(Particle(info).IsPlaying());
        Run(1 + offset - kStep);
        EXPECT_EQ(info.status, ParticleSystemStatus::Playing);
        Run(kStep);
        EXPECT_EQ(info.status, ParticleSystemStatus::Stop);
        EXPECT_TRUE(Particle(info).IsStopped());
        EXPECT_EQ(calls.Take(), std::vector<std::string>{"completed"});
        info.Stop();
        EXPECT_TRUE(calls.Take().empty()) << "the callback is cleared once it ran";
    }
}

// The stop planned for 1 s must not end a pause made at 0.5 s, so at 1.5 s the effect is still
// paused and nothing was called. AddDuration(1) at 0.5 s plans a new stop at 0.5 + 1 = 1.5 s: at
// 1.375 s the effect still plays.
TEST_F(ParticleSystemInfoTest, a_pause_or_a_new_duration_before_the_end_overrides_the_scheduled_stop) {
    auto& paused = Make(ParticleSystemStatus::Stop);
    paused.PlayOnce();
    Run(0.5);
    paused.Pause();
    Run(1);
    EXPECT_EQ(paused.status, ParticleSystemStatus::Pause);
    EXPECT_TRUE(Particle(paused).IsPaused());
    EXPECT_TRUE(calls.Take().empty());

    auto& extended = Make(ParticleSystemStatus::Stop);
    extended.PlayOnce();
    Run(0.5);
    extended.AddDuration(1);
    Run(0.875);
    EXPECT_EQ(extended.status, ParticleSystemStatus::Playing) << "the first stop was cancelled";
    Run(kStep);
    EXPECT_EQ(extended.status, ParticleSystemStatus::Stop);
    EXPECT_EQ(calls.Take(), std::vector<std::string>{"completed"});
}

// The effect stops at 1 s and the object goes at 1 + 2 = 3 s. The callback waits for the removal
// and does not run at the stop, so it may not rely on the object still being there.
TEST_F(ParticleSystemInfoTest, a_destroying_stop_removes_the_object_two_seconds_later_then_calls_back) {
    auto& info = Make(ParticleSystemStatus::Stop);
    const pk::Ref<pk::SceneObject> object(info.Owner());
    info.PlayOnce(true);
    Run(1);
    EXPECT_TRUE(Particle(info).IsStopped());
    EXPECT_TRUE(calls.lines.empty());
    // Playing again does not call off a removal already on its way.
    info.PlayOnce(true);
    Run(2 - kStep);
    EXPECT_TRUE(object);
    EXPECT_TRUE(calls.lines.empty());
    Run(kStep);
    EXPECT_FALSE(object);
    EXPECT_EQ(calls.Take(), std::vector<std::string>{"completed"});
    // Long enough for a stop or removal planned by the second PlayOnce to show itself with a
    // second call, which must not come.
    Run(3);
    EXPECT_TRUE(calls.Take().empty());
}

TEST_F(ParticleSystemInfoTest, endless_effects_dead_callbacks_and_destroyed_objects_call_nothing) {
    ParticleSettings looping;
    auto& endless = Make(ParticleSystemStatus::Stop, looping);
    endless.PlayOnce();
    Run(5);
    EXPECT_EQ(endless.status, ParticleSystemStatus::Playing) << "a looping effect has no end to wait for";

    auto& gone = Make(ParticleSystemStatus::Stop);
    gone.PlayOnce();
    // Destroyed with a stop still planned: the wait must end with the object and neither touch it
    // nor report a completion.
    engine.Destroy(gone.Owner());
    Run(3);
    EXPECT_TRUE(calls.Take().empty());

    auto& screen = engine.CreateObject("Screen");
    auto& orphan = Make(ParticleSystemStatus::Stop);
    // Takes the place of the callback added in Make, so after Stop neither "completed" nor "dead"
    // may appear.
    orphan.AddPlayCompletedCallback(
        Callback<void()>(pk::Ref<pk::SceneObject>(screen), [this] { calls.lines.push_back("dead"); }));
    engine.Destroy(screen);
    // Lets the destruction of the screen take effect before the stop asks for the callback. The
    // status still changes to Stop: a dead callback does not hold up the stop itself.
    Run(kStep);
    orphan.Stop();
    EXPECT_EQ(orphan.status, ParticleSystemStatus::Stop);
    EXPECT_TRUE(calls.Take().empty());
}

} // namespace
