#pragma once

#include "game/core/patterns/SceneSingletonRoot.h"
#include "game/ui/audio/AudioInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Music and sounds by key of the audio table. Music plays on one looping
// source, short sounds rotate over a pool of five, named loops get a source
// each. Both switches start from the player's user record.
class AudioMgr final : public SceneSingletonRoot<AudioMgr> {
public:
    static constexpr std::string_view TablePath = "Json/Other/cfgAudio";
    static constexpr int nAudioPoolCount = 5;

    using InfoMap = std::map<std::string, std::shared_ptr<AudioInfo>, std::less<>>;

    // Reads the table and loads the clips marked for it. Until then no key
    // plays; a missing or unusable table leaves the game silent (logged).
    void Initialize();

    void PlayMusic(std::string_view sKey);
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    void StopMusicVolume();
    void ResumeMusicVolume();
    void SetMusicOn(bool bOpen);
    void SetSoundOn(bool bOpen);
    bool IsMusicOn() const { return _isMusicOn; }
    bool IsSoundOn() const { return _isSoundOn; }

    // A locked key (within its interval) plays nothing but still takes, and
    // silences, the next pool source.
    void PlaySound(std::string_view sKey, float delay = 0);
    void PlaySoundLoop(std::string_view sKey, std::optional<std::string> sAlias = std::nullopt);
    void StopSoundLoop(std::string_view sAlias);
    void StopSoundAll();
    pk::AudioSource& GetLoopAudioSource(std::string_view key);

    void Play(pk::AudioSource& audioSource, AudioInfo& info, bool loop = false, float delay = 0);

    // For screens and tests.
    const std::optional<InfoMap>& AudioInfos() const { return _audioInfos; }
    const std::string& MusicKey() const { return _sKeyMusic; }
    int CurPlayingIndex() const { return _nCurPlayingIndex; }
    pk::AudioSource& MusicSource() const { return *_asMusic; }
    pk::AudioSource& SoundSource(int index) const { return *_asSounds.at(static_cast<std::size_t>(index)); }

protected:
    void Constructor() override;

private:
    void _PlayMusic();
    AudioInfo* Find(std::string_view key) const;
    AudioInfo* FindForPlay(std::string_view key) const;

    std::optional<InfoMap> _audioInfos;
    bool _isMusicOn = true;
    bool _isSoundOn = true;
    std::string _sKeyMusic;
    int _nCurPlayingIndex = -1;
    std::vector<pk::Ref<pk::AudioSource>> _asSounds;
    std::map<std::string, pk::Ref<pk::AudioSource>, std::less<>> _asLoops;
    pk::Ref<pk::AudioSource> _asMusic;
};
