/*
 * Runs the SDL backend on SDL's dummy driver, so its opening, voices and failures can be tested
 * without a sound card. Open returns a backend even when the device fails, namely the null one, so
 * the tests check Name before they rely on SDL behaviour. Only one device can be open at a time: a
 * backend has to be released before the next Open can succeed. Playback follows real time here,
 * not a manual clock, which is why one test polls with a deadline. Errors collects warnings and
 * errors, so an empty result means nothing went wrong.
 */
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/sdl/SdlAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {
// The dummy driver opens without a sound card and consumes samples in real time.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    SdlAudioBackendTest() {
        // Set before any Open, because SDL reads the variable when its audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    }
    ~SdlAudioBackendTest() override {
        // Lets go of an installed device, so the next test can open its own.
        pk::Audio::Install(nullptr);
        unsetenv("SDL_AUDIODRIVER");
    }
};

// Joins what was logged above Info, both for comparing with "" and as the message of a failed
// check.
std::string Errors(const pk::Log::Capture& capture) {
    std::string out;
    for (const auto& e : capture.Entries())
        if (e.level != pk::LogLevel::Info) out += e.text + "\n";
    return out;
}
} // namespace

TEST_F(SdlAudioBackendTest, opens_on_the_dummy_driver_and_plays_pauses_and_stops_a_generated_wav) {
    pk::Log::Capture capture;
    const auto backend = pk::SdlAudioBackend::Open();
    ASSERT_EQ(backend->Name(), "sdl") << Errors(capture);
    const auto file = pk::Resources::Resolve("Audio/bgm1", ".wav");
    ASSERT_TRUE(file);
    const auto clip = backend->LoadClip(*file, "Audio/bgm1");
    ASSERT_TRUE(clip) << Errors(capture);
    // The clip is 16 s long, so it cannot run out during the checks below, which do not wait.
    EXPECT_NEAR(clip->Length(), 16.0, 0.01);  // resampled to the device rate, same duration

    const pk::VoiceId voice = backend->Start(clip, false, 0.5f);
    ASSERT_NE(voice, 0u) << Errors(capture);
    EXPECT_TRUE(backend->IsActive(voice));
    backend->Pause(voice);
    // Active means not yet ended or stopped; a paused voice still counts.
    EXPECT_TRUE(backend->IsActive(voice));
    backend->Resume(voice);
    backend->SetVolume(voice, 1.0f);
    EXPECT_TRUE(backend->IsActive(voice));
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsActive(voice));
    backend->Stop(voice);  // a finished voice is ignored
    EXPECT_EQ(Errors(capture), "");
}

TEST_F(SdlAudioBackendTest, a_short_clip_ends_on_its_own_and_its_channel_goes_to_the_next_voice) {
    const auto backend = pk::SdlAudioBackend::Open();
    ASSERT_EQ(backend->Name(), "sdl");
    const auto clip = backend->LoadClip(*pk::Resources::Resolve("Audio/button", ".wav"), "Audio/button");
    ASSERT_TRUE(clip);
    const pk::VoiceId first = backend->Start(clip, false, 1.0f);
    ASSERT_NE(first, 0u);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The clip ends in real time. The deadline turns a voice that never ends into a failed check
    // instead of a hanging test.
    while (backend->IsActive(first) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(backend->IsActive(first));

    // Looping, so it cannot end by itself before the last check.
    const pk::VoiceId second = backend->Start(clip, true, 1.0f);
    ASSERT_NE(second, 0u);
    // A voice id stays with its one playback. If it merely named the channel, this call would stop
    // the second voice.
    backend->Stop(first);  // must not silence the voice now on its old channel
    EXPECT_TRUE(backend->IsActive(second));
}

TEST_F(SdlAudioBackendTest, an_audio_source_plays_through_the_installed_device) {
    // The global slot keeps the backend alive; the fixture's destructor clears it, after the
    // engine of this test is gone.
    pk::Audio::Install(pk::SdlAudioBackend::Open());
    ASSERT_EQ(pk::Audio::Backend().Name(), "sdl");
    pk::ManualClock clock;
    pk::Engine engine(clock);
    auto& source = engine.CreateObject("music").AddComponent<pk::AudioSource>();
    pk::Log::Capture capture;
    source.SetClip(pk::Audio::LoadClip("Audio/bgm1"));
    // Keeps the source playing however long the steps below take.
    source.SetLoop(true);
    source.Play();
    engine.Frame();
    EXPECT_TRUE(source.IsPlaying());
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Errors(capture), "");
}

TEST_F(SdlAudioBackendTest, a_file_that_does_not_decode_is_a_logged_error_and_no_clip) {
    const auto backend = pk::SdlAudioBackend::Open();
    ASSERT_EQ(backend->Name(), "sdl");
    const auto file = std::filesystem::temp_directory_path() / ("pk_sdl_audio_" + std::to_string(::getpid()) + ".wav");
    std::ofstream(file, std::ios::binary) << "RIFF....WAVEnot really";
    pk::Log::Capture capture;
    EXPECT_FALSE(backend->LoadClip(file, "Audio/broken"));
    EXPECT_FALSE(backend->LoadClip(file.string() + ".missing", "Audio/missing"));
    // One entry for each failed load, the damaged file and the missing one.
    EXPECT_EQ(capture.Entries().size(), 2u);
    EXPECT_TRUE(capture.Contains("cannot load clip", pk::LogLevel::Error));
    std::filesystem::remove(file);
}

TEST_F(SdlAudioBackendTest, a_device_that_cannot_open_falls_back_to_the_null_backend_with_a_warning) {
    {
        setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
        pk::Log::Capture capture;
        EXPECT_EQ(pk::SdlAudioBackend::Open()->Name(), "null");
        EXPECT_TRUE(capture.Contains("cannot open the audio device", pk::LogLevel::Warning));
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Held in a variable so that the device is still in use when Open is called again below.
    const auto open = pk::SdlAudioBackend::Open();
    ASSERT_EQ(open->Name(), "sdl");
    pk::Log::Capture capture;
    EXPECT_EQ(pk::SdlAudioBackend::Open()->Name(), "null");
    EXPECT_TRUE(capture.Contains("already open", pk::LogLevel::Warning));
}

TEST_F(SdlAudioBackendTest, a_clip_decodes_on_its_first_play_and_a_decode_failure_is_logged_once) {
    const auto backend = pk::SdlAudioBackend::Open();
    ASSERT_EQ(backend->Name(), "sdl");
    const auto file = std::filesystem::temp_directory_path() / ("pk_sdl_lazy_" + std::to_string(::getpid()) + ".wav");
    // Works on a copy, because the file is deleted below and the asset has to stay.
    std::filesystem::copy_file(*pk::Resources::Resolve("Audio/button", ".wav"), file,
                               std::filesystem::copy_options::overwrite_existing);
    const auto clip = backend->LoadClip(file, "Audio/button");
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->Length(), 0.0);
    // Only the header was read: with the file gone the samples never arrive.
    std::filesystem::remove(file);
    pk::Log::Capture capture;
    EXPECT_EQ(backend->Start(clip, false, 1.0f), 0u);
    // The second try fails as well but adds no entry: the clip remembers its failure, so a sound
    // played often does not fill the log.
    EXPECT_EQ(backend->Start(clip, false, 1.0f), 0u);
    ASSERT_EQ(capture.Entries().size(), 1u) << Errors(capture);
    EXPECT_TRUE(capture.Contains("cannot decode clip", pk::LogLevel::Error));

    // A new clip under the same name plays, so the failure belongs to the clip object and not to
    // the name or the backend.
    const auto played = backend->LoadClip(*pk::Resources::Resolve("Audio/button", ".wav"), "Audio/button");
    EXPECT_NE(backend->Start(played, false, 1.0f), 0u);
}

TEST_F(SdlAudioBackendTest, a_machine_without_a_sound_device_starts_silently_with_one_line) {
    // The ALSA driver lists no device where the kernel has no sound card.
    if (std::filesystem::exists("/proc/asound/cards") || std::filesystem::exists("/dev/snd"))
        GTEST_SKIP() << "this machine has a sound card";
    // Asks for a real driver, whose failure is reported as a missing device and not as a general
    // open error.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    pk::Log::Capture capture;
    // The ALSA library writes its own messages to stderr, past the log. They are collected here to
    // check that none gets through.
    testing::internal::CaptureStderr();
    const auto backend = pk::SdlAudioBackend::Open();
    // Ends the redirection, so later output, including gtest's own, goes to stderr again.
    const std::string noise = testing::internal::GetCapturedStderr();
    EXPECT_EQ(backend->Name(), "null");
    ASSERT_EQ(capture.Entries().size(), 1u) << Errors(capture);
    EXPECT_TRUE(capture.Contains("no sound device; playing silently", pk::LogLevel::Warning));
    EXPECT_EQ(noise.find("ALSA"), std::string::npos) << noise;
    // Nothing stays open: a driver that has a device still opens afterwards.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A leftover from the failed attempt would make this Open fall back to the null backend.
    EXPECT_EQ(pk::SdlAudioBackend::Open()->Name(), "sdl");
}

TEST_F(SdlAudioBackendTest, a_device_closed_before_it_finished_opening_lets_the_next_one_play) {
    // The backend is a temporary that is destroyed at the end of the statement, so it closes right
    // after opening. Several rounds give a timing problem more chances to show.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Nothing here waits for the device before it closes.
        ASSERT_EQ(pk::SdlAudioBackend::Open()->Name(), "sdl");
    }
    pk::Log::Capture capture;
    const auto backend = pk::SdlAudioBackend::Open();
    ASSERT_EQ(backend->Name(), "sdl") << Errors(capture);
    const auto clip = backend->LoadClip(*pk::Resources::Resolve("Audio/button", ".wav"), "Audio/button");
    // Looping, so the voice is sure to be active when it is checked.
    const pk::VoiceId voice = backend->Start(clip, true, 1.0f);
    ASSERT_NE(voice, 0u) << Errors(capture);
    EXPECT_TRUE(backend->IsActive(voice));
    EXPECT_EQ(Errors(capture), "");
}
