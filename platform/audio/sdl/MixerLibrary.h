#pragma once

#include <SDL_mixer.h>

#include <string>

namespace pk {

// The SDL_mixer functions the backend calls, resolved from the library at
// run time: the library and the codec libraries it links cost a program that
// plays no sound yet a noticeable part of its start-up, so they load only
// when a device opens.
struct MixerLibrary {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;

    // Loaded once and kept for the rest of the process (its codec libraries
    // do not all survive being unloaded). nullptr, with the reason in error,
    // when the library or one of its functions is missing. Safe to call from
    // any thread.
    static const MixerLibrary* Load(std::string& error);
};

} // namespace pk
