/*
 * Plays music and sounds by key. Initialize fills _audioInfos from the JSON table; the play
 * methods look a key up there, pick an audio source and pass both to Play. Music uses _asMusic,
 * short sounds take turns on _asSounds, and loops find their source in _asLoops by name.
 * _sKeyMusic outlasts a pause or a switched-off music setting, so that ResumeMusic knows what to
 * start. Constructor has to run first, since the music and pool sources are used unchecked.
 */
#include "game/ui/audio/AudioMgr.h"

#include "game/player/DB.h"
#include "game/ui/resources/ResMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <exception>

namespace {

// The user record's switches; the record's defaults until the models exist.
bool UserMusicOn() { return DB::User ? DB::User->BMusic() : true; }
bool UserSoundOn() { return DB::User ? DB::User->BSound() : true; }

} // namespace

void AudioMgr::Constructor() {
    pk::Engine& engine = GetEngine();
    _asMusic = pk::Ref<pk::AudioSource>(engine.CreateObject("music", &Owner()).AddComponent<pk::AudioSource>());
    _asSounds.clear();
    for (int i = 0; i < nAudioPoolCount; ++i) {
        auto& source = engine.CreateObject("sound_" + std::to_string(i), &Owner()).AddComponent<pk::AudioSource>();
        _asSounds.emplace_back(source);
    }
    _isMusicOn = UserMusicOn();
    _isSoundOn = UserSoundOn();
}

void AudioMgr::Initialize() {
    // Start-up calls this once the stored player data is read.
    _isMusicOn = UserMusicOn();
    _isSoundOn = UserSoundOn();
    std::optional<std::map<std::string, AudioInfo>> table;
    try {
        table = ResMgr::LoadJson<std::map<std::string, AudioInfo>>(TablePath);
    } catch (const std::exception& e) {
        pk::Log::Error(std::string("AudioMgr: audio table unusable: ") + e.what());
    }
    InfoMap infos;
    if (table) {
        for (auto& [key, info] : *table) infos.emplace(key, std::make_shared<AudioInfo>(std::move(info)));
    } else {
        pk::Log::Error("AudioMgr: no audio table " + std::string(TablePath));
    }
    // Set even when the table failed, then as an empty map: from here on FindForPlay reports a
    // missing key as unknown instead of as not loaded yet.
    _audioInfos = std::move(infos);
    for (auto& [key, info] : *_audioInfos)
        if (info->load) info->GetClip();
}

// The info belongs to the map and can end when Initialize replaces it, so callers use the pointer
// at once and do not keep it.
AudioInfo* AudioMgr::Find(std::string_view key) const {
    if (!_audioInfos) return nullptr;
    auto it = _audioInfos->find(key);
    return it == _audioInfos->end() ? nullptr : it->second.get();
}

AudioInfo* AudioMgr::FindForPlay(std::string_view key) const {
    if (AudioInfo* info = Find(key)) return info;
    if (!_audioInfos)
        pk::Log::Warning("AudioMgr: audio table not loaded yet; key:" + std::string(key));
    else
        pk::Log::Error("AudioMgr play not key:" + std::string(key));
    return nullptr;
}

void AudioMgr::PlayMusic(std::string_view sKey) {
    // The same key again does not restart the track. StopMusic clears the key, so after it the
    // same music can start anew.
    if (sKey == _sKeyMusic) return;
    _sKeyMusic = std::string(sKey);
    _PlayMusic();
}

void AudioMgr::_PlayMusic() {
    AudioInfo* info = Find(_sKeyMusic);
    if (!info || !_isMusicOn) return;
    Play(*_asMusic, *info, true);
}

void AudioMgr::StopMusic() {
    _sKeyMusic.clear();
    if (_asMusic->IsPlaying()) _asMusic->Stop();
}

void AudioMgr::PauseMusic() {
    _asMusic->Pause();
    StopMusicVolume();
}

void AudioMgr::ResumeMusic() {
    // A source that still counts as playing goes on, with the volume that PauseMusic set to 0 put
    // back; otherwise the remembered key is started.
    if (_asMusic->IsPlaying()) {
        _asMusic->UnPause();
        ResumeMusicVolume();
    } else {
        _PlayMusic();
    }
}

void AudioMgr::StopMusicVolume() { _asMusic->SetVolume(0); }

void AudioMgr::ResumeMusicVolume() {
    AudioInfo* info = Find(_sKeyMusic);
    _asMusic->SetVolume(info ? info->volume : 1.0f);
}

void AudioMgr::SetMusicOn(bool bOpen) {
    if (_isMusicOn == bOpen) return;
    // Changed before the calls below: _PlayMusic checks this switch and would start nothing while
    // it still read off.
    _isMusicOn = bOpen;
    if (bOpen)
        ResumeMusic();
    else
        PauseMusic();
}

// Holds back new sounds only; those already running, loops included, go on.
void AudioMgr::SetSoundOn(bool bOpen) { _isSoundOn = bOpen; }

void AudioMgr::PlaySound(std::string_view sKey, float delay) {
    if (!_isSoundOn) return;
    AudioInfo* info = FindForPlay(sKey);
    if (!info) return;
    // The index starts at -1, so the first sound takes source 0; after source 4, (4 + 1) % 5 leads
    // back to 0. A sixth sound thus cuts off the first if that is still playing.
    _nCurPlayingIndex = (_nCurPlayingIndex + 1) % nAudioPoolCount;
    pk::AudioSource& source = *_asSounds.at(static_cast<std::size_t>(_nCurPlayingIndex));
    if (source.IsPlaying()) source.Stop();
    if (!info->IsReady) return;
    Play(source, *info, false, delay);
    info->Waiting(*this);
}

void AudioMgr::PlaySoundLoop(std::string_view sKey, std::optional<std::string> sAlias) {
    if (!_isSoundOn) return;
    AudioInfo* info = FindForPlay(sKey);
    if (!info) return;
    // Without an alias the key names the source. Different aliases let one key loop on several
    // sources, and StopSoundLoop needs the same name to find each.
    Play(GetLoopAudioSource(sAlias ? std::string_view(*sAlias) : sKey), *info, true);
}

void AudioMgr::StopSoundLoop(std::string_view sAlias) {
    auto it = _asLoops.find(sAlias);
    if (it == _asLoops.end()) return;
    if (pk::AudioSource* source = it->second.Get()) {
        if (source->IsPlaying()) source->Stop();
        pk::Destroy(source->Owner());
    }
    _asLoops.erase(it);
}

// Loop sources are stopped but stay in _asLoops for GetLoopAudioSource to hand out again;
// StopSoundLoop is what destroys them.
void AudioMgr::StopSoundAll() {
    for (const auto& ref : _asSounds)
        if (pk::AudioSource* source = ref.Get(); source && source->IsPlaying()) source->Stop();
    for (const auto& [alias, ref] : _asLoops)
        if (pk::AudioSource* source = ref.Get(); source && source->IsPlaying()) source->Stop();
}

pk::AudioSource& AudioMgr::GetLoopAudioSource(std::string_view key) {
    auto it = _asLoops.find(key);
    if (it != _asLoops.end()) {
        if (pk::AudioSource* source = it->second.Get()) return *source;
        // emplace leaves an existing key alone, so the entry of a destroyed source has to go
        // before a new one can take its place.
        _asLoops.erase(it);
    }
    auto& source = GetEngine().CreateObject(std::string(key), &Owner()).AddComponent<pk::AudioSource>();
    _asLoops.emplace(std::string(key), pk::Ref<pk::AudioSource>(source));
    return source;
}

void AudioMgr::Play(pk::AudioSource& audioSource, AudioInfo& info, bool loop, float delay) {
    audioSource.SetClip(info.GetClip());
    audioSource.SetLoop(loop);
    audioSource.SetVolume(info.volume);
    if (delay > 0)
        audioSource.PlayDelayed(delay);
    else
        audioSource.Play();
}
