/*
 * Plays clips on a fixed set of mixer channels and maps voice ids to them. LoadClip reads only the
 * header, so it never waits for the device; Start waits for the opening, decodes the clip if
 * needed, takes the first idle channel and records the voice there. The other voice calls look the
 * channel up by id and do nothing once another voice has taken it. The backend and its clips share
 * the device, which closes after the last of them is gone.
 */
#include "platform/audio/sdl/SdlAudioBackend.h"

#include "platform/audio/null/ClipFormat.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/audio/sdl/MixerDevice.h"
#include "platform/audio/sdl/MixerLibrary.h"
#include "platform/engine/Log.h"

#include <SDL.h>

#include <cmath>
#include <optional>

namespace pk {
namespace {
// Decoded on its first play, so start-up reads only headers and a clip that
// never plays costs no samples. Holds the device too: the chunk must be freed
// before the mixer closes.
class SdlClip final : public AudioClip {
public:
    SdlClip(std::string name, double length, std::uint64_t serial, std::filesystem::path file,
            std::shared_ptr<MixerDevice> device)
        : AudioClip(std::move(name), length, serial), _file(std::move(file)), _device(std::move(device)) {}
    // A chunk exists only if the mixer opened, so Mixer() is not null here. The body runs before
    // _device is released, which keeps the mixer open for the free.
    ~SdlClip() override {
        if (_chunk != nullptr) _device->Mixer()->FreeChunk(_chunk);
    }
    // nullptr when the file does not decode (logged once). Only called once
    // the mixer is open.
    Mix_Chunk* Chunk() const {
        // _failed stops a file that does not decode from being read and logged again at each play.
        if (_chunk == nullptr && !_failed) {
            SDL_RWops* file = SDL_RWFromFile(_file.c_str(), "rb");  // the mixer closes it
            _chunk = file != nullptr ? _device->Mixer()->LoadWAV_RW(file, 1) : nullptr;
            _failed = _chunk == nullptr;
            if (_failed) Log::Error("audio: cannot decode clip " + _file.string() + ": " + SDL_GetError());
        }
        return _chunk;
    }

private:
    std::filesystem::path _file;
    std::shared_ptr<MixerDevice> _device;
    mutable Mix_Chunk* _chunk = nullptr;
    mutable bool _failed = false;
};

// Scales 0..1 to the mixer's 0..128: 0.5 gives 64, and 0.3 gives 38.4, rounded to 38.
int MixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }
} // namespace

std::shared_ptr<AudioBackend> SdlAudioBackend::Open() {
    std::string error;
    std::shared_ptr<MixerDevice> device = MixerDevice::Open(kChannels, error);
    if (!device && error == MixerDevice::kNoDevice) {
        Log::Warning("audio: no sound device; playing silently");
        return std::make_shared<NullAudioBackend>();
    }
    if (!device) {
        Log::Warning("audio: cannot open the audio device (" + error + "); playing silently");
        return std::make_shared<NullAudioBackend>();
    }
    return std::make_shared<SdlAudioBackend>(std::move(device));
}

SdlAudioBackend::SdlAudioBackend(std::shared_ptr<MixerDevice> device)
    : _device(std::move(device)), _channels(kChannels) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Clips held elsewhere can keep the device open after the backend is gone, so the channels are
    // silenced here instead of relying on the device to close.
    if (const MixerLibrary* mixer = _device->Mixer()) mixer->HaltChannel(-1);
}

const MixerLibrary* SdlAudioBackend::Mixer() {
    const MixerLibrary* mixer = _device->Mixer();
    if (mixer == nullptr && !_failureLogged) {
        _failureLogged = true;
        Log::Warning("audio: cannot open the audio device (" + _device->Error() + "); playing silently");
    }
    return mixer;
}

std::shared_ptr<AudioClip> SdlAudioBackend::LoadClip(const std::filesystem::path& file, std::string name) {
    std::string error;
    const std::optional<ClipFormat> format = ReadClipFormat(file, error);
    if (!format) {
        Log::Error("audio: cannot load clip " + file.string() + ": " + error);
        return nullptr;
    }
    return std::make_shared<SdlClip>(std::move(name), format->length, Serial(), file, _device);
}

VoiceId SdlAudioBackend::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    // The ownership check is what permits the static_cast to SdlClip below; a clip from another
    // backend may be of another type.
    if (!clip || !Owns(*clip)) return 0;
    const MixerLibrary* mixer = Mixer();
    if (mixer == nullptr) return 0;
    Mix_Chunk* chunk = static_cast<const SdlClip&>(*clip).Chunk();
    if (chunk == nullptr) return 0;
    for (int i = 0; i < kChannels; ++i) {
        // A paused channel also counts as playing, so a paused voice keeps its channel and is not
        // overwritten.
        if (mixer->Playing(i)) continue;
        // Set while the channel is silent, so the first samples already have it.
        mixer->Volume(i, MixVolume(volume));
        // Loop count -1 repeats without end and 0 plays once; the last -1 sets no time limit.
        if (mixer->PlayChannelTimed(i, chunk, loop ? -1 : 0, -1) != i) {
            Log::Error("audio: cannot play clip \"" + clip->Name() + "\": " + SDL_GetError());
            return 0;
        }
        const VoiceId id = _nextVoice++;
        // Replaces the record of the finished voice that had this channel: its id no longer finds
        // a channel, and its clip is let go only now.
        _channels[static_cast<std::size_t>(i)] = {id, clip};
        return id;
    }
    Log::Error("audio: all " + std::to_string(kChannels) + " channels busy; clip \"" + clip->Name() + "\" not played");
    return 0;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    // Unused entries hold voice 0, so without this check the id of a failed Start would match the
    // first of them.
    if (voice == 0) return -1;
    for (int i = 0; i < kChannels; ++i)
        if (_channels[static_cast<std::size_t>(i)].voice == voice) return i;
    return -1;
}

void SdlAudioBackend::Pause(VoiceId voice) {
    // Mixer() needs no null check: a channel gets a voice only in Start, after the mixer has
    // opened.
    if (const int ch = ChannelOf(voice); ch >= 0) _device->Mixer()->Pause(ch);
}

void SdlAudioBackend::Resume(VoiceId voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) _device->Mixer()->Resume(ch);
}

void SdlAudioBackend::Stop(VoiceId voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    // Halted before the entry is cleared, as clearing may release the last hold on the clip and
    // free the samples being played.
    _device->Mixer()->HaltChannel(ch);
    _channels[static_cast<std::size_t>(ch)] = {};
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const int ch = ChannelOf(voice); ch >= 0) _device->Mixer()->Volume(ch, MixVolume(volume));
}

bool SdlAudioBackend::IsActive(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && _device->Mixer()->Playing(ch) != 0;  // counts a paused channel
}

} // namespace pk
