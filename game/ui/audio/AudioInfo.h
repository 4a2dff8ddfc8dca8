#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/EngineObject.h"
#include "platform/storage/JsonMap.h"

#include <memory>
#include <string>

// One key of the audio table: its clip, volume and replay lock.
class AudioInfo : public std::enable_shared_from_this<AudioInfo> {
public:
    static constexpr std::string_view ClipFolder = "Audio/";

    std::string file;     // built-in clip path, inside "Audio/"
    float volume = 1;
    float interval = 0;   // seconds the key stays locked after a play; 0: never
    bool load = false;    // load the clip with the table

    std::shared_ptr<pk::AudioClip> _clip;
    bool IsReady = true;

    // The clip, loaded on first use; none for a refused or missing file
    // (logged once; a source without a clip plays nothing).
    const std::shared_ptr<pk::AudioClip>& GetClip();
    // Locks the key for `interval` seconds of game time; the unlock is bound
    // to owner and dies with it. The info must be held by a shared_ptr.
    void Waiting(const pk::EngineObject& owner);

private:
    bool _clipTried = false;
};

template <>
struct pk::JsonFields<AudioInfo> {
    static void Map(pk::JsonReader& r, AudioInfo& info) {
        r.Field("file", info.file);
        r.Field("volume", info.volume);
        r.Field("interval", info.interval);
        r.Field("load", info.load);
    }
};
