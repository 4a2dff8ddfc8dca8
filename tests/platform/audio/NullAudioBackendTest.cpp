/*
 * Checks the recording backend that the other audio tests rely on: what it notes for each request,
 * and how its voices move with the clock. No frame is run here; time is advanced directly, so
 * requests have to reach the backend at the moment of the call.
 */
#include "AudioFixture.h"

using Op = pk::NullAudioBackend::Op;

TEST_F(AudioFixture, null_backend_records_every_request_with_its_time) {
    auto& source = Source();
    source.SetClip(Clip(3.0, "Audio/bgm1"));
    source.SetLoop(true);
    source.SetVolume(0.8f);
    source.Play();
    clock.Advance(0.5);
    source.SetVolume(0.0f);
    source.Pause();
    clock.Advance(0.25);
    source.UnPause();
    source.Stop();

    struct Expected {
        Op op;
        float volume;
        double at;
    };
    // Loop and volume set before Play make no request of their own; they travel with the start.
    // The times add up from 0.5 and 0.25 to 0.75.
    const Expected expected[] = {
        {Op::Start, 0.8f, 0.0}, {Op::SetVolume, 0.0f, 0.5}, {Op::Pause, 0, 0.5}, {Op::Resume, 0, 0.75},
        {Op::Stop, 0, 0.75},
    };
    const auto& requests = backend->Requests();
    ASSERT_EQ(requests.size(), std::size(expected));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].op, expected[i].op) << i;
        EXPECT_EQ(requests[i].clip, "Audio/bgm1") << i;
        EXPECT_EQ(requests[i].voice, requests[0].voice) << i;
        EXPECT_EQ(requests[i].volume, expected[i].volume) << i;
        EXPECT_DOUBLE_EQ(requests[i].at, expected[i].at) << i;
    }
    EXPECT_TRUE(requests[0].loop);
}

TEST_F(AudioFixture, null_backend_voices_advance_on_the_clock_and_not_while_paused) {
    const auto clip = Clip(2.0);
    const pk::VoiceId a = backend->Start(clip, false, 1);
    const pk::VoiceId b = backend->Start(clip, false, 1);
    EXPECT_NE(a, b);
    clock.Advance(0.5);
    backend->Pause(b);
    // Only a moves on: it reaches 1.5 while b stays at 0.5.
    clock.Advance(1.0);
    EXPECT_DOUBLE_EQ(backend->Position(a), 1.5);
    EXPECT_DOUBLE_EQ(backend->Position(b), 0.5);
    backend->Resume(b);
    clock.Advance(0.75);
    EXPECT_FALSE(backend->IsActive(a));  // 2.25 s: ended
    // 2.25 s have passed, but the position stops at the clip's length.
    EXPECT_DOUBLE_EQ(backend->Position(a), 2.0);
    EXPECT_TRUE(backend->IsActive(b));   // 1.25 s
    clock.Advance(0.75);
    // b has played 0.5 + 0.75 + 0.75 = 2.0 s; reaching the length exactly counts as ended.
    EXPECT_FALSE(backend->IsActive(b));
    EXPECT_FALSE(backend->IsActive(0));
    EXPECT_FALSE(backend->IsActive(12345));
}
