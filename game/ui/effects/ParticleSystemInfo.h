#pragma once

#include "game/core/util/ActionExtend.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

#include <cstdint>

namespace pk {
class ParticleSystem;
class Transform;
} // namespace pk

enum class ParticleSystemStatus : std::uint8_t { Playing = 0, Pause = 1, Stop = 2 };

// The particle effect on its own object, played for a while or until told
// otherwise. Timed stops are delayed calls bound to the object's transform,
// so killing the transform's tweens (a new play, destruction) cancels them.
class ParticleSystemInfo : public pk::Component {
public:
    // Template setting, read when the component wakes.
    ParticleSystemStatus status = ParticleSystemStatus::Stop;

    void Play(bool withChildren = true);
    // Plays, then stops after the effect's own length plus offset. An effect
    // without an end (it loops) plays on until stopped.
    void PlayOnce(bool isDestroy = false, float offset = 0, bool withChildren = true);
    // Stops after duration seconds unless it was paused or stopped by then.
    void AddDuration(float duration, bool isDestroy = false, bool withChildren = true);
    // Without isDestroy the effect is stopped and the completion callback
    // runs now; with it, the object is destroyed 2 s later and the callback
    // runs then.
    void Stop(bool isDestroy = false, bool withChildren = true);
    void Pause(bool withChildren = true);
    // Replaces the completion callback; it runs once, then is cleared.
    void AddPlayCompletedCallback(Callback<void()> callback) { _playCompletedCallback = std::move(callback); }

    void SetPosition(pk::Vector3 position, bool isLocal = true);
    void SetAngle(float angle);
    void SetParent(pk::SceneObject* node, bool worldPositionStays = true);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static constexpr float kDestroyDelay = 2;

    void KillTweens();
    void RunCompletedCallback();

    pk::Transform* _self = nullptr;  // its own transform, alive as long as it is
    pk::Ref<pk::ParticleSystem> _particle;
    Callback<void()> _playCompletedCallback;
};
