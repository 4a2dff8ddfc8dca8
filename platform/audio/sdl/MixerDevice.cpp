#include "platform/audio/sdl/MixerDevice.h"

#include "platform/audio/sdl/MixerLibrary.h"

#include <SDL.h>

#include <system_error>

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
    auto device = std::make_shared<MixerDevice>(Key{});
    device->_subsystem = true;
    g_open = true;
    MixerDevice* d = device.get();
    try {
        d->_opening = std::thread([d, channels] { d->OpenMixer(channels); });
    } catch (const std::system_error&) {
        d->OpenMixer(channels);  // no thread to spare: open here and now
    }
    return device;
}

void MixerDevice::OpenMixer(int channels) {
    std::string reason;
    const MixerLibrary* mixer = MixerLibrary::Load(reason);
    if (mixer == nullptr) {
        _error = reason;
        return;
    }
    // Ogg support is optional: without it only WAV clips decode.
    mixer->Init(MIX_INIT_OGG);
    if (mixer->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        _error = SDL_GetError();  // this thread's error
        mixer->Quit();
        return;
    }
    mixer->AllocateChannels(channels);
    _audioOpen = true;
    _mixer = mixer;
}

const MixerLibrary* MixerDevice::Mixer() {
    if (!_waited) {
        _waited = true;
        if (_opening.joinable()) _opening.join();
        if (_mixer == nullptr) Close();
    }
    return _mixer;
}

void MixerDevice::Close() {
    if (_audioOpen) {
        _mixer->HaltChannel(-1);
        _mixer->CloseAudio();
        _mixer->Quit();
        _audioOpen = false;
    }
    if (_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
        g_open = false;
    }
}

MixerDevice::~MixerDevice() {
    Mixer();
    Close();
}

} // namespace pk
