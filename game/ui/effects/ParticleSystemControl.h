#pragma once

#include "game/core/util/ActionExtend.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

#include <cstdint>

enum class ParticleSystemOperateType : std::uint8_t { None = 0, Hide = 1, Destroy = 2 };

// An effect placed by a template that clears itself away: once started, it
// waits its delay (or, with none, as long as its particles play), then calls
// back and hides or destroys its object.
class ParticleSystemControl : public pk::Component {
public:
    // Template settings.
    void SetOperateType(ParticleSystemOperateType type) { _kOperateType = type; }
    void SetDelay(float delay) { _fDelay = delay; }

    // Shows the object and plays every particle system on it and below it;
    // the callback runs when the wait ends. It does not restart the wait.
    void Play(Callback<void()> callback = {});

protected:
    void Start() override;

private:
    pk::Routine WaitThenClear(float seconds);

    ParticleSystemOperateType _kOperateType = ParticleSystemOperateType::None;
    float _fDelay = 0;
    Callback<void()> _funcComplete;
};
