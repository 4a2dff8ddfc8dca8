#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

#include <memory>
#include <string_view>

namespace pk {

// The backend every audio source plays on, and clip loading from the
// built-in resources. Until a backend is installed, sound goes to a null
// backend on the current clock.
class Audio {
public:
    static AudioBackend& Backend() { return *SharedBackend(); }
    static const std::shared_ptr<AudioBackend>& SharedBackend();
    // nullptr installs a fresh null backend. Sources keep the backend they
    // play on until they stop, so a replaced one fades out of use safely.
    static void Install(std::shared_ptr<AudioBackend> backend);

    // A clip by resource path without extension ("Audio/button"): the ".wav"
    // file, else the ".ogg" one. A refused path, a missing file or one that
    // does not decode gives nullptr and a logged error; a source holding no
    // clip plays nothing.
    static std::shared_ptr<AudioClip> LoadClip(std::string_view path);
};

} // namespace pk
