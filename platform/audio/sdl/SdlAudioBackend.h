#pragma once

#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace pk {

class MixerDevice;
struct MixerLibrary;

// Sound through SDL2_mixer: each voice plays on a mixer channel. Only one
// can be open at a time, as SDL_mixer has one device per process. The device
// finishes opening in the background (see MixerDevice); a voice is the first
// thing that waits for it.
class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // The SDL backend on the default device; when that cannot be opened
    // (no device, no driver, already open), a null backend and a warning.
    static std::shared_ptr<AudioBackend> Open();

    explicit SdlAudioBackend(std::shared_ptr<MixerDevice> device);
    ~SdlAudioBackend() override;

    std::string_view Name() const override { return "sdl"; }
    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file, std::string name) override;
    VoiceId Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsActive(VoiceId voice) const override;

private:
    struct Channel {
        VoiceId voice = 0;
        std::shared_ptr<AudioClip> clip;  // keeps its samples alive while the channel may play them
    };
    int ChannelOf(VoiceId voice) const;  // -1 when the voice no longer owns one
    // Waits for the device; nullptr, with the reason logged once, when it did not open.
    const MixerLibrary* Mixer();

    std::shared_ptr<MixerDevice> _device;
    std::vector<Channel> _channels;
    VoiceId _nextVoice = 1;
    bool _failureLogged = false;
};

} // namespace pk
