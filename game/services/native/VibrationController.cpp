/*
 * Plays haptic impacts through the platform's haptics while the switch is on. Instance makes the
 * persistent controller on demand; Awake sets the switch and initializes haptics, and OnDestroy
 * releases them.
 */
#include "game/services/native/VibrationController.h"

#include "game/core/data/LocalStoreOperator.h"
#include "platform/device/Haptics.h"
#include "platform/engine/Engine.h"

namespace Pebblewick::Bouncefold::Vibration {
namespace {
using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;
}

VibrationController& VibrationController::Instance() {
    // A controller that has been destroyed no longer counts, so the next call makes a new one.
    if (VibrationController* live = instance.Get()) return *live;
    pk::Engine& engine = pk::Engine::Current();
    pk::SceneObject& object = engine.CreateObject(std::string(ObjectName));
    VibrationController& made = object.AddComponent<VibrationController>();
    engine.DontDestroyOnLoad(object);
    instance = pk::Ref<VibrationController>(made);
    return made;
}

void VibrationController::Awake() {
    // IsHave separates a stored "off" from no choice: a stored false stays false even on a device
    // that supports haptics.
    IsShockOn = Store::IsHave(StoreKey) ? Store::GetBool(StoreKey, false) : pk::Haptics::Current().Supported();
    pk::Haptics::Current().Initialize();
}

void VibrationController::OnDestroy() {
    pk::Haptics::Current().Release();
    // Clears the reference only if it still points here, so a newer controller stays registered.
    if (instance.Get() == this) instance = {};
}

void VibrationController::Impact() { ImpactM(); }

void VibrationController::ImpactL() {
    if (IsShockOn) pk::Haptics::Current().Impact(pk::HapticImpact::Light);
}

void VibrationController::ImpactM() {
    if (IsShockOn) pk::Haptics::Current().Impact(pk::HapticImpact::Medium);
}

void VibrationController::ImpactH() {
    if (IsShockOn) pk::Haptics::Current().Impact(pk::HapticImpact::Heavy);
}

} // namespace Pebblewick::Bouncefold::Vibration
