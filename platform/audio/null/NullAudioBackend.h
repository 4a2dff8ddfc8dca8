#pragma once

#include "platform/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace pk {

// Plays nothing, keeps what it was asked for, and times voices on the
// current clock's real time: a voice that does not loop ends once its clip's
// length has been played (time spent paused does not count). Used headless,
// in tests, and when no device opens.
class NullAudioBackend final : public AudioBackend {
public:
    enum class Op { Load, Start, Pause, Resume, Stop, SetVolume };
    struct Request {
        Op op;
        std::string clip;  // the clip's name (for Load: the name asked for)
        VoiceId voice = 0;
        bool loop = false;
        float volume = 0;  // Start and SetVolume
        double at = 0;     // real time of the request
    };

    std::string_view Name() const override { return "null"; }
    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file, std::string name) override;
    VoiceId Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsActive(VoiceId voice) const override;

    const std::vector<Request>& Requests() const { return _requests; }
    void ClearRequests() { _requests.clear(); }
    // Seconds into the clip (wrapped when looping); 0 for an unknown voice.
    double Position(VoiceId voice) const;
    float VolumeOf(VoiceId voice) const;  // 0 for an unknown voice

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        float volume = 0;
        double played = 0;     // before the latest resume
        double resumedAt = 0;  // meaningful while running
        bool paused = false;
        bool stopped = false;
    };
    double Played(const Voice& v) const;
    const Voice* Find(VoiceId voice) const;
    Voice* Find(VoiceId voice);
    void Record(Op op, VoiceId voice);

    std::map<VoiceId, Voice> _voices;
    std::vector<Request> _requests;
    VoiceId _nextVoice = 1;
};

} // namespace pk
