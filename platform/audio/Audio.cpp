/*
 * Holds the one audio backend of the process and turns resource paths into clips made by it.
 * Install replaces the backend in Slot, and later loads and plays pick up the new one.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/null/NullAudioBackend.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "platform/storage/SafePath.h"

namespace pk {
namespace {
std::shared_ptr<AudioBackend>& Slot() {
    // Created on first use, so it exists even for callers that run during static initialisation.
    static std::shared_ptr<AudioBackend> backend = std::make_shared<NullAudioBackend>();
    return backend;
}

// Paths come from data files: keep control characters out of the log.
std::string Printable(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return out;
}
} // namespace

const std::shared_ptr<AudioBackend>& Audio::SharedBackend() { return Slot(); }

void Audio::Install(std::shared_ptr<AudioBackend> backend) {
    // The slot is never left null, because Backend() dereferences it unchecked.
    Slot() = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
}

std::shared_ptr<AudioClip> Audio::LoadClip(std::string_view path) {
    if (!IsSafeRelativePath(path)) {
        Log::Error("audio: refused clip path \"" + Printable(path) + "\"");
        return nullptr;
    }
    for (std::string_view ext : {".wav", ".ogg"}) {
        // The first file found decides: a ".wav" that fails to decode does not fall back to the
        // ".ogg".
        if (auto file = Resources::Resolve(path, ext)) return Backend().LoadClip(*file, std::string(path));
    }
    Log::Error("audio: no clip \"" + std::string(path) + "\" (looked for .wav and .ogg)");
    return nullptr;
}

} // namespace pk
