#pragma once

namespace pk {

// A rotation as a unit quaternion.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr bool operator==(Quaternion, Quaternion) = default;
    // The turn about z, in degrees, of the rotation's heading.
    float ZDegrees() const;
};

// The device's gyroscope. A desktop has none: Device() answers nullptr
// unless a device layer or a test installs one, and an installed one
// reports the attitude it was given.
class Gyroscope {
public:
    static Gyroscope* Device();
    static void SetDevice(Gyroscope* gyroscope);

    bool enabled = false;
    float updateInterval = 0;  // seconds
    Quaternion attitude;
};

} // namespace pk
