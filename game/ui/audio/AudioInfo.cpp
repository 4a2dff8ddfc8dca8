/*
 * Loads a key's clip at most once, refusing paths outside the sound folder, and locks the key for
 * its interval after a play.
 */
#include "game/ui/audio/AudioInfo.h"

#include "game/core/util/TweenExtend.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Log.h"
#include "platform/storage/SafePath.h"

namespace {
// Table text goes into the log: control characters become question marks, and the cast keeps bytes
// from 0x80 up from comparing as negative.
std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return out;
}
} // namespace

const std::shared_ptr<pk::AudioClip>& AudioInfo::GetClip() {
    if (_clip || _clipTried) return _clip;
    _clipTried = true;
    // The table can be downloaded: its files must stay among the sounds.
    if (!pk::IsSafeRelativePath(file) || !file.starts_with(ClipFolder) || file.size() == ClipFolder.size()) {
        pk::Log::Error("AudioMgr: refused clip file \"" + Printable(file) + "\"");
        return _clip;
    }
    _clip = pk::Audio::LoadClip(file);
    return _clip;
}

void AudioInfo::Waiting(const pk::EngineObject& owner) {
    if (interval == 0) return;
    IsReady = false;
    // A weak pointer, so a pending unlock does not keep alive an info whose table was replaced.
    std::weak_ptr<AudioInfo> self = weak_from_this();
    TweenExtend::DelayCall(owner, interval, [self] {
        if (auto info = self.lock()) info->IsReady = true;
    });
}
