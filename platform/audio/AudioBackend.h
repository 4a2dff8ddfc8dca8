#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pk {

// One playback of a clip on a backend; 0 is none.
using VoiceId = std::uint64_t;

// Where sound goes: the device (SDL_mixer) or nowhere (the null backend).
// Voices start at once and from the beginning; delays, clip choice and the
// play state live in AudioSource. Unknown or finished voice ids are ignored.
class AudioBackend {
public:
    AudioBackend();
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    virtual std::string_view Name() const = 0;
    // Unique among every backend of the run: clips carry it, so a clip made
    // by one backend is never handed to another's decoder data.
    std::uint64_t Serial() const { return _serial; }

    // Decodes a clip file (WAV or Ogg Vorbis); nullptr after a logged error
    // when it cannot.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file, std::string name) = 0;
    // volume in [0, 1]. 0 after a logged error when the voice cannot start.
    virtual VoiceId Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Started and neither finished nor stopped; a paused voice is active.
    virtual bool IsActive(VoiceId voice) const = 0;

protected:
    // False, with a logged error, for a clip made by another backend.
    bool Owns(const AudioClip& clip) const;

private:
    std::uint64_t _serial;
};

} // namespace pk
