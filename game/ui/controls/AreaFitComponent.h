#pragma once

#include "platform/engine/Component.h"

#include <string_view>

// Moves a panel's top edge below the screen's unsafe band (notch, status
// bar) once, when it wakes.
class AreaFitComponent : public pk::Component {
public:
    bool bUpOffset = true;
    bool bDownOffset = false;  // kept for templates; the bottom edge is never moved

    // Canvas units by which the safe area is shorter than the screen; 0
    // without a main camera.
    static float Offset();
    static bool IsIPad();
    // Whether a device model names a tablet of that family (case ignored).
    static bool IsIPadModel(std::string_view model);

protected:
    void Awake() override;
};
