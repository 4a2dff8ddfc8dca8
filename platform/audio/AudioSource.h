#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

#include <memory>

namespace pk {

// Plays one clip at a time on the installed backend.
//
//   state      IsPlaying   entered by
//   stopped    false       Stop, SetClip, the clip's end (not looping), disable
//   waiting    true        PlayDelayed: the clip starts once the delay is over
//   playing    true        Play, or the end of the wait
//   paused     false       Pause while waiting or playing; UnPause goes back
//
// Delays and playback run on real time (the clock's RealtimeSinceStartup),
// so a game time scale does not slow sound. Play always starts the clip
// from its beginning. Without a clip (never set, or a load that failed) a
// source stays silent and stopped. Disabling the component or deactivating
// its object stops it; playing a disabled source is refused with a warning.
class AudioSource final : public Component {
public:
    // Stops the current play.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // Read when a play starts.
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }
    // Clamped to [0, 1]; heard at once.
    void SetVolume(float volume);
    float Volume() const { return _volume; }

    void Play();
    // A delay of 0 or less plays at once.
    void PlayDelayed(double seconds);
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;

protected:
    void Update() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    enum class State { Stopped, Waiting, Playing, Paused };

    bool CanPlay(const char* what) const;
    void StartVoice();
    void Release();  // forgets the voice without asking the backend to stop it
    bool VoiceActive() const;
    static double Now();

    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    float _volume = 1;
    State _state = State::Stopped;
    // The backend the voice plays on, kept even if another is installed meanwhile.
    std::shared_ptr<AudioBackend> _backend;
    VoiceId _voice = 0;
    double _due = 0;        // while waiting: when the clip starts
    double _remaining = 0;  // while paused in the wait: what was left of it
};

} // namespace pk
