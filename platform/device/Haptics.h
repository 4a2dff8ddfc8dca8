#pragma once

#include <string_view>
#include <vector>

namespace pk {

enum class HapticImpact { Light, Medium, Heavy };
std::string_view HapticImpactName(HapticImpact impact);

// The device's haptics library. This machine has none: the stand-in records
// every impact (and writes it to the native call log when a bridge is
// current), and says whether the simulated device supports haptics.
class Haptics {
public:
    explicit Haptics(bool supported = true) : _supported(supported) {}

    // The haptics the program uses; a stand-in with support unless replaced.
    static Haptics& Current();
    static void SetCurrent(Haptics* haptics);  // nullptr restores the stand-in

    bool Supported() const { return _supported; }
    void SetSupported(bool supported) { _supported = supported; }
    // The library's own set-up and release on devices that need them.
    void Initialize() { ++_initialized; }
    void Release() { --_initialized; }
    int InitializedCount() const { return _initialized; }

    void Impact(HapticImpact impact);
    const std::vector<HapticImpact>& Impacts() const { return _impacts; }
    void ClearImpacts() { _impacts.clear(); }

private:
    bool _supported;
    int _initialized = 0;
    std::vector<HapticImpact> _impacts;
};

} // namespace pk
