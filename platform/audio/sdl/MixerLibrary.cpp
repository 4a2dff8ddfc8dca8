#include "platform/audio/sdl/MixerLibrary.h"

#include <SDL.h>

#include <mutex>

namespace pk {
namespace {
// The 2.x ABI keeps one soname.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

template <typename F>
bool Resolve(void* handle, F& function, const char* name, std::string& error) {
    function = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    if (function == nullptr) error = std::string("the sound library has no ") + name;
    return function != nullptr;
}
} // namespace

const MixerLibrary* MixerLibrary::Load(std::string& error) {
    static std::mutex mutex;
    static MixerLibrary library;
    static bool loaded = false;
    static std::string failure;
    static bool tried = false;
    std::lock_guard lock(mutex);
    if (!tried) {
        tried = true;
        if (void* handle = SDL_LoadObject(kLibrary); handle == nullptr) {
            failure = std::string("cannot load ") + kLibrary + ": " + SDL_GetError();
        } else {
            MixerLibrary& m = library;
            loaded = Resolve(handle, m.Init, "Mix_Init", failure) && Resolve(handle, m.Quit, "Mix_Quit", failure) &&
                     Resolve(handle, m.OpenAudio, "Mix_OpenAudio", failure) &&
                     Resolve(handle, m.CloseAudio, "Mix_CloseAudio", failure) &&
                     Resolve(handle, m.AllocateChannels, "Mix_AllocateChannels", failure) &&
                     Resolve(handle, m.LoadWAV_RW, "Mix_LoadWAV_RW", failure) &&
                     Resolve(handle, m.FreeChunk, "Mix_FreeChunk", failure) &&
                     Resolve(handle, m.PlayChannelTimed, "Mix_PlayChannelTimed", failure) &&
                     Resolve(handle, m.Volume, "Mix_Volume", failure) && Resolve(handle, m.Playing, "Mix_Playing", failure) &&
                     Resolve(handle, m.Pause, "Mix_Pause", failure) && Resolve(handle, m.Resume, "Mix_Resume", failure) &&
                     Resolve(handle, m.HaltChannel, "Mix_HaltChannel", failure);
            if (!loaded) SDL_UnloadObject(handle);
        }
    }
    if (!loaded) error = failure;
    return loaded ? &library : nullptr;
}

} // namespace pk
