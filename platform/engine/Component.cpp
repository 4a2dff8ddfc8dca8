/*
 * Carries a component's enabled state and passes its routine requests to the engine. What the app
 * asked for (_enabled) is kept apart from what the callbacks have been told (_liveEnabled);
 * RefreshEnabled compares the two and makes the one call that closes the gap.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace pk {

Component::~Component() {
    // After the engine's own destroy path this is a second Unregister, which then does nothing.
    if (_owner != nullptr) _owner->GetEngine().Unregister(*this);
}

Transform& Component::GetTransform() const { return _owner->GetTransform(); }
Engine& Component::GetEngine() const { return _owner->GetEngine(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_owner != nullptr) _owner->GetEngine().TreeChanged();
    RefreshEnabled();
}

bool Component::IsPendingDestroy() const { return _destroyRequested || _owner->IsPendingDestroy(); }

bool Component::WantsEnabled() const {
    // _awake is tested first: until it is set, SetEnabled only records the wish and no callback
    // runs.
    return _awake && !_destroyCalled && _enabled && _owner->ActiveInHierarchy();
}

void Component::RefreshEnabled() {
    const bool want = WantsEnabled();
    if (want == _liveEnabled) return;
    if (want && IsPendingDestroy()) return;  // nothing comes back to life on its way out
    // The flag is set first so that a callback changing the state again is seen.
    _liveEnabled = want;
    _owner->GetEngine().TreeChanged();
    // The callback comes last because it may destroy this component; no member may be touched
    // after it.
    if (want) OnEnable();
    else OnDisable();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!routine.Valid()) {
        Log::Error("engine: StartCoroutine on \"" + _owner->Name() + "\" without a routine");
        return {};
    }
    // _enabled is not asked here: a disabled component on an active object may start routines.
    if (IsPendingDestroy() || !_owner->ActiveInHierarchy()) {
        Log::Error("engine: routine not started on \"" + _owner->Name() +
                   "\": the object is inactive or being destroyed");
        return {};
    }
    return GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { GetEngine().Routines().Stop(handle, *this); }
void Component::StopAllCoroutines() { GetEngine().Routines().StopAll(*this); }

} // namespace pk
