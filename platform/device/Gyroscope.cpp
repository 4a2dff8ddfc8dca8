/*
 * Computes a quaternion's z heading and keeps the installed gyroscope as a pointer it does not
 * own.
 */
#include "platform/device/Gyroscope.h"

#include <cmath>
#include <numbers>

namespace pk {

namespace {
Gyroscope* g_device = nullptr;
}

// For w = z = 0.7071, atan2(1, 0) gives 90 degrees.
float Quaternion::ZDegrees() const {
    const float radians = std::atan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z));
    return radians * 180 / std::numbers::pi_v<float>;
}

Gyroscope* Gyroscope::Device() { return g_device; }
void Gyroscope::SetDevice(Gyroscope* gyroscope) { g_device = gyroscope; }

} // namespace pk
