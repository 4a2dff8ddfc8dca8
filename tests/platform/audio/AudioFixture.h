/*
 * Gives the audio tests an engine whose time they control and a backend that records requests
 * instead of making sound. A test gets a source from Source, hands it a Clip, moves time with Wait
 * and reads the outcome from Ops or from the backend itself. WaveBytes builds real sound files for
 * the tests that load from disk. The installed backend and the resource root are global, so the
 * constructor sets both for each test.
 */
#pragma once

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// A RIFF WAVE file of 16-bit PCM silence.
inline std::string WaveBytes(double seconds, int rate = 22050, int channels = 1) {
    // The fraction of a frame is cut off: 0.5 s at 22050 gives 11025 frames, and with one channel
    // 22050 bytes of data.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t data = frames * 2u * static_cast<std::uint32_t>(channels);
    std::string s;
    // WAVE numbers are little-endian, low byte first; writing them byte by byte does not depend on
    // the host.
    auto u16 = [&](std::uint32_t v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>(v >> 8 & 0xFF);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    s += "RIFF";
    // The size counts what follows this field: 36 more header bytes and the data. The complete
    // header is 44 bytes, and tests patch it by offset: encoding at 20, rate at 24, data chunk at
    // 36.
    u32(36 + data);
    s += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint32_t>(channels * 2));
    u16(16);
    s += "data";
    u32(data);
    s.append(data, '\0');
    return s;
}

// A headless engine on a virtual clock, a fresh null backend installed and
// a resource folder of its own.
class AudioFixture : public ::testing::Test {
protected:
    // The members below are already built when this body runs, so backend and root can be used
    // here.
    AudioFixture() {
        pk::Audio::Install(backend);
        std::filesystem::create_directories(root / "Audio");
        pk::Resources::SetRoot(root);
    }
    ~AudioFixture() override {
        // Runs before the members are destroyed: the engine and its sources still exist when the
        // backend is uninstalled.
        pk::Audio::Install(nullptr);
        std::filesystem::remove_all(root);
    }

    void WriteFile(const std::string& relative, const std::string& bytes) {
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }
    // A clip of the installed backend, without a file.
    std::shared_ptr<pk::AudioClip> Clip(double seconds, std::string name = "Audio/test") {
        // The serial ties the clip to this backend; a source refuses to play it on a different
        // one.
        return std::make_shared<pk::AudioClip>(std::move(name), seconds, backend->Serial());
    }
    pk::AudioSource& Source(const std::string& name = "speaker") {
        // The engine's object holds the source, so the reference ends with that object.
        return engine.CreateObject(name).AddComponent<pk::AudioSource>();
    }
    // Moves real time on and runs one frame.
    void Wait(double seconds) {
        clock.Advance(seconds);
        // A delayed play starts only when a frame runs, so moving the clock alone would not be
        // enough.
        engine.Frame();
    }
    std::vector<pk::NullAudioBackend::Op> Ops() const {
        std::vector<pk::NullAudioBackend::Op> ops;
        for (const auto& r : backend->Requests()) ops.push_back(r.op);
        return ops;
    }

    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("pk_audio_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Members are destroyed in reverse order, so backend and clock outlive the engine that is
    // declared after them.
    std::shared_ptr<pk::NullAudioBackend> backend = std::make_shared<pk::NullAudioBackend>();
    pk::ManualClock clock;
    pk::Engine engine{clock};
};
