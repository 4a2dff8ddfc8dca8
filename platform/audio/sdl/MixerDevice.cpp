#include "platform/audio/sdl/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace pk {
namespace {
bool g_open = false;
} // namespace

std::shared_ptr<MixerDevice> MixerDevice::Open(int channels, std::string& error) {
    if (g_open) {
        error = "the mixer device is already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // A driver that lists no output device has nothing to open: asking it
    // anyway costs a long probe and the sound library's own complaints on
    // stderr. A driver that cannot list (-1) is still asked.
    if (SDL_GetNumAudioDevices(0) == 0) {
        error = kNoDevice;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Ogg support is optional: without it only WAV clips decode.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(channels);
    auto device = std::make_shared<MixerDevice>(Key{});
    int frequency = 0;
    int outputChannels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &outputChannels);
    device->_frequency = frequency;
    device->_bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * outputChannels;
    g_open = true;
    return device;
}

MixerDevice::~MixerDevice() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

} // namespace pk
