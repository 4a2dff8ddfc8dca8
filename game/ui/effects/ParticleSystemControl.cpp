/*
 * Start picks the wait once and hands it to a coroutine, while Play only stores the callback and
 * starts the particles. The callback held when the wait ends is the one that runs.
 */
#include "game/ui/effects/ParticleSystemControl.h"

#include "game/ui/effects/ParticleSystemExtend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/ParticleSystem.h"

void ParticleSystemControl::Play(Callback<void()> callback) {
    _funcComplete = std::move(callback);
    Owner().SetActive(true);
    // The list already holds the nested systems, so each is played without its children.
    for (pk::ParticleSystem* system : Owner().GetComponentsInChildren<pk::ParticleSystem>()) system->Play(false);
}

void ParticleSystemControl::Start() {
    if (_kOperateType == ParticleSystemOperateType::None) return;
    if (_fDelay < 0) {
        pk::Log::Error("effects: \"" + Owner().Name() + "\" has a negative delay; it will not clear itself");
        return;
    }
    // A delay of exactly 0 means the length is measured from the particles.
    const float wait = _fDelay == 0 ? ParticleSystemExtend::GetParticleDuration(Owner()) : _fDelay;
    // An endless effect (looping, or no particles at all) is never over, so
    // it stays until someone else removes it.
    if (wait < 0) return;
    StartCoroutine(WaitThenClear(wait));
}

pk::Routine ParticleSystemControl::WaitThenClear(float seconds) {
    co_await pk::Seconds{seconds};
    // Runs first, while the object is still shown.
    ActionExtend::InvokeSafe(_funcComplete);
    if (_kOperateType == ParticleSystemOperateType::Hide) Owner().SetActive(false);
    else GetEngine().Destroy(Owner());
}
