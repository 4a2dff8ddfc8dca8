/*
 * Simulates playback without sound: a voice's state is worked out from the clock whenever it is
 * asked for, with no timer or update call. Start creates the voice, Pause and Resume move its time
 * between a stored total and a running span, and IsActive and Position derive their answers from
 * that. Pause, Resume, Stop and SetVolume are recorded even for an unknown voice.
 */
#include "platform/audio/null/NullAudioBackend.h"

#include "platform/audio/null/ClipFormat.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

#include <cmath>

namespace pk {
namespace {
double Now() { return Clock::Current().RealtimeSinceStartup(); }
} // namespace

std::shared_ptr<AudioClip> NullAudioBackend::LoadClip(const std::filesystem::path& file, std::string name) {
    // Recorded before the header is read, so a failed load shows up too. The name is copied here
    // because the return below moves it away.
    _requests.push_back({Op::Load, name, 0, false, 0, Now()});
    std::string error;
    const std::optional<ClipFormat> format = ReadClipFormat(file, error);
    if (!format) {
        Log::Error("audio: cannot load clip " + file.string() + ": " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), format->length, Serial());
}

VoiceId NullAudioBackend::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    if (!clip || !Owns(*clip)) return 0;
    // Drops stopped and finished voices, so the map does not grow with every sound played. A voice
    // paused midway is still active and stays.
    std::erase_if(_voices, [this](const auto& entry) { return !IsActive(entry.first); });
    const VoiceId id = _nextVoice++;
    _voices[id] = Voice{clip, loop, volume, 0, Now(), false, false};
    _requests.push_back({Op::Start, clip->Name(), id, loop, volume, Now()});
    return id;
}

void NullAudioBackend::Pause(VoiceId voice) {
    Record(Op::Pause, voice);
    Voice* v = Find(voice);
    if (v == nullptr || v->paused || !IsActive(voice)) return;
    // Must come before paused is set: from then on Played returns this stored total instead of
    // adding the running span.
    v->played = Played(*v);
    v->paused = true;
}

void NullAudioBackend::Resume(VoiceId voice) {
    Record(Op::Resume, voice);
    Voice* v = Find(voice);
    if (v == nullptr || !v->paused || v->stopped) return;
    v->paused = false;
    v->resumedAt = Now();
}

void NullAudioBackend::Stop(VoiceId voice) {
    Record(Op::Stop, voice);
    if (Voice* v = Find(voice)) v->stopped = true;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    Record(Op::SetVolume, voice);
    // Record has just appended this request, so back() is the one to complete.
    _requests.back().volume = volume;
    if (Voice* v = Find(voice)) v->volume = volume;
}

bool NullAudioBackend::IsActive(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (v == nullptr || v->stopped) return false;
    const double length = v->clip->Length();
    // A looping clip of zero length counts as ended, since it has nothing to repeat.
    return v->loop ? length > 0 : Played(*v) < length;
}

double NullAudioBackend::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (v == nullptr) return 0;
    const double length = v->clip->Length();
    const double played = Played(*v);
    if (length <= 0) return 0;
    // With a 2 s clip and 5 s played, a looping voice is at 1 and a non-looping one stays at 2.
    return v->loop ? std::fmod(played, length) : std::min(played, length);
}

float NullAudioBackend::VolumeOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr ? v->volume : 0;
}

double NullAudioBackend::Played(const Voice& v) const { return v.paused ? v.played : v.played + (Now() - v.resumedAt); }

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    const auto it = _voices.find(voice);
    return it != _voices.end() ? &it->second : nullptr;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    const auto it = _voices.find(voice);
    return it != _voices.end() ? &it->second : nullptr;
}

void NullAudioBackend::Record(Op op, VoiceId voice) {
    const Voice* v = Find(voice);
    _requests.push_back({op, v != nullptr ? v->clip->Name() : std::string(), voice, false, 0, Now()});
}

} // namespace pk
