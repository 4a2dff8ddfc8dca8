#include "platform/audio/sdl/SdlAudioBackend.h"

#include "platform/audio/null/NullAudioBackend.h"
#include "platform/audio/sdl/MixerDevice.h"
#include "platform/engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace pk {
namespace {
// Holds the device too: the chunk must be freed before the mixer closes.
class SdlClip final : public AudioClip {
public:
    SdlClip(std::string name, double length, std::uint64_t serial, Mix_Chunk* chunk,
            std::shared_ptr<MixerDevice> device)
        : AudioClip(std::move(name), length, serial), _chunk(chunk), _device(std::move(device)) {}
    ~SdlClip() override { Mix_FreeChunk(_chunk); }
    Mix_Chunk* Chunk() const { return _chunk; }

private:
    Mix_Chunk* _chunk;
    std::shared_ptr<MixerDevice> _device;
};

int MixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }
} // namespace

std::shared_ptr<AudioBackend> SdlAudioBackend::Open() {
    std::string error;
    std::shared_ptr<MixerDevice> device = MixerDevice::Open(kChannels, error);
    if (!device) {
        Log::Warning("audio: cannot open the audio device (" + error + "); playing silently");
        return std::make_shared<NullAudioBackend>();
    }
    return std::make_shared<SdlAudioBackend>(std::move(device));
}

SdlAudioBackend::SdlAudioBackend(std::shared_ptr<MixerDevice> device)
    : _device(std::move(device)), _channels(kChannels) {}

SdlAudioBackend::~SdlAudioBackend() { Mix_HaltChannel(-1); }

std::shared_ptr<AudioClip> SdlAudioBackend::LoadClip(const std::filesystem::path& file, std::string name) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) {
        Log::Error("audio: cannot load clip " + file.string() + ": " + Mix_GetError());
        return nullptr;
    }
    const double frames = static_cast<double>(chunk->alen) / _device->BytesPerFrame();
    return std::make_shared<SdlClip>(std::move(name), frames / _device->Frequency(), Serial(), chunk, _device);
}

VoiceId SdlAudioBackend::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (!clip || !Owns(*clip)) return 0;
    for (int i = 0; i < kChannels; ++i) {
        if (Mix_Playing(i)) continue;
        // Set while the channel is silent, so the first samples already have it.
        Mix_Volume(i, MixVolume(volume));
        if (Mix_PlayChannel(i, static_cast<const SdlClip&>(*clip).Chunk(), loop ? -1 : 0) != i) {
            Log::Error("audio: cannot play clip \"" + clip->Name() + "\": " + Mix_GetError());
            return 0;
        }
        const VoiceId id = _nextVoice++;
        _channels[static_cast<std::size_t>(i)] = {id, clip};
        return id;
    }
    Log::Error("audio: all " + std::to_string(kChannels) + " channels busy; clip \"" + clip->Name() + "\" not played");
    return 0;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (int i = 0; i < kChannels; ++i)
        if (_channels[static_cast<std::size_t>(i)].voice == voice) return i;
    return -1;
}

void SdlAudioBackend::Pause(VoiceId voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlAudioBackend::Resume(VoiceId voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlAudioBackend::Stop(VoiceId voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    _channels[static_cast<std::size_t>(ch)] = {};
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

bool SdlAudioBackend::IsActive(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;  // counts a paused channel
}

} // namespace pk
