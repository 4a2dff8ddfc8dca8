/*
 * Turns calls on a weak handle into work on the live core, or into nothing. Each call first looks
 * up the slot and serial in the current manager, and a null result ends it with false, zero or no
 * effect. Pause and Play just flip a flag, while killing, completing and restarting go through the
 * manager, which can put them off while the tween's own update is running.
 */
#include "platform/tween/Tween.h"

#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"

#include <string>

namespace pk {
namespace {
// Nested tweens belong to their sequence's clock.
bool Refused(const TweenCore& core, const char* what) {
    if (!core.parent) return false;
    Log::Warning(std::string(what) + " ignored: the tween is nested in a sequence");
    return true;
}
} // namespace

TweenCore* TweenHandle::Core() const {
    // Serial 0 marks a default handle, as the manager hands out serials from 1. HasCurrent is
    // asked first because Current throws when no manager lives.
    if (_serial == 0 || !TweenManager::HasCurrent()) return nullptr;
    return TweenManager::Current().Resolve(_slot, _serial);
}

TweenCore* TweenHandle::TimingEditable(const char* what) const {
    TweenCore* core = Core();
    if (!core) return nullptr;
    // Elapsed catches a tween still inside its delay, where Begun is false. A restart sets Elapsed
    // back to 0 but leaves Begun set, so timing stays locked.
    if (core->parent || core->Begun() || core->Elapsed() > 0) {
        Log::Error(std::string(what) + " ignored: the tween has started or is nested in a sequence");
        return nullptr;
    }
    return core;
}

bool TweenHandle::IsPlaying() const {
    const TweenCore* core = Core();
    return core && core->playing && !core->Complete();
}

bool TweenHandle::IsComplete() const {
    const TweenCore* core = Core();
    return core && core->Complete();
}

bool TweenHandle::IsNested() const {
    const TweenCore* core = Core();
    return core && core->parent;
}

float TweenHandle::Duration() const {
    const TweenCore* core = Core();
    return core ? static_cast<float>(core->Duration()) : 0.0f;
}

float TweenHandle::Elapsed() const {
    const TweenCore* core = Core();
    return core ? static_cast<float>(core->Elapsed()) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const TweenCore* core = Core();
    return core ? core->CompletedLoops() : 0;
}

void TweenHandle::Kill(bool complete) const {
    TweenCore* core = Core();
    if (core && !Refused(*core, "Kill")) TweenManager::Current().KillCore(*core, complete);
}

void TweenHandle::Complete() const {
    TweenCore* core = Core();
    if (core && !Refused(*core, "Complete")) TweenManager::Current().CompleteCore(*core);
}

void TweenHandle::Pause() const {
    TweenCore* core = Core();
    if (core && !Refused(*core, "Pause")) core->playing = false;
}

void TweenHandle::Play() const {
    TweenCore* core = Core();
    if (core && !Refused(*core, "Play")) core->playing = true;
}

void TweenHandle::Restart() const {
    TweenCore* core = Core();
    if (core && !Refused(*core, "Restart")) TweenManager::Current().RestartCore(*core);
}

} // namespace pk
