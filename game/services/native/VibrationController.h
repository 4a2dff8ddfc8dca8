#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string_view>

namespace Pebblewick::Bouncefold::Vibration {

// The haptics switch: impacts play only while IsShockOn. The switch starts
// from the player's stored choice, or, when none is stored, from whether the
// device has haptics; afterwards only SetShockOn changes it.
class VibrationController final : public pk::Component {
public:
    static constexpr std::string_view ObjectName = "VibrationController";
    static constexpr std::string_view StoreKey = "User.bVibrate";

    // Made with its persistent object on first use.
    static VibrationController& Instance();

    bool IsShockOn = false;

    // Does not store the switch: the settings do.
    void SetShockOn(bool b_open) { IsShockOn = b_open; }
    void Impact();   // medium
    void ImpactL();  // light
    void ImpactM();  // medium
    void ImpactH();  // heavy

    static inline pk::Ref<VibrationController> instance;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Pebblewick::Bouncefold::Vibration
