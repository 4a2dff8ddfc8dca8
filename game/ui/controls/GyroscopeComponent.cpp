/*
 * Copies the device's attitude to the object on every update. Awake must look the device up first,
 * because Start switches it on and Update reads it.
 */
#include "game/ui/controls/GyroscopeComponent.h"

#include "platform/device/Gyroscope.h"
#include "platform/engine/Transform.h"

void GyroscopeComponent::Awake() {
    _gyroscope = pk::Gyroscope::Device();
    _bHaveGyroscope = _gyroscope != nullptr;
}

void GyroscopeComponent::Start() {
    if (!_bHaveGyroscope) return;
    _gyroscope->enabled = true;
    _gyroscope->updateInterval = 0.1f;
}

void GyroscopeComponent::Update() {
    if (!_bHaveGyroscope) return;
    const pk::Quaternion rotation = _gyroscope->attitude * pk::Quaternion{0, 0, 1, 0};
    GetTransform().SetRotation(rotation.ZDegrees());
}
