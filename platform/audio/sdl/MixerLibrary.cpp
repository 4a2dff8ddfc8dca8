/*
 * Fills a table of SDL_mixer function pointers by symbol name, with Bind passed to
 * SharedLibrary::LoadOnce as the step that does it.
 */
#include "platform/audio/sdl/MixerLibrary.h"

#include "platform/engine/SharedLibrary.h"

namespace pk {
namespace {
// The 2.x ABI keeps one soname.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

// The chain stops at the first name that does not resolve, leaving the later pointers null. A
// function added to MixerLibrary needs its own link here, or its pointer stays null although Bind
// returns true.
bool Bind(const SharedLibrary& so, MixerLibrary& m, std::string& error) {
    return so.Resolve(m.Init, "Mix_Init", error) && so.Resolve(m.Quit, "Mix_Quit", error) &&
           so.Resolve(m.OpenAudio, "Mix_OpenAudio", error) && so.Resolve(m.CloseAudio, "Mix_CloseAudio", error) &&
           so.Resolve(m.AllocateChannels, "Mix_AllocateChannels", error) &&
           so.Resolve(m.LoadWAV_RW, "Mix_LoadWAV_RW", error) && so.Resolve(m.FreeChunk, "Mix_FreeChunk", error) &&
           so.Resolve(m.PlayChannelTimed, "Mix_PlayChannelTimed", error) && so.Resolve(m.Volume, "Mix_Volume", error) &&
           so.Resolve(m.Playing, "Mix_Playing", error) && so.Resolve(m.Pause, "Mix_Pause", error) &&
           so.Resolve(m.Resume, "Mix_Resume", error) && so.Resolve(m.HaltChannel, "Mix_HaltChannel", error);
}
} // namespace

const MixerLibrary* MixerLibrary::Load(std::string& error) { return SharedLibrary::LoadOnce<MixerLibrary>(kLibrary, &Bind, error); }

} // namespace pk
