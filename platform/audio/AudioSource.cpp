/*
 * Runs the play state of one audio source on top of a backend voice. Play and PlayDelayed first
 * stop what was there; StartVoice then takes the installed backend and starts the clip, at once or
 * from Update when the wait is over. Update also notices that a voice has ended. A nonzero _voice
 * implies a held _backend, and Release clears both together.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace pk {

double AudioSource::Now() { return Clock::Current().RealtimeSinceStartup(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through, since every comparison with it is false.
    if (!std::isfinite(volume)) {
        Log::Error("audio: volume of \"" + Owner().Name() + "\" must be a finite number; kept " +
                   std::to_string(_volume));
        return;
    }
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_voice != 0) _backend->SetVolume(_voice, _volume);
}

bool AudioSource::CanPlay(const char* what) const {
    if (!IsActiveAndEnabled()) {
        Log::Warning(std::string("audio: ") + what + " on the disabled audio source of \"" + Owner().Name() +
                     "\" ignored");
        return false;
    }
    return _clip != nullptr;
}

void AudioSource::Play() {
    // Comes before the check, so the old sound ends even when the new play is refused.
    Stop();
    if (CanPlay("Play")) StartVoice();
}

void AudioSource::PlayDelayed(double seconds) {
    if (!std::isfinite(seconds)) {
        Log::Error("audio: delay for \"" + Owner().Name() + "\" must be a finite number; nothing played");
        return;
    }
    if (seconds <= 0) {
        Play();
        return;
    }
    Stop();
    if (!CanPlay("PlayDelayed")) return;
    _state = State::Waiting;
    _due = Now() + seconds;
}

void AudioSource::Pause() {
    if (_state == State::Waiting) {
        // The wait is kept as time left, not as a moment. Due at 12.0 and paused at 10.5, it has
        // 1.5 seconds left; resumed at 20.0, it becomes due at 21.5.
        _remaining = std::max(0.0, _due - Now());
        _state = State::Paused;
    } else if (_state == State::Playing) {
        if (!VoiceActive()) {
            Release();  // it had already ended
            return;
        }
        _backend->Pause(_voice);
        _state = State::Paused;
    }
}

void AudioSource::UnPause() {
    if (_state != State::Paused) return;
    // Paused without a voice means the pause fell within the delay.
    if (_voice == 0) {
        _state = State::Waiting;
        _due = Now() + _remaining;
        return;
    }
    if (!VoiceActive()) {
        Release();
        return;
    }
    _backend->Resume(_voice);
    _state = State::Playing;
}

void AudioSource::Stop() {
    if (_voice != 0) _backend->Stop(_voice);
    Release();
}

void AudioSource::Release() {
    _voice = 0;
    _backend.reset();
    _state = State::Stopped;
}

bool AudioSource::IsPlaying() const {
    switch (_state) {
    case State::Waiting: return true;
    case State::Playing: return VoiceActive();
    case State::Stopped:
    case State::Paused: return false;
    }
    return false;
}

void AudioSource::Update() {
    // The wait is polled, so the clip starts with the first update at or after the due time.
    if (_state == State::Waiting && Now() >= _due) StartVoice();
    else if (_state == State::Playing && !VoiceActive()) Release();  // lets go of the finished voice
}

void AudioSource::StartVoice() {
    _backend = Audio::SharedBackend();
    // The clip is not null here: CanPlay checked it, and SetClip stops a pending wait before
    // changing it.
    _voice = _backend->Start(_clip, _loop, _volume);
    if (_voice == 0) {
        Release();
        return;
    }
    _state = State::Playing;
}

bool AudioSource::VoiceActive() const { return _voice != 0 && _backend->IsActive(_voice); }

} // namespace pk
