/*
 * Drives pk::AudioSource through playing, pausing, delays, volume and shutdown, and checks both
 * what the source says and what it asked of the backend. The longer sequences are tables of Step,
 * which Run carries out one by one with Apply. Time moves only through the fixture's Wait, so the
 * lengths and delays in the tables can be added up by hand. Comparing the list of backend requests
 * also shows a surplus start or stop that IsPlaying would hide.
 */
#include "AudioFixture.h"

#include "platform/engine/Log.h"

#include <cmath>
#include <functional>
#include <limits>

using Op = pk::NullAudioBackend::Op;

namespace {
// The order must match the table in Name, which is indexed by these values.
enum class Do { Play, PlayDelayed, Pause, UnPause, Stop, Wait };

// One action and the state expected right after it.
struct Step {
    Do action;
    double seconds;  // the delay of PlayDelayed, the time of Wait
    bool playing;    // IsPlaying afterwards
    int starts;      // voices started on the backend so far
};

// The wait comes in as a function because Wait is a protected member of the fixture and this is a
// free function.
void Apply(pk::AudioSource& source, const Step& step, const std::function<void(double)>& wait) {
    switch (step.action) {
    case Do::Play: source.Play(); break;
    case Do::PlayDelayed: source.PlayDelayed(step.seconds); break;
    case Do::Pause: source.Pause(); break;
    case Do::UnPause: source.UnPause(); break;
    case Do::Stop: source.Stop(); break;
    case Do::Wait: wait(step.seconds); break;
    }
}

const char* Name(Do d) {
    static const char* names[] = {"Play", "PlayDelayed", "Pause", "UnPause", "Stop", "Wait"};
    return names[static_cast<int>(d)];
}
} // namespace

class AudioSourceTest : public AudioFixture {
protected:
    // The count of starts runs from the beginning of the test, not per step. A clip that restarts
    // without being told to therefore fails at the step where it happens.
    void Run(pk::AudioSource& source, const std::vector<Step>& steps) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            Apply(source, s, [this](double t) { Wait(t); });
            int starts = 0;
            for (Op op : Ops()) starts += op == Op::Start;
            EXPECT_EQ(source.IsPlaying(), s.playing) << "step " << i << ": " << Name(s.action) << " " << s.seconds;
            EXPECT_EQ(starts, s.starts) << "step " << i << ": " << Name(s.action) << " " << s.seconds;
        }
    }
};

TEST_F(AudioSourceTest, play_pause_unpause_stop_and_the_clip_end) {
    auto& source = Source();
    source.SetClip(Clip(1.0));
    // The clip lasts 1.0 s. 0.4 + 0.5 makes 0.9 played, and 0.2 more passes the end; the 5.0 s
    // paused in between add nothing. Playing again after 0.5 s starts a new voice, and 0.7 s later
    // it is still running, which it could not be had the old position been kept, since 1.2 is past
    // the end. UnPause revives neither an ended nor a stopped clip.
    Run(source, {
                    {Do::Wait, 0.1, false, 0},
                    {Do::Play, 0, true, 1},
                    {Do::Wait, 0.4, true, 1},
                    {Do::Pause, 0, false, 1},
                    {Do::Pause, 0, false, 1},
                    {Do::Wait, 5.0, false, 1},  // time paused does not count
                    {Do::UnPause, 0, true, 1},
                    {Do::UnPause, 0, true, 1},
                    {Do::Wait, 0.5, true, 1},   // 0.9 s played
                    {Do::Wait, 0.2, false, 1},  // 1.1 s: the clip has ended
                    {Do::UnPause, 0, false, 1},
                    {Do::Pause, 0, false, 1},
                    {Do::Play, 0, true, 2},
                    {Do::Wait, 0.5, true, 2},
                    {Do::Play, 0, true, 3},     // from the beginning again
                    {Do::Wait, 0.7, true, 3},
                    {Do::Stop, 0, false, 3},
                    {Do::UnPause, 0, false, 3},
                    {Do::Wait, 2.0, false, 3},
                });
}

TEST_F(AudioSourceTest, delayed_play_waits_then_plays_the_whole_clip) {
    auto& source = Source();
    source.SetClip(Clip(1.0));
    // Mostly fractions that binary floating point holds exactly, so 0.25 + 0.125 + 0.125 reaches
    // 0.5 without rounding and the start falls in that very frame. The clip then has its full
    // second: still playing after 0.875, over after 1.125. The 0.6 s wait after Play is longer
    // than the replaced delay of 0.5, so a delay that survived would show as a third start.
    Run(source, {
                    {Do::PlayDelayed, 0.5, true, 0},  // waiting counts as playing
                    {Do::Wait, 0.25, true, 0},
                    {Do::Pause, 0, false, 0},
                    {Do::Wait, 4.0, false, 0},        // the wait is paused too
                    {Do::UnPause, 0, true, 0},
                    {Do::Wait, 0.125, true, 0},       // 0.375 of 0.5 waited
                    {Do::Wait, 0.125, true, 1},       // starts now
                    {Do::Wait, 0.875, true, 1},
                    {Do::Wait, 0.25, false, 1},
                    {Do::PlayDelayed, 0.5, true, 1},
                    {Do::Stop, 0, false, 1},          // a stopped wait never plays
                    {Do::Wait, 1.0, false, 1},
                    {Do::PlayDelayed, 0.5, true, 1},
                    {Do::Play, 0, true, 2},           // replaces the wait
                    {Do::Wait, 0.6, true, 2},
                    {Do::PlayDelayed, 0, true, 3},    // no delay: at once
                    {Do::PlayDelayed, -1, true, 4},
                });
}

TEST_F(AudioSourceTest, a_looping_clip_plays_until_stopped) {
    auto& source = Source();
    source.SetClip(Clip(1.0));
    source.SetLoop(true);
    source.Play();
    // Read directly after Play, while the start is still the latest request.
    const pk::VoiceId voice = backend->Requests().back().voice;
    EXPECT_TRUE(backend->Requests().back().loop);
    Wait(10.25);
    EXPECT_TRUE(source.IsPlaying());
    // 10.25 s in a clip of 1.0 s is ten full rounds and 0.25 into the next.
    EXPECT_NEAR(backend->Position(voice), 0.25, 1e-9);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // One start for all rounds: the backend repeats the clip, the source does not start it anew.
    EXPECT_EQ(Ops(), (std::vector<Op>{Op::Start, Op::Stop}));
}

TEST_F(AudioSourceTest, loop_and_clip_changes_apply_to_the_next_play_and_a_new_clip_stops_the_old) {
    auto& source = Source();
    source.SetClip(Clip(1.0, "Audio/a"));
    source.Play();
    source.SetLoop(true);
    Wait(1.5);
    EXPECT_FALSE(source.IsPlaying());  // started without a loop
    source.Play();
    source.SetClip(Clip(1.0, "Audio/b"));
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    // The first play ended by itself and so has no stop. The one stop belongs to the second play
    // and comes from SetClip. The size has to be right before the entries are read by index.
    ASSERT_EQ(Ops(), (std::vector<Op>{Op::Start, Op::Start, Op::Stop, Op::Start}));
    EXPECT_EQ(backend->Requests()[2].clip, "Audio/a");
    EXPECT_EQ(backend->Requests()[3].clip, "Audio/b");
    EXPECT_TRUE(backend->Requests()[3].loop);
}

TEST_F(AudioSourceTest, volume_is_clamped_and_heard_at_once) {
    auto& source = Source();
    source.SetClip(Clip(5.0));
    source.Play();
    const pk::VoiceId voice = backend->Requests().back().voice;
    struct Case {
        float set;
        float expected;
    };
    // The order matters: the last two values are refused and must leave the 0.75 set just before
    // them.
    const Case cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {0.75f, 0.75f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.75f},
                          {std::numeric_limits<float>::infinity(), 0.75f}};
    for (const auto& c : cases) {
        // A new capture per case, so an error from an earlier value cannot count for this one.
        pk::Log::Capture capture;
        source.SetVolume(c.set);
        EXPECT_EQ(source.Volume(), c.expected) << c.set;
        EXPECT_EQ(backend->VolumeOf(voice), c.expected) << c.set;
        // Values outside 0 to 1 are clamped without an error; only NaN and infinity are reported.
        EXPECT_EQ(capture.Contains("volume", pk::LogLevel::Error), !std::isfinite(c.set)) << c.set;
    }
    // With no voice running the volume is kept and goes out with the next start.
    source.Stop();
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_EQ(backend->Requests().back().volume, 0.5f);
}

TEST_F(AudioSourceTest, without_a_clip_a_source_is_silent) {
    auto& source = Source();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.PlayDelayed(0.5);
    EXPECT_FALSE(source.IsPlaying());
    // Longer than the delay of 0.5, so a wait that had been accepted would have come due.
    Wait(1.0);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(backend->Requests().empty());
}

TEST_F(AudioSourceTest, a_delay_that_is_not_a_number_plays_nothing_and_logs_an_error) {
    auto& source = Source();
    source.SetClip(Clip(1.0));
    pk::Log::Capture capture;
    source.PlayDelayed(std::numeric_limits<double>::quiet_NaN());
    // A frame has to run to show that no wait was left pending.
    Wait(1.0);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(capture.Contains("delay", pk::LogLevel::Error));
    EXPECT_TRUE(backend->Requests().empty());
}

TEST_F(AudioSourceTest, deactivating_disabling_or_destroying_stops_and_a_disabled_source_refuses_to_play) {
    struct Case {
        const char* what;
        std::function<void(pk::AudioSource&)> act;
    };
    const Case cases[] = {
        {"deactivate", [](pk::AudioSource& s) { s.Owner().SetActive(false); }},
        {"disable", [](pk::AudioSource& s) { s.SetEnabled(false); }},
        {"destroy", [](pk::AudioSource& s) { pk::DestroyImmediate(s.Owner()); }},
    };
    for (const auto& c : cases) {
        // The backend is shared by the cases; clearing it makes the lists below belong to this
        // case alone.
        backend->ClearRequests();
        auto& source = Source(c.what);
        source.SetClip(Clip(1.0));
        source.Play();
        // Becomes empty when the source is destroyed, which the plain reference cannot tell.
        const pk::Ref<pk::AudioSource> ref(source);
        c.act(source);
        EXPECT_EQ(Ops(), (std::vector<Op>{Op::Start, Op::Stop})) << c.what;
        // After "destroy" the reference refers to nothing, so source must not be touched any more.
        if (!ref) continue;
        EXPECT_FALSE(source.IsPlaying()) << c.what;
        pk::Log::Capture capture;
        source.Play();
        source.PlayDelayed(0.2);
        // Outlasts the 0.2 s delay, so a delayed play that was not refused would appear as another
        // start.
        Wait(0.5);
        EXPECT_FALSE(source.IsPlaying()) << c.what;
        EXPECT_TRUE(capture.Contains("disabled audio source", pk::LogLevel::Warning)) << c.what;
        EXPECT_EQ(Ops(), (std::vector<Op>{Op::Start, Op::Stop})) << c.what;
    }
}

TEST_F(AudioSourceTest, a_playing_source_keeps_its_backend_when_another_is_installed) {
    auto& source = Source();
    source.SetClip(Clip(5.0));
    source.Play();
    auto other = std::make_shared<pk::NullAudioBackend>();
    pk::Audio::Install(other);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    // Ops reads the fixture's backend, the first one: the stop went to where the voice was
    // started.
    EXPECT_EQ(Ops(), (std::vector<Op>{Op::Start, Op::Stop}));
    EXPECT_TRUE(other->Requests().empty());

    // The old backend's clip does not play on the new one.
    pk::Log::Capture capture;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(capture.Contains("another audio backend", pk::LogLevel::Error));
}
