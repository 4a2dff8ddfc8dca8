#pragma once

#include "platform/engine/Component.h"

namespace pk {
class Gyroscope;
}

// Turns its object with the device's tilt. Without a gyroscope (a desktop)
// it does nothing. The transform turns only about z, so the object takes
// the heading of the attitude turned half round z.
class GyroscopeComponent : public pk::Component {
public:
    bool HasGyroscope() const { return _bHaveGyroscope; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool _bHaveGyroscope = false;
    pk::Gyroscope* _gyroscope = nullptr;
};
