/*
 * Plays, pauses and stops one particle system and keeps a status beside it. PlayOnce measures the
 * effect and passes the time to AddDuration, whose delayed call ends in Stop. Stop then either
 * reports completion at once or schedules the object's destruction and reports after that. The
 * status is what a delayed stop checks when it fires.
 */
#include "game/ui/effects/ParticleSystemInfo.h"

#include "game/core/util/TweenExtend.h"
#include "game/ui/effects/ParticleSystemExtend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TweenManager.h"

void ParticleSystemInfo::Awake() {
    if (_self == nullptr) _self = &GetTransform();
    if (!_particle) {
        _particle = GetComponent<pk::ParticleSystem>();
        if (!_particle) pk::Log::Error("effects: \"" + Owner().Name() + "\" has no particle system of its own");
    }
    // Playing starts nothing here; only the other two states are applied to the particle system.
    if (status == ParticleSystemStatus::Pause) Pause();
    else if (status == ParticleSystemStatus::Stop) Stop();
}

void ParticleSystemInfo::OnDestroy() { KillTweens(); }

void ParticleSystemInfo::KillTweens() {
    // Destruction may come when there is no tween manager any more, hence the check before asking
    // for it.
    if (pk::TweenManager::HasCurrent()) pk::TweenManager::Current().Kill(pk::TweenTarget(*_self));
}

void ParticleSystemInfo::Play(bool withChildren) {
    status = ParticleSystemStatus::Playing;
    if (pk::ParticleSystem* particle = _particle.Get()) particle->Play(withChildren);
}

void ParticleSystemInfo::PlayOnce(bool isDestroy, float offset, bool withChildren) {
    KillTweens();
    Play(withChildren);
    // Measured over the active children as well, whatever withChildren says.
    const float length = ParticleSystemExtend::GetParticleDuration(Owner());
    if (length < 0) return;
    // A length of 1.5 with an offset of 0.5 stops the effect after 2 s.
    AddDuration(length + offset, isDestroy, withChildren);
}

void ParticleSystemInfo::AddDuration(float duration, bool isDestroy, bool withChildren) {
    KillTweens();
    const pk::Ref<ParticleSystemInfo> self(this);
    TweenExtend::DelayCall(duration, [self, isDestroy, withChildren] {
        // Pause leaves the delayed call in place, so the call itself has to notice that the effect
        // is no longer playing. The reference covers a component that is gone by then.
        if (ParticleSystemInfo* info = self.Get(); info && info->status == ParticleSystemStatus::Playing)
            info->Stop(isDestroy, withChildren);
    }).SetTarget(pk::TweenTarget(*_self));
}

void ParticleSystemInfo::Stop(bool isDestroy, bool withChildren) {
    if (pk::ParticleSystem* particle = _particle.Get()) particle->Stop(withChildren);
    if (!isDestroy) {
        status = ParticleSystemStatus::Stop;
        RunCompletedCallback();
        return;
    }
    // Not bound to the transform: a later play kills the transform's
    // tweens, and that must not spare an object already on its way out.
    const pk::Ref<ParticleSystemInfo> self(this);
    TweenExtend::DelayCall(kDestroyDelay, [self] {
        ParticleSystemInfo* info = self.Get();
        // Two destroying stops schedule two calls; the later one ends here, so the object is not
        // destroyed twice.
        if (info == nullptr || info->IsPendingDestroy()) return;
        info->GetEngine().Destroy(info->Owner());
        info->RunCompletedCallback();
    });
}

void ParticleSystemInfo::Pause(bool withChildren) {
    status = ParticleSystemStatus::Pause;
    if (pk::ParticleSystem* particle = _particle.Get()) particle->Pause(withChildren);
}

void ParticleSystemInfo::RunCompletedCallback() {
    // Moved out and cleared before the call, so a callback that registers a successor does not
    // have it wiped afterwards.
    Callback<void()> callback = std::move(_playCompletedCallback);
    _playCompletedCallback = {};
    ActionExtend::InvokeSafe(callback);
}

void ParticleSystemInfo::SetPosition(pk::Vector3 position, bool isLocal) {
    if (isLocal) _self->SetLocalPosition(position);
    else _self->SetPosition(position);
}

void ParticleSystemInfo::SetAngle(float angle) { _self->SetLocalRotation(angle); }

void ParticleSystemInfo::SetParent(pk::SceneObject* node, bool worldPositionStays) {
    Owner().SetParent(node, worldPositionStays);
}
